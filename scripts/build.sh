#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds Chalkpad into build/. Used by run.sh and test.sh.
# Every compiler warning is an error (WERROR=OFF leaves them warnings), for
# run.sh as for test.sh: both build into build/ with the same flags, so the
# tests' run finds run.sh's objects built and compiles only the rest.
# Arguments name the targets to build (run.sh builds only what it starts);
# without any, everything is built, the tests and the benchmark included.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
# ccache, when there, makes a rebuild after a switch of branch or a fresh
# clone on the same machine take seconds instead of minutes.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DCHALKPAD_WERROR="${WERROR:-ON}" "${launcher[@]}"
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build -j"$(nproc)" "${targets[@]}"
