#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a Wayland desktop (a headless Weston) where the user chose no window
# system: with XWayland there, the board and the parents' window take X11,
# the board asks for the top left and the picture window for the bottom
# right; with
# Wayland alone, both programs start all the same, as Wayland clients.
E2E_TIMEOUT=180
source "$(dirname "$0")/lib.sh"

command -v weston >/dev/null || fail "weston is not installed (scripts/setup.sh installs it)"
[[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ]] \
    || ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 \
    || fail "Qt's Wayland platform is not installed (qt6-wayland)"
PICTURES=$CHALKPAD_BUILD_DIR/chalkpad-pictures

# start_weston [--xwayland]: a private headless Weston; exports
# WAYLAND_DISPLAY, and DISPLAY when XWayland is asked for.
WESTON_PID=
start_weston() {
    local log=$E2E_TMP/weston$#.log
    WAYLAND_DISPLAY=wayland-e2e-$$-$#
    weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 \
        --idle-time=0 "$@" > "$log" 2>&1 &
    WESTON_PID=$!
    track_pid "$WESTON_PID"
    wait_until 15 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { cat "$log" >&2; fail "weston did not start"; }
    export WAYLAND_DISPLAY
    if [[ " $* " == *" --xwayland "* ]]; then
        wait_until 15 grep -q 'xserver listening on display' "$log" || { cat "$log" >&2; fail "no XWayland"; }
        export DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$log" | head -n 1)
    fi
}
stop_weston() {
    _e2e_kill "$WESTON_PID"
    unset DISPLAY WAYLAND_DISPLAY
}

# What a Wayland desktop leaves to the program: no platform chosen.
prepare() {
    unset QT_QPA_PLATFORM
    export XDG_SESSION_TYPE=wayland
    start_pulse
}

# launch PROGRAM: like start_app, without an X server of the harness.
launch() {
    echo "==== start $(date +%T) $*" >> "$APP_LOG"
    "$@" >> "$APP_LOG" 2>&1 < /dev/null &
    APP_PID=$!
    echo "$APP_PID" >> "$E2E_PIDFILE"
}

fill_media
prepare

# --- Weston with XWayland: X11, and the windows where they belong ----------
start_weston --xwayland
launch "$APP"
board=$(wait_window "My Math Board" 30)
picture=$(wait_window '10[0-9]\.bmp' 10)
# Weston's own shell chooses where an X11 window goes, whatever it asks for
# (a bare Qt window's place too), so what is checked is the place each
# window asks for: the board's frame at 100,100 twips (7 pixels at 96 dpi),
# the picture window's lower right corner 100 twips from the screen's right
# edge and 450 above its bottom.
asked_for() {
    xprop -id "$1" WM_NORMAL_HINTS | awk '/user specified location/ { sub(",", "", $4); x = $4; y = $5 }
                                          /user specified size/ { w = $4; h = $6 } END { print x, y, w, h }'
}
picture_asked() {
    local x y w h
    read -r x y w h < <(asked_for "$picture")
    [[ -n "$h" ]] && (( x + w == 1280 - 7 && y + h <= 1024 - 30 && y + h >= 1024 - 60 ))
}
board_asked() {
    local x y
    read -r x y _ _ < <(asked_for "$board")
    [[ -n "$y" ]] && (( x == 7 && y == 7 ))
}
wait_until 5 board_asked || fail "the board asked for $(asked_for "$board") under XWayland, not for 7,7"
wait_until 5 picture_asked \
    || fail "the picture window asked for $(asked_for "$picture") under XWayland, not for the bottom right"
kill -TERM "$APP_PID"
wait_exit "$APP_PID" 5 || true

launch "$PICTURES"
wait_window "Chalkpad Pictures" 30 >/dev/null
kill -TERM "$APP_PID"
wait_exit "$APP_PID" 5 || true
stop_weston

# --- Weston alone: Wayland ---------------------------------------------------
start_weston
for program in "$APP" "$PICTURES"; do
    : > "$E2E_TMP/wayland.log"
    WAYLAND_DEBUG=client launch "$program" 
    # A window titled by the program on a Wayland surface of its own.
    wait_until 30 grep -Eq 'xdg_toplevel@[0-9]+\.set_title\("(My Math Board|Chalkpad Pictures)"\)' "$APP_LOG" \
        || fail "$(basename "$program") showed no window under Wayland alone"
    sleep 1
    app_running || fail "$(basename "$program") ended under Wayland alone"
    kill -TERM "$APP_PID"
    wait_exit "$APP_PID" 5 || true
done
pass "X11 through XWayland with both windows placed; Wayland alone starts both programs"
