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
options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DQO_UNITY=ON -DQO_BENCH=OFF)
# The tree is configured once for these options; later runs go straight to
# ninja, which runs CMake again by itself when the project's CMake files change.
if [ -f build-run/build.ninja ] && [ "$(cat build-run/run-options 2>/dev/null)" = "${options[*]}" ]; then
  build=(ninja -C build-run qorvel qo)
else
  echo "building the program into build-run/ (a first build takes several minutes)" >&2
  build=(bash scripts/build.sh build-run "${options[@]}" -- qorvel qo)
fi
if ! "${build[@]}" > build-run.log 2>&1; then
  tail -n 40 build-run.log >&2
  echo "the build failed; build-run.log holds its whole output" >&2
  exit 1
fi
echo "${options[*]}" > build-run/run-options
exec ./build-run/desktop/qorvel "$@"
