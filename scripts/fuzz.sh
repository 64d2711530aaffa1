#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (build-fuzz/) and runs each for a
# bounded time over its seed corpus and dictionary. Usage:
#   fuzz.sh [seconds per target] [target...]
# Targets run one after another, niced. New corpus entries go to
# build-fuzz/corpus/<target>/; crashes, hangs (over 1 s) and out-of-memory
# cases (over 2 GB) land in build-fuzz/findings/<target>/ and fail the run.
# QO_JOBS bounds the build's parallel jobs (default: the number of cores);
# QO_FUZZ_OPT is the optimisation level (default -O1; -O0 builds in half the
# time on a loaded machine); QO_FUZZ_TIMEOUT the seconds after which one
# input counts as a hang (default 1; a niced run on a busy machine may need
# more, and a slow input it reports should be timed again alone).
# QO_FUZZ_SEED fixes libFuzzer's random seed (default: a new one each run);
# with QO_FUZZ_SLOW_FAILS=0 a slow input is kept and reported but does not
# fail the run (the short CI pass, whose sanitizer-built programs' timing
# depends on the machine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
shift || true
jobs=${QO_JOBS:-$(nproc)}
dir=${QO_FUZZ_DIR:-build-fuzz}

bash scripts/install-deps.sh --fuzz
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=${QO_FUZZ_OPT:--O1}" -DQO_FUZZ=ON -DQO_BENCH=OFF > "$dir.configure.log" 2>&1 \
  || { cat "$dir.configure.log"; exit 1; }
ninja -C "$dir" -j "$jobs" fuzz_targets

export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp}
# Stack traces with function names where an LLVM symbolizer is installed.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && command -v llvm-symbolizer > /dev/null; then
  export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer)
fi
status=0
summary=()
while read -r name seeds dict; do
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  corpus="$dir/corpus/$name"
  findings="$dir/findings/$name"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout="${QO_FUZZ_TIMEOUT:-1}" -rss_limit_mb=2048 -malloc_limit_mb=2048
           -max_len=4096 -print_final_stats=1 -artifact_prefix="$findings/" -seed="${QO_FUZZ_SEED:-0}"
           -timeout_exitcode=70)
  if [ "$dict" != - ]; then options+=(-dict="$dict"); fi
  log="$dir/fuzz-$name.log"
  echo "== $name: $seconds s"
  code=0
  nice -n 19 "$dir/fuzz/$name" "${options[@]}" "$corpus" "$seeds" < /dev/null > "$log" 2>&1 || code=$?
  if [ "$code" = 0 ]; then
    result=ok
  elif [ "$code" = 70 ] && [ "${QO_FUZZ_SLOW_FAILS:-1}" = 0 ]; then
    result="slow input kept in $findings"
  else
    result=FAILED
    status=1
    grep -E "ERROR|SUMMARY|_fuzz:" "$log" | head -5 || true
  fi
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo "?")
  summary+=("$name: $result, $execs executions, cov: $cov")
done < "$dir/fuzz_targets.txt"

printf '%s\n' "${summary[@]}"
exit $status
