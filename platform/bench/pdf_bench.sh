#!/usr/bin/env bash
# Making a PDF of what the programs print: the viewer's whole document
# (pagevu, 7 pages) and sylvanto's help (2 pages), each as the printer gets
# it, through the PDF printer, beside enscript and paps (each through
# ps2pdf) on the same text. Whole processes, one run, as ratios.
# Usage: platform/bench/pdf_bench.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# What each program sends to the printer, caught with a file printer.
export MARBLEON_BACKEND=headless XDG_CONFIG_HOME="$work/config"
printf 'key alt+p\nwait 2\nkey esc\nkey esc\n' > viewer.script
MARBLEON_SCRIPT=viewer.script MARBLEON_PRINTER="file:$work/pagevu.prn" "$build/bin/pagevu"
printf 'key f1\nkey p\nwait 20\nkey esc\nkey esc\nkey y\n' > help.script
MARBLEON_SCRIPT=help.script MARBLEON_PRINTER="file:$work/help.prn" "$build/bin/sylvanto" /q 2>/dev/null || true
for job in pagevu help; do tr -d '\r' < "$job.prn" > "$job.txt"; done

for job in pagevu help; do
  hyperfine --warmup 3 --runs 20 --export-json "$job.json" \
    "MARBLEON_PRINTER=pdf:$work/$job.pdf $build/bench/print_job $job.prn" \
    "enscript -q -B -p - $job.txt | ps2pdf - $job-enscript.pdf" \
    "paps $job.txt | ps2pdf - $job-paps.pdf" > /dev/null
  python3 - "$job" "$job.json" <<'PY'
import json, sys
r = [x["mean"] * 1000 for x in json.load(open(sys.argv[2]))["results"]]
print(f"{sys.argv[1]}: PDF printer {r[0]:.1f} ms, enscript+ps2pdf {r[1]:.1f} ms ({r[1]/r[0]:.1f}x), "
      f"paps+ps2pdf {r[2]:.1f} ms ({r[2]/r[0]:.1f}x)")
PY
done
