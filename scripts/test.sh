#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test under ctest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${KVAR_BUILD_DIR:-$top/build}"
"$here/setup.sh"
jobs="$(nproc 2>/dev/null || echo 4)"
cd "$build"
# setup.sh installed the reference interpreter: its checks must run, not skip.
export KVAR_REQUIRE_ORACLE=1
ctest --output-on-failure -j "$jobs" --timeout 600 "$@"
