#!/usr/bin/env bash
# Start-up to the first page: sylvanto (headless, /Q) on the 20 MB generated
# data file beside `grep -c '^\$'` over the same file, once ending where the
# first page waits for a key (the script runs out there: status 3) and once
# going on through the quit question (Esc, y) to the program's own end; and
# `sylvanto /VER` beside /bin/true, the loading of the program alone.
# (Output goes to a pipe: GNU grep stops at its first match when it writes
# to /dev/null.)
# Usage: browser/bench/startup_bench.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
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
cd "$work"
hyperfine -N -i --output=pipe --warmup 3 --runs 30 --export-json "$work/first.json" \
    "env MARBLEON_BACKEND=headless MARBLEON_SCRIPT=none.txt ./sylvanto /Q" \
    "env MARBLEON_BACKEND=headless MARBLEON_SCRIPT=quit.txt ./sylvanto /Q" \
    "grep -c '^\\\$' SYLVANTO.DAT"
hyperfine -N --warmup 3 --runs 50 --export-json "$work/load.json" "./sylvanto /VER" "/bin/true"
python3 - "$work/first.json" "$work/load.json" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["results"]
load = json.load(open(sys.argv[2]))["results"]
grep = first[2]["median"]
for result, what in zip(first[:2], ("first page", "first page and quit")):
    print(f"{what}: sylvanto {result['median']*1000:.2f} ms, grep {grep*1000:.2f} ms, ratio {result['median']/grep:.2f}")
a, b = load[0]["median"], load[1]["median"]
print(f"/VER: sylvanto {a*1000:.2f} ms, /bin/true {b*1000:.2f} ms, ratio {a/b:.2f}")
PY
