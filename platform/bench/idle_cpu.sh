#!/usr/bin/env bash
# Processor time a program takes while it waits for a key, as a percentage
# of one core, in a window (under Xvfb) and in a terminal (under tmux),
# beside `less` waiting in the same terminal. Each program is started, left
# to settle, then measured over SECONDS from the scheduler's count of its
# running time (/proc/PID/task/*/schedstat, nanoseconds, all threads).
# Usage: platform/bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
# (the anchor, less, takes no processor time at all while it waits).
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-10}
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
socket="$work/tmux"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for server in "$socket"-*; do tmux -S "$server" kill-server 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Running time of all threads of a process (the window's renderer has threads of its own).
runtime_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ total += $1 } END { printf "%d\n", total }'
}

# measure NAME PID [SETTLE]: the share of one core PID used over the measured span.
measure() {
    sleep "${3:-2}"
    local before after
    before=$(runtime_ns "$2")
    sleep "$seconds"
    after=$(runtime_ns "$2")
    awk -v name="$1" -v ns=$((after - before)) -v s="$seconds" \
        'BEGIN { printf "%-28s %6.3f %% of a core\n", name, ns / (s * 1e9) * 100 }'
}

"$build/bench/make_bench_picture" "$work/BENCH.PCX"
printf 'a page of text\n' > "$work/less.txt"

echo "== in a window (Xvfb $display)"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
pids+=($!)
sleep 1
for program in sylvanto tallix pagevu essavu "pixlet BENCH.PCX 12,0,0,7"; do
    (cd "$work" && DISPLAY=$display MARBLEON_BACKEND=sdl exec $build/bin/$program) >/dev/null 2>&1 &
    pid=$!
    pids+=("$pid")
    # sylvanto shows its opening screen and dissolves to the first page first.
    measure "${program%% *} (window)" "$pid" "$([[ $program == sylvanto ]] && echo 20 || echo 2)"
    kill "$pid" 2>/dev/null || true
done

echo "== in a terminal (tmux, 80x25)"
for entry in "pagevu=$build/bin/pagevu" "essavu=$build/bin/essavu" "less=less $work/less.txt"; do
    server="$socket-${entry%%=*}"
    tmux -S "$server" new-session -d -x 80 -y 25 "LESSHISTFILE=- exec ${entry#*=}"
    pid=$(tmux -S "$server" list-panes -F '#{pane_pid}')
    measure "${entry%%=*} (terminal)" "$pid"
    tmux -S "$server" kill-server 2>/dev/null || true
done
