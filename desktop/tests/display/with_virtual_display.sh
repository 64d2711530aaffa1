#!/usr/bin/env bash
# Runs a test program under a private virtual X server of its own, the end-to-
# end tests' (xvfb_session.sh), whatever display the caller has. Without Xvfb
# the program runs as it is, and its tests say that they skip for want of a
# display.
set -euo pipefail

if ! command -v Xvfb >/dev/null 2>&1; then
  exec "$@"
fi
# Listing the tests needs no display.
for arg in "$@"; do
  if [ "$arg" = --gtest_list_tests ]; then exec "$@"; fi
done

source "$(dirname "$0")/../e2e/xvfb_session.sh"
start_xvfb
unset WAYLAND_DISPLAY
"$@"
