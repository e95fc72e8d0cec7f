#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An install into a staging folder (DESTDIR) with the prefix /usr, as a
# package makes it: exactly the expected files, the menu entry and the
# software-centre data pass their validators, the manual pages render, the
# metainfo lists the project's version as its newest release, and the
# installed programs answer their command line without a display.
#   staging.sh BUILD_DIR VERSION
set -euo pipefail
build=${1:?staging.sh BUILD_DIR VERSION}
version=${2:?staging.sh BUILD_DIR VERSION}
fail() { echo "install_staging: FAIL: $*" >&2; exit 1; }

stage=$(mktemp -d "${TMPDIR:-/tmp}/chalkpad-stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr > "$stage.log" 2>&1 \
    || { cat "$stage.log" >&2; rm -f "$stage.log"; fail "cmake --install failed"; }
rm -f "$stage.log"
root=$stage/usr
id=io.github.chalkpad.Chalkpad

# ---- exactly the expected files
expected=(
    bin/chalkpad bin/chalkpad-media bin/chalkpad-pictures bin/chalkpad-records
    share/applications/$id.desktop share/applications/io.github.chalkpad.Pictures.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
    share/man/man6/chalkpad.6.gz share/man/man6/chalkpad-media.6.gz share/man/man6/chalkpad-pictures.6.gz
    share/man/man6/chalkpad-records.6.gz
    share/doc/chalkpad/copyright share/doc/chalkpad/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for n in {100..109}; do expected+=("share/chalkpad/locker/$n.bmp" "share/chalkpad/locker/$n.txt"); done
for language in de es fr; do
    for n in {100..109}; do expected+=("share/chalkpad/locker/$language/$n.txt"); done
done
for n in {10..31} {100..110}; do expected+=("share/chalkpad/locker/$n.wav"); done
expected+=(share/chalkpad/locker/SHA256SUMS)
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f | sed 's|^\./||' | sort) \
    || fail "the installed files differ from the expected ones (< expected, > installed)"

for program in chalkpad chalkpad-media chalkpad-pictures chalkpad-records; do
    [[ -x $root/bin/$program ]] || fail "bin/$program is not executable"
done
# The checksum list names every file of the installed pack as it is; the
# parents' window tells the samples by it, so neither program carries the
# generator that draws them.
(cd "$root/share/chalkpad/locker" && sha256sum --quiet --strict -c SHA256SUMS) \
    || fail "share/chalkpad/locker/SHA256SUMS does not match the installed pack"
(( $(wc -l < "$root/share/chalkpad/locker/SHA256SUMS") == $(find "$root/share/chalkpad/locker" -type f | wc -l) - 1 )) \
    || fail "share/chalkpad/locker/SHA256SUMS does not name every file of the pack"
if command -v nm >/dev/null; then
    for program in chalkpad chalkpad-pictures; do
        if nm -C "$root/bin/$program" 2>/dev/null | grep -q 'mediaPackFile'; then
            fail "bin/$program links the sample generator"
        fi
    done
fi
for size in 16 48 256; do
    got=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [[ $got == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got"
done
# The bitmaps are the scalable icon: its slate green at the middle.
colour=$(convert "$root/share/icons/hicolor/64x64/apps/$id.png" -crop 1x1+20+20 -depth 8 -format '#%[hex:u.p{0,0}]' info:)
[[ ${colour:0:7} == '#006000' ]] || fail "the 64 px icon is $colour where the slate is"

# ---- validators
for entry in "$root"/share/applications/*.desktop; do
    desktop-file-validate "$entry" || fail "desktop-file-validate $(basename "$entry")"
    # Every menu entry starts an installed program and shows the installed icon.
    exec=$(sed -n 's/^Exec=//p' "$entry")
    [[ -x $root/bin/${exec%% *} ]] || fail "$(basename "$entry") starts '$exec', which is not installed"
    grep -qx "Icon=$id" "$entry" || fail "$(basename "$entry") does not name the installed icon $id"
done
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Exec=chalkpad" "$root/share/applications/$id.desktop" || fail "the menu entry does not start chalkpad"
newest=$(grep -o '<release version="[^"]*"' "$root/share/metainfo/$id.metainfo.xml" | head -n 1 | cut -d'"' -f2)
[[ $newest == "$version" ]] || fail "the metainfo's newest release is '$newest', the project's version $version"

# ---- manual pages: they render without a groff warning and tell the version
for page in chalkpad chalkpad-media chalkpad-pictures chalkpad-records; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man6/$page.6.gz" 2>&1 >/dev/null) \
        || fail "man $page failed"
    [[ -z $out ]] || fail "man $page warns: $out"
    zcat "$root/share/man/man6/$page.6.gz" | grep -q "Chalkpad $version" || fail "man $page does not tell the version"
done

# ---- the installed programs' command line, with no display at all
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb # a window would need a display: --help must not ask for one
for program in chalkpad chalkpad-media chalkpad-pictures chalkpad-records; do
    out=$("$root/bin/$program" --version 2>&1) || fail "$program --version ended with $?"
    [[ $out == "$program $version" ]] || fail "$program --version said: $out"
    out=$("$root/bin/$program" --help 2>&1) || fail "$program --help ended with $?"
    grep -q -- '--version' <<< "$out" || fail "$program --help does not list --version: $out"
    rc=0; out=$("$root/bin/$program" --no-such-option 2>&1 >/dev/null) || rc=$?
    [[ $rc == 2 ]] || fail "$program --no-such-option ended with $rc, not 2"
    [[ $(wc -l <<< "$out") == 1 && $out == *no-such-option* ]] || fail "$program --no-such-option said: $out"
done
rc=0; out=$("$root/bin/chalkpad" extra 2>&1) || rc=$?
[[ $rc == 2 && $out == *extra* ]] || fail "chalkpad with an argument ended with $rc: $out"
# An option is never a folder name for the media tool.
rc=0; (cd "$stage" && "$root/bin/chalkpad-media" --versio > /dev/null 2>&1) || rc=$?
[[ $rc == 2 && ! -e $stage/--versio ]] || fail "chalkpad-media --versio ended with $rc or made a folder"
echo "install_staging: PASS (${#expected[@]} files)"
