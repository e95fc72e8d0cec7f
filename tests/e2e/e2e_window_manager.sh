#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under a real window manager (openbox), which frames each window with a
# title bar: with the picture reward on, the board's frame, title bar
# included, starts at 100,100 twips and the picture window's frame ends 100
# twips from the screen's right edge and 450 above its bottom; with it off,
# the board's frame is centred. Both windows get the program's icon, and the
# board stays in front with the keyboard focus. The frame is put around a
# window only after the program has placed it, so each start is tried a few
# times.
E2E_TIMEOUT=180
source "$(dirname "$0")/lib.sh"

command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh installs it)"

# At 96 dpi: 100 twips are 7 pixels, 450 twips 30.
SCREEN_W=1280 SCREEN_H=1024 MARGIN=7 BOTTOM=30

# frame_geometry ID: prints "X Y WIDTH HEIGHT TOP" of the frame the window
# manager put around window ID (TOP is the title bar's height).
frame_geometry() {
    local id=$1 info left right top bottom x y w h
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    IFS=', ' read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p')
    [[ -n "$top" ]] || return 1
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $top"
}

# frame_at ID X Y: succeeds when window ID's frame starts at X,Y (one pixel
# either way for rounding).
frame_at() {
    local fx fy
    read -r fx fy _ < <(frame_geometry "$1") || return 1
    (( fx >= $2 - 1 && fx <= $2 + 1 && fy >= $3 - 1 && fy <= $3 + 1 ))
}

frame_ends_at() {
    local fx fy fw fh
    read -r fx fy fw fh _ < <(frame_geometry "$1") || return 1
    (( fx + fw >= $2 - 1 && fx + fw <= $2 + 1 && fy + fh >= $3 - 1 && fy + fh <= $3 + 1 ))
}

frame_centred() {
    local fx fy fw fh
    read -r fx fy fw fh _ < <(frame_geometry "$1") || return 1
    (( 2 * fx + fw >= SCREEN_W - 2 && 2 * fx + fw <= SCREEN_W + 2 && 2 * fy + fh >= SCREEN_H - 2 && 2 * fy + fh <= SCREEN_H + 2 ))
}

# stacked_above A B: succeeds when window A is in front of window B.
stacked_above() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# *//p' | tr -d ',')
    local ia=-1 ib=-1 i=0 id
    for id in $order; do
        (( id == $1 )) && ia=$i
        (( id == $2 )) && ib=$i
        i=$((i + 1))
    done
    (( ia > ib && ib >= 0 ))
}

fill_media
start_xvfb
openbox --sm-disable > "$E2E_TMP/openbox.log" 2>&1 &
track_pid $!
wait_until 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' \
    || { cat "$E2E_TMP/openbox.log" >&2; fail "openbox did not start"; }

for run in 1 2 3; do
    start_app
    board=$(wait_window "My Math Board")
    picture=$(wait_window '10[0-9]\.bmp')
    wait_until 5 frame_geometry "$board" >/dev/null || fail "run $run: openbox put no frame around the board"
    read -r _ _ _ _ title < <(frame_geometry "$board")
    (( title > 5 )) || fail "run $run: the board's frame has no title bar (top edge ${title} px)"
    if ! wait_until 3 frame_at "$board" "$MARGIN" "$MARGIN"; then
        screenshot "run$run.png"
        fail "run $run: the board's frame is at $(frame_geometry "$board"), not at $MARGIN,$MARGIN"
    fi
    if ! wait_until 3 frame_ends_at "$picture" $((SCREEN_W - MARGIN)) $((SCREEN_H - BOTTOM)); then
        screenshot "run$run.png"
        fail "run $run: the picture window's frame is at $(frame_geometry "$picture"), not ending at" \
             "$((SCREEN_W - MARGIN)),$((SCREEN_H - BOTTOM))"
    fi
    # The picture window comes after the board's first frame, yet the board
    # stays in front of it and keeps the keys: the child types at once.
    sleep 0.3
    focused=$(focused_window)
    [[ "$focused" == "$board" ]] \
        || fail "run $run: the keys go to '$(window_name "$focused" 2>/dev/null)' ($focused), not to the board"
    stacked_above "$board" "$picture" || fail "run $run: the picture window is in front of the board"
    # The icon comes a moment after the first frame.
    for window in "$board" "$picture"; do
        wait_until 3 bash -c "xprop -id $window _NET_WM_ICON | grep -q 'Icon ('" \
            || fail "run $run: window $(window_name "$window") has no icon"
    done
    close_by_frame "$board"
    expect_exit 0 5
done

# The picture reward off: the board is centred by its outer size.
printf '[Startup]\nmnuBitmap=False\n' > "$SETTINGS_FILE"
start_app
board=$(wait_window "My Math Board")
wait_until 5 frame_geometry "$board" >/dev/null || fail "openbox put no frame around the board"
if ! wait_until 3 frame_centred "$board"; then
    screenshot centred.png
    fail "the board's frame is at $(frame_geometry "$board"), not centred on the ${SCREEN_W}x${SCREEN_H} screen"
fi
close_by_frame "$board"
expect_exit 0 5
pass "board frame at $MARGIN,$MARGIN under openbox in three starts, picture window at the bottom right, centred without pictures"
