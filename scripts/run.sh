#!/usr/bin/env bash
# Installs what is missing, builds, puts the sample pictures and sounds into
# the media folder (only files that are not there yet) and starts Chalkpad.
# Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

if [[ -x build/tools/chalkpad-media ]]; then
    build/tools/chalkpad-media
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display found (DISPLAY is not set); start it from a desktop session" >&2
fi
exec build/chalkpad "$@"
