#!/usr/bin/env bash
# The app's main job: installs what is missing, builds kvar (and the stand-in libraries it
# loads) quietly, and runs it headless on the sample scenario of the simulated phone. Arguments
# go to kvar (see `kvar --help`); the defaults below apply to whatever they do not give: the
# depth viewer, 3 seconds, a PNG of the screen every 30 frames into out/, the device storage in
# out/device. KVAR_RUN_DRY_RUN=1 prints the commands instead of running them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${KVAR_BUILD_DIR:-$top/build}"
out="${KVAR_OUT:-$top/out}"

# Which options the caller gave (their values are skipped, so a value is never taken for one).
given=" "
args=("$@")
i=0
while [ "$i" -lt "${#args[@]}" ]; do
    case "${args[$i]}" in
        --device-root|--scenario|--scene|--frames|--seconds|--out|--png-every|--record|--play)
            given+="${args[$i]} "; i=$((i + 2)) ;;
        *) i=$((i + 1)) ;;
    esac
done
defaults=()
[[ $given == *" --scene "* ]] || defaults+=(--scene DepthViewer)
[[ $given == *" --seconds "* || $given == *" --frames "* ]] || defaults+=(--seconds 3)
[[ $given == *" --png-every "* ]] || defaults+=(--png-every 30)
[[ $given == *" --out "* ]] || defaults+=(--out "$out")
[[ $given == *" --device-root "* ]] || defaults+=(--device-root "${KVAR_DEVICE_ROOT:-$out/device}")

run=("$build/app/main/kvar" "${defaults[@]}" "$@")
if [ "${KVAR_RUN_DRY_RUN:-}" = 1 ]; then
    echo "build: $here/setup.sh --app"
    echo "run: ${run[*]}"
    exit 0
fi
"$here/setup.sh" --app
exec "${run[@]}"
