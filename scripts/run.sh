#!/usr/bin/env bash
# The app's main job: installs what is missing, builds, and runs the app headless on the sample
# scenario of the simulated phone. Without arguments it shows the depth viewer for 3 seconds and
# writes a PNG of the screen every second into out/; arguments go to kvar (see `kvar --help`).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${KVAR_BUILD_DIR:-$top/build}"
"$here/setup.sh"
out="${KVAR_OUT:-$top/out}"
mkdir -p "$out"
if [ $# -eq 0 ]; then
    set -- --scene DepthViewer --seconds 3 --png-every 30
fi
exec "$build/app/main/kvar" --device-root "${KVAR_DEVICE_ROOT:-$out/device}" --out "$out" "$@"
