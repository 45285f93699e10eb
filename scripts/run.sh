#!/usr/bin/env bash
# The app's main job: installs what is missing, builds, and runs the app headless on the sample
# scenario of the simulated phone. Extra arguments go to kvar (see `kvar --help`).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${KVAR_BUILD_DIR:-$top/build}"
"$here/setup.sh"
out="${KVAR_OUT:-$top/out}"
mkdir -p "$out"
exec "$build/app/main/kvar" --device-root "${KVAR_DEVICE_ROOT:-$out/device}" --out "$out" "$@"
