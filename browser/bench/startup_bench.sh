#!/usr/bin/env bash
# Start-up to the first page: sylvanto (headless, /Q) on the 20 MB generated
# data file beside `grep -c '^\$'` over the same file, once ending where the
# first page waits for a key (the script runs out there: status 3) and once
# going on through the quit question (Esc, y) to the program's own end; and
# `sylvanto /VER` beside /bin/true, the loading of the program alone.
# (Output goes to a pipe: GNU grep stops at its first match when it writes
# to /dev/null.) The runs have a configuration folder of their own, so the
# user's settings and SYLVANTO.CFG play no part.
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
mkdir "$work/config"
export XDG_CONFIG_HOME="$work/config"
cd "$work"
# The settings are exported, not given through env(1), whose own start
# would be counted with sylvanto's.
export MARBLEON_BACKEND=headless
for script in none quit; do
    MARBLEON_SCRIPT=$script.txt hyperfine -N -i --output=pipe --warmup 5 --runs 60 \
        --export-json "$work/$script.json" "./sylvanto /Q" "grep -c '^\\\$' SYLVANTO.DAT"
done
hyperfine -N --warmup 3 --runs 50 --export-json "$work/load.json" "./sylvanto /VER" "/bin/true"
python3 - "$work" <<'PY'
import json, sys
def medians(name):
    return [r["median"] for r in json.load(open(f"{sys.argv[1]}/{name}.json"))["results"]]
for name, what in (("none", "first page"), ("quit", "first page and quit")):
    sylvanto, grep = medians(name)
    print(f"{what}: sylvanto {sylvanto*1000:.2f} ms, grep {grep*1000:.2f} ms, ratio {sylvanto/grep:.2f}")
a, b = medians("load")
print(f"/VER: sylvanto {a*1000:.2f} ms, /bin/true {b*1000:.2f} ms, ratio {a/b:.2f}")
PY
