#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# View > Bigger / Smaller / Normal Size from the real keyboard (Ctrl++,
# Ctrl+=, Ctrl+-, Ctrl+0), a one-run --zoom that is not remembered, and a
# zoom chosen in the menu that is, in [View], with the [Startup] keys
# written as at any other close.
E2E_TIMEOUT=120
source "$(dirname "$0")/lib.sh"

# The board's width at 96 dpi is 4860 twips: 324 pixels at 100 %.
board_width() {
    local w
    read -r _ _ w _ < <(window_geometry "$1")
    echo "$w"
}
expect_width() {
    local w
    wait_until 3 bash -c "[[ \$(xdotool getwindowgeometry --shell $1 | sed -n 's/^WIDTH=//p') == $2 ]]" || true
    w=$(board_width "$1")
    [[ "$w" == "$2" ]] || fail "$3: the board is $w pixels wide, not $2"
}
startup_options() {
    awk '/^\[/ { inside = ($0 == "[Startup]"); next } inside && NF' "$SETTINGS_FILE" | sort
}
stored_zoom() {
    awk '/^\[/ { inside = ($0 == "[View]"); next } inside && /^Zoom=/ { sub(/^Zoom=/, ""); print }' "$SETTINGS_FILE"
}

fill_media
start_app --zoom 150
board=$(wait_window "My Math Board")
wait_window '10[0-9]\.bmp' >/dev/null
expect_width "$board" 486 "--zoom 150"

type_keys "$board" ctrl+plus
expect_width "$board" 648 "Ctrl++ from 150 %"
type_keys "$board" ctrl+minus
expect_width "$board" 486 "Ctrl+- from 200 %"
type_keys "$board" ctrl+equal
expect_width "$board" 648 "Ctrl+= from 150 %"
screenshot zoomed.png "$board"
green=$(convert zoomed.png -fill black +opaque '#004000' -fill white -opaque '#004000' -format '%[fx:int(100*mean)]' info:)
(( green >= 30 )) || fail "only ${green}% of the zoomed board is chalkboard green (see zoomed.png)"

close_by_frame "$board"
expect_exit 0 5
[[ "$(stored_zoom)" == 200 ]] || fail "the zoom chosen with Ctrl+= was not stored as 200: $(cat "$SETTINGS_FILE")"
expected="mnu10by10=False
mnu3by3=False
mnu4by4=False
mnu5by5=True
mnu6by6=False
mnu7by7=False
mnu8by8=False
mnu9by9=False
mnuAdd=True
mnuBitmap=True
mnuDivide=False
mnuMultiply=False
mnuNegNums=False
mnuShowScore=True
mnuSounds=True
mnuSubtract=False"
[[ "$(startup_options)" == "$expected" ]] || fail "the [Startup] keys differ after zooming: $(startup_options)"

# The next run comes up at the stored zoom; a one-run --zoom leaves it alone.
start_app
board=$(wait_window "My Math Board")
wait_window '10[0-9]\.bmp' >/dev/null
expect_width "$board" 648 "the stored 200 %"
close_by_frame "$board"
expect_exit 0 5

start_app --zoom 100
board=$(wait_window "My Math Board")
wait_window '10[0-9]\.bmp' >/dev/null
expect_width "$board" 324 "--zoom 100"
close_by_frame "$board"
expect_exit 0 5
[[ "$(stored_zoom)" == 200 ]] || fail "a one-run --zoom 100 overwrote the stored zoom: $(stored_zoom)"

start_app
board=$(wait_window "My Math Board")
wait_window '10[0-9]\.bmp' >/dev/null
type_keys "$board" ctrl+0
expect_width "$board" 324 "Ctrl+0"
close_by_frame "$board"
expect_exit 0 5
[[ "$(stored_zoom)" == 100 ]] || fail "Normal Size was not stored: $(stored_zoom)"

# A zoom that is not a step is refused before any window opens.
start_app --zoom 175
expect_exit 2 5
pass "zoom by keys 150 -> 200 -> 150 -> 200 -> 100, stored in [View], --zoom for one run only"
