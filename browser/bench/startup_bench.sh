#!/usr/bin/env bash
# Start-up to the first page: sylvanto (headless, /Q) on the 20 MB generated
# data file beside `grep -c '^\$'` over the same file, once ending where the
# first page waits for a key (the script runs out there: status 3) and once
# going on through the quit question (Esc, y) to the program's own end; and
# `sylvanto /VER` beside /bin/true, the loading of the program alone.
# The runs take turns (build/bench/alternate_runs), so that sylvanto and
# grep see the machine in the same state; the ratio is of their medians.
# The runs have a configuration folder of their own, so the user's settings
# and SYLVANTO.CFG play no part.
# Usage: browser/bench/startup_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$build/bench-data/gen20480k.dat"
if [ ! -f "$data" ]; then
    mkdir -p "$build/bench-data"
    "$build/tools/datagen/datagen" "$data" 20480 >/dev/null
fi
# The program reads the data file and its pictures beside itself.
cp "$build/bin/sylvanto" "$work/"
for picture in "$build"/bin/*.PCX "$build"/bin/*.syl "$build"/bin/*.SYL; do ln -s "$picture" "$work/"; done
ln -s "$data" "$work/SYLVANTO.DAT"
printf 'key esc\nwait 1\nkey y\n' > "$work/quit.txt"
: > "$work/none.txt"
mkdir "$work/config"
export XDG_CONFIG_HOME="$work/config"
cd "$work"
"$build/bench/alternate_runs" "$runs" \
    MARBLEON_BACKEND=headless MARBLEON_SCRIPT=none.txt ./sylvanto /Q -- \
    MARBLEON_BACKEND=headless MARBLEON_SCRIPT=quit.txt ./sylvanto /Q -- \
    grep -c '^\$' SYLVANTO.DAT -- \
    ./sylvanto /VER -- /bin/true | tee "$work/medians.txt"
awk '{ median[NR] = $2 }
     END {
         printf "first page: sylvanto %.2f ms, grep %.2f ms, ratio %.2f\n", median[1], median[3], median[1] / median[3]
         printf "first page and quit: sylvanto %.2f ms, grep %.2f ms, ratio %.2f\n", median[2], median[3], median[2] / median[3]
         printf "/VER: sylvanto %.2f ms, /bin/true %.2f ms, ratio %.2f\n", median[4], median[5], median[4] / median[5]
     }' "$work/medians.txt"
