#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt that are missing, then configures
# and builds the project into build/ (or $KVAR_BUILD_DIR). Safe to run again: it only does what is
# left to do.
#   setup.sh         everything: every target, and the reference interpreter of the model tests
#   setup.sh --app   only kvar and the stand-in libraries it loads, quietly (the run command's)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${KVAR_BUILD_DIR:-$top/build}"
app=0
[ "${1:-}" = --app ] && app=1

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/packages.txt")
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Some machines carry a Node.js build that bundles npm; Debian's npm would clash with it.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The reference interpreter for the model tests (pinned, installed once into tools/oracle).
if [ "$app" = 0 ] && [ -f "$top/tools/oracle/package.json" ] && [ ! -d "$top/tools/oracle/node_modules" ]; then
    (cd "$top/tools/oracle" && npm ci --no-audit --no-fund --loglevel=error)
fi

jobs="$(nproc 2>/dev/null || echo 4)"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE="${KVAR_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
if [ "$app" = 1 ]; then
    # kvar depends on the libraries it loads (the sensor-framework stand-in), so they come too.
    log="$build/app-build.log"
    if ! cmake --build "$build" -j "$jobs" --target kvar >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "setup: building kvar failed (the whole output is in $log)" >&2
        exit 1
    fi
else
    cmake --build "$build" -j "$jobs"
fi
