#!/usr/bin/env bash
# Decoding and showing a 640x480 256-colour PCX with pixlet (whole process,
# headless) beside ImageMagick converting the same file to PPM.
# Usage: pictureshow/bench/pixlet_bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_bench_picture" "$work/BENCH.PCX"
cd "$work"
export MARBLEON_BACKEND=headless
hyperfine -N --warmup 5 --runs 60 --export-json "$work/times.json" \
  "$OLDPWD/$build/bin/pixlet BENCH.PCX 12,0,0" \
  "convert BENCH.PCX $work/out.ppm"
python3 - "$work/times.json" <<'PY' 2>/dev/null || true
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(f"pixlet {r[0]['median']*1000:.2f} ms, convert {r[1]['median']*1000:.2f} ms, ratio {r[1]['median']/r[0]['median']:.1f}x (medians)")
PY
