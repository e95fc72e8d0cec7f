#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: cpack writes chalkpad_<version>_<arch>.deb, whose
# dependencies include the libraries the programs link (found by
# dpkg-shlibdeps) and the run-time pieces named by hand, whose binaries are
# stripped, which holds the programs, the menu entry and the sample pack, and
# on which lintian finds no error.
#   package.sh BUILD_DIR VERSION
set -euo pipefail
build=${1:?package.sh BUILD_DIR VERSION}
version=${2:?package.sh BUILD_DIR VERSION}
fail() { echo "package_deb: FAIL: $*" >&2; exit 1; }

out=$(mktemp -d "${TMPDIR:-/tmp}/chalkpad-deb.XXXXXX")
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) \
    || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$out/chalkpad_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { ls "$out" >&2; fail "no $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == chalkpad && $(field Version) == "$version" ]] || fail "package $(field Package) $(field Version)"
[[ $(field Section) == education ]] || fail "section $(field Section)"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no maintainer or description"
depends=$(field Depends)
for need in libqt6widgets6 libqt6multimedia6 libqt6sql6 libqt6sql6-sqlite libsndfile1 qt6-qpa-plugins fonts-dejavu-core; do
    grep -q "\b$need\b" <<< "$depends" || fail "Depends lacks $need: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/chalkpad ./usr/bin/chalkpad-media ./usr/bin/chalkpad-records \
            ./usr/bin/chalkpad-pictures ./usr/share/applications/io.github.chalkpad.Pictures.desktop \
            ./usr/share/applications/io.github.chalkpad.Chalkpad.desktop \
            ./usr/share/metainfo/io.github.chalkpad.Chalkpad.metainfo.xml \
            ./usr/share/chalkpad/locker/100.bmp ./usr/share/chalkpad/locker/110.wav \
            ./usr/share/man/man6/chalkpad.6.gz ./usr/share/doc/chalkpad/copyright; do
    grep -qxF "$path" <<< "$contents" || fail "the package lacks $path"
done

mkdir "$out/x"
dpkg-deb -x "$deb" "$out/x"
for program in chalkpad chalkpad-media chalkpad-pictures chalkpad-records; do
    file "$out/x/usr/bin/$program" | grep -q ', stripped' || fail "usr/bin/$program is not stripped"
done

lintian --fail-on error "$deb" > "$out/lintian.log" 2>&1 \
    || { cat "$out/lintian.log" >&2; fail "lintian reports errors"; }
grep -v 'root privileges' "$out/lintian.log" || true
echo "package_deb: PASS ($(basename "$deb"), $(stat -c %s "$deb") bytes)"
