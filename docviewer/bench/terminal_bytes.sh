#!/bin/sh
# Bytes written to an 80x25 terminal for one line down and one screen down:
# pagevu beside less on the same text. Run from the build directory:
#   ../docviewer/bench/terminal_bytes.sh [BUILD_DIR]
set -eu
build=${1:-.}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same text for less: code page 437 to UTF-8, CR LF to LF.
doc=$(dirname "$0")/../documents/PAGEVU.TXT
iconv -f CP437 -t UTF-8 "$doc" | tr -d '\r' > "$work/pagevu.txt"

pty="$build/bench/docviewer_bench_pty"
echo "== pagevu (terminal backend)"
MARBLEON_BACKEND=terminal "$pty" --key down="$(printf '\033OB')" --key pgdn="$(printf '\033[6~')" \
  --repeat 8 --quit "$(printf '\033')" -- "$build/bin/pagevu"
echo "== less"
LESSHISTFILE=- LESS= "$pty" --key down=j --key pgdn=' ' --repeat 8 --quit q -- less "$work/pagevu.txt"

# The same line down inside tmux (its own terminal description, tmux-256color):
# what the program writes to its pane, as tmux's pipe-pane sees it.
in_tmux() {
    label=$1 key=$2
    shift 2
    socket="$work/tmux" log="$work/$label.bytes"
    : > "$log"
    tmux -S "$socket" -f /dev/null new-session -d -x 80 -y 25 "$*"
    sleep 1.5
    tmux -S "$socket" pipe-pane -o "cat >> '$log'"
    sleep 0.3
    for _ in 1 2 3 4 5 6 7 8; do tmux -S "$socket" send-keys "$key"; sleep 0.3; done
    sleep 0.5
    tmux -S "$socket" kill-server
    echo "$label: down $(( $(wc -c < "$log") / 8 )) bytes per key in tmux (8 keys)"
}
if command -v tmux >/dev/null; then
    echo "== in tmux"
    in_tmux pagevu Down env MARBLEON_BACKEND=terminal "$(realpath "$build/bin/pagevu")"
    in_tmux less j env LESSHISTFILE=- LESS= less "$work/pagevu.txt"
fi
