#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a set time or count.
#   fuzz/run.sh [target...]          all targets when none are named
# FUZZ_SECONDS  time per target (default 60)
# FUZZ_RUNS     inputs per worker instead of a time (default: none)
# FUZZ_WORKERS  parallel processes per target (default 1)
# FUZZ_PARALLEL targets run at once (default 1)
# FUZZ_BUILD    build directory (default build-fuzz)
# FUZZ_NO_BUILD set to run what is built (several runs at once)
# New inputs go to FUZZ_BUILD/fuzz/work/<target>/, findings to
# FUZZ_BUILD/fuzz/findings/<target>/. Prints the inputs run per target;
# exits non-zero on any finding. A finding replays with
#   FUZZ_BUILD/fuzz/<target>_fuzz FUZZ_BUILD/fuzz/findings/<target>/crash-...
# A long run (two rounds of an hour on 15 cores):
#   FUZZ_SECONDS=3600 FUZZ_WORKERS=2 FUZZ_PARALLEL=7 fuzz/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
runs="${FUZZ_RUNS:-}"
workers="${FUZZ_WORKERS:-1}"
parallel="${FUZZ_PARALLEL:-1}"
build="${FUZZ_BUILD:-build-fuzz}"
all_targets=(datastream dataindex page search datacheck pcx gif runs config commandtail script docframe)
targets=("${@:-${all_targets[@]}}")

if [[ -z "${FUZZ_NO_BUILD:-}" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -DMARBLEON_FUZZ=ON -DMARBLEON_SANITIZE=ON \
  -DMARBLEON_BENCH=OFF -DMARBLEON_MODULES="browser;pictureshow" >/dev/null
cmake --build "$build" -j"${JOBS:-8}" --target "${targets[@]/%/_fuzz}" >/dev/null
fi

root="$(pwd -P)"
out="$(cd "$build/fuzz" && pwd -P)"
run_target() {  # target
  local t="$1" logs="$out/logs/$1" limit
  rm -rf "$logs"
  mkdir -p "$logs" "$out/work/$t" "$out/findings/$t"
  if [[ -n "$runs" ]]; then limit="-runs=$runs"; else limit="-max_total_time=$seconds"; fi
  (cd "$logs" && "$out/${t}_fuzz" -jobs="$workers" -workers="$workers" "$limit" \
    -artifact_prefix="$out/findings/$t/" -print_final_stats=1 \
    "$out/work/$t" "$root/fuzz/corpus/$t" >/dev/null 2>&1) || true
}

export -f run_target
export root out runs seconds workers
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_target {}'

status=0
for t in "${targets[@]}"; do
  total=$(cat "$out/logs/$t"/fuzz-*.log 2>/dev/null | sed -n 's/^stat::number_of_executed_units: *//p' |
          awk '{s += $1} END {print s + 0}')
  findings=$(find "$out/findings/$t" -type f | wc -l)
  printf '%-12s %12d inputs  %d findings\n' "$t" "$total" "$findings"
  [[ "$findings" -eq 0 ]] || status=1
done
exit "$status"
