#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build, then the tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# The sanitizer pass doubles the build, so it runs by default only on machines
# with at least 4 cores; QO_SANITIZE=1 forces it and QO_SANITIZE=0 skips it.
# Where it runs, a short fuzz pass follows: 15 seconds per fuzz program
# (QO_FUZZ_PASS=0 skips it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)

# Optimised without debug information: the test run needs no debugger, and
# leaving it out shortens the build on small CI machines. Both builds compile
# each target's sources in batches (QO_UNITY), which more than halves
# their compile time.
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DQO_UNITY=ON
ctest --test-dir build --output-on-failure -j "$jobs"

sanitize=${QO_SANITIZE:-auto}
if [ "$sanitize" = auto ]; then
  if [ "$jobs" -ge 4 ]; then sanitize=1; else sanitize=0; fi
fi
if [ "$sanitize" = 1 ]; then
  bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DQO_SANITIZE=ON -DQO_BENCH=OFF -DQO_UNITY=ON
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
  # The short fuzz pass (clang 16 with libFuzzer, which fuzz.sh installs with
  # install-deps.sh --fuzz); QO_FUZZ_PASS=0 skips it. The fuzz programs run
  # under ASan and UBSan, far slower than the program, hence the longer hang
  # bound; a slow input is reported without failing, a crash, leak or
  # out-of-memory fails. The seed is fixed so that a failure can be replayed.
  if [ "${QO_FUZZ_PASS:-1}" = 1 ]; then
    QO_JOBS=$jobs QO_FUZZ_TIMEOUT=${QO_FUZZ_TIMEOUT:-10} QO_FUZZ_SEED=${QO_FUZZ_SEED:-1} QO_FUZZ_SLOW_FAILS=0 \
      bash scripts/fuzz.sh 15
  fi
else
  echo "sanitizer pass skipped; run it with: QO_SANITIZE=1 bash scripts/test.sh"
fi
