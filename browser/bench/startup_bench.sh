#!/usr/bin/env bash
# Start-up to the first page: sylvanto (headless, /Q, Esc at once) on the
# 20 MB generated data file beside `grep -c '^\$'` over the same file; and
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
cd "$work"
hyperfine -N --output=pipe --warmup 3 --runs 30 --export-json "$work/first.json" \
    "env MARBLEON_BACKEND=headless MARBLEON_SCRIPT=quit.txt ./sylvanto /Q" \
    "grep -c '^\\\$' SYLVANTO.DAT"
hyperfine -N --warmup 3 --runs 50 --export-json "$work/load.json" "./sylvanto /VER" "/bin/true"
python3 - "$work/first.json" "$work/load.json" <<'PY'
import json, sys
for path, what in zip(sys.argv[1:], ("first page", "/VER")):
    r = json.load(open(path))["results"]
    a, b = r[0]["median"], r[1]["median"]
    print(f"{what}: sylvanto {a*1000:.2f} ms, {r[1]['command']} {b*1000:.2f} ms, ratio {a/b:.2f}")
PY
