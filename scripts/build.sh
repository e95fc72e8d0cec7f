#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Chalkpad into build/. Used by run.sh and test.sh.
# WERROR=ON (as test.sh sets it) turns every compiler warning into an error.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DCHALKPAD_WERROR="${WERROR:-OFF}"
cmake --build build -j"$(nproc)"
