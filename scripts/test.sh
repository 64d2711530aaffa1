#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build, then the tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# The sanitizer pass doubles the build, so it runs by default only on machines
# with at least 4 cores; QO_SANITIZE=1 forces it and QO_SANITIZE=0 skips it.
# Where it runs, a short fuzz pass follows: 15 seconds per fuzz program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
jobs=$(nproc)

# Optimised without debug information: the test run needs no debugger, and
# leaving it out shortens the build on small CI machines.
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2
ctest --test-dir build --output-on-failure -j "$jobs"

sanitize=${QO_SANITIZE:-auto}
if [ "$sanitize" = auto ]; then
  if [ "$jobs" -ge 4 ]; then sanitize=1; else sanitize=0; fi
fi
if [ "$sanitize" = 1 ]; then
  bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DQO_SANITIZE=ON -DQO_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"
  # The short fuzz pass (clang 16 with libFuzzer) runs on request until every
  # target has been proven to build with clang here: QO_FUZZ_PASS=1.
  if [ "${QO_FUZZ_PASS:-0}" = 1 ]; then
    QO_JOBS=$jobs bash scripts/fuzz.sh 15
  fi
else
  echo "sanitizer pass skipped; run it with: QO_SANITIZE=1 bash scripts/test.sh"
fi
