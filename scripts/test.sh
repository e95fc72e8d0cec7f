#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: the unit tests and the
# end-to-end tests, which start their own virtual display and sound server.
# Arguments go to ctest, e.g.  bash scripts/test.sh -R e2e_board_window
#
# A run without arguments (the whole suite, as CI runs it) then builds the
# program once more with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the unit tests and the fuzz corpus replays there; any
# sanitizer report fails the run. CHALKPAD_SANITIZE=0 leaves that out.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says how long it took, so a slow one is seen where it is.
stage_start=$SECONDS
stage_done() {
    echo "test: $1 took $((SECONDS - stage_start)) s"
    stage_start=$SECONDS
}

bash scripts/setup.sh
stage_done setup
bash scripts/build.sh
stage_done build

status=0
(cd build && ctest --output-on-failure --no-tests=error -j"$(nproc)" "$@") || status=$?
stage_done tests

if [[ $# -eq 0 && "${CHALKPAD_SANITIZE:-1}" != 0 ]]; then
    echo "test: the unit tests again under ASan + UBSan (build-asan/)"
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    # Only what the unit tests run is built there: not the board's program,
    # the end-to-end tests' helpers, the benchmark, the icons or the manual pages.
    cmake -S . -B build-asan -DCHALKPAD_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}"
    cmake --build build-asan -j"$(nproc)" --target chalkpad_unit_tests
    stage_done "sanitizer build"
    # The sanitizer options (suppressions, halt on the first report) come
    # with each test from cmake/Sanitize.cmake.
    (cd build-asan && ctest --output-on-failure --no-tests=error -j"$(nproc)" -L unit) || status=$?
    stage_done "sanitizer tests"
fi
exit "$status"
