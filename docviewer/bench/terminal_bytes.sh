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
