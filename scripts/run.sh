#!/usr/bin/env bash
# Installs what is missing, builds the program and runs it with the given arguments.
# It builds only the program and the `qo` harness, into build-run/ (no tests, no
# benchmarks), optimised and batched exactly as the test command builds, so the
# two share their compiler cache entries. Crash reports stay useful without
# debug information: the program exports its function names for backtraces,
# and panic locations name the source file and line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
if [ ! -x build-run/desktop/qorvel ]; then
  echo "building the program into build-run/ (the first build takes a few minutes)" >&2
fi
if ! bash scripts/build.sh build-run -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DQO_UNITY=ON \
    -DQO_BENCH=OFF -- qorvel qo > build-run.log 2>&1; then
  tail -n 40 build-run.log >&2
  echo "the build failed; build-run.log holds its whole output" >&2
  exit 1
fi
exec ./build-run/desktop/qorvel "$@"
