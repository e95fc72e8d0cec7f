#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adds the licence line "SPDX-License-Identifier: GPL-3.0-or-later" to every
# source file of the project that has none: C++ sources and headers, shell
# scripts (after the #! line), CMake files. Files that already name a licence
# are left as they are, so it can be run again at any time.
#   bash tools/spdx-headers.sh          adds the lines
#   bash tools/spdx-headers.sh --check  only lists the files that lack one;
#                                       fails when there are any
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
[[ "${1:-}" == --check ]] && check=1
id='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0

while IFS= read -r -d '' file; do
    head -n 5 "$file" | grep -q 'SPDX-License-Identifier:' && continue
    missing=$((missing + 1))
    if ((check)); then
        echo "$file"
        continue
    fi
    case "$file" in
        *.cpp | *.h) comment="// $id" ;;
        *) comment="# $id" ;;
    esac
    tmp=$(mktemp)
    if [[ "$(head -c 2 "$file")" == '#!' ]]; then
        { head -n 1 "$file"; echo "$comment"; tail -n +2 "$file"; } > "$tmp"
    else
        { echo "$comment"; cat "$file"; } > "$tmp"
    fi
    chmod --reference="$file" "$tmp"
    mv "$tmp" "$file"
    echo "added: $file"
done < <(git ls-files -z -- '*.cpp' '*.h' '*.sh' '*.cmake' 'CMakeLists.txt' '*/CMakeLists.txt')

if ((check && missing)); then
    echo "$missing file(s) without an SPDX line" >&2
    exit 1
fi
