#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests and the
# end-to-end tests, which start their own virtual display and sound server.
# Arguments go to ctest, e.g.  bash scripts/test.sh -R e2e_board_window
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
WERROR=ON bash scripts/build.sh

cd build
exec ctest --output-on-failure --no-tests=error -j"$(nproc)" "$@"
