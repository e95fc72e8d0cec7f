#!/usr/bin/env bash
# The program starts into its board window, draws something, and ends cleanly
# with status 0 when the window is closed from its frame.
source "$(dirname "$0")/lib.sh"

start_app
board=$(wait_window "My Math Board")

screenshot screen.png
screenshot board.png "$board"
read -r _ _ width height < <(window_geometry "$board")
(( width >= 100 && height >= 100 )) || fail "board window is only ${width}x${height}"
colours=$(colour_count screen.png)
(( colours > 1 )) || fail "the screen shows a single colour: the board window was not drawn"
# A window that never painted stays the black of a fresh X window.
brightness=$(convert board.png -colorspace Gray -format '%[fx:int(255*mean)]' info:)
(( brightness > 0 )) || fail "the board window is black: it never painted"

close_by_frame "$board"
expect_exit 0 5
wait_window_gone "$board" 2 || fail "the board window stayed on screen after the program ended"
pass "board window ${width}x${height}, closed with status 0"
