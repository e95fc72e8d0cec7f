#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the project is not laid out as .clang-format says;
# `clang-format -i FILE` mends it.
set -euo pipefail
cd "${1:?check_format.sh SOURCE_DIR}"
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0)
clang-format --dry-run --Werror "${files[@]}"
