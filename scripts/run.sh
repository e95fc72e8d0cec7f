#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and starts Chalkpad. The build draws the
# sample pictures and sounds into build/share/chalkpad/locker/, where the
# program finds them, so nothing is written into the user's home.
# Arguments are passed on to the program.
#
# Only the two programs and the sample pack are built here, not the tests or
# the benchmark: they share build/ with test.sh, which builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh chalkpad chalkpad-pictures chalkpad_pack

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run: no display found (DISPLAY is not set); start it from a desktop session" >&2
fi
exec build/chalkpad "$@"
