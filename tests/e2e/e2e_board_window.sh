#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program starts into its chalkboard beside the picture window, and ends
# cleanly with status 0, taking the picture window with it, when the board
# is closed from its frame.
source "$(dirname "$0")/lib.sh"

fill_media
start_app
board=$(wait_window "My Math Board")
picture=$(wait_window '10[0-9]\.bmp')

screenshot board.png "$board"
read -r _ _ width height < <(window_geometry "$board")
(( width >= 200 && height >= 150 )) || fail "board window is only ${width}x${height}"
# The chalkboard's dark green, RGB(0, 64, 0), fills most of the window.
green=$(convert board.png -fill black +opaque '#004000' -fill white -opaque '#004000' \
        -format '%[fx:int(100*mean)]' info:)
(( green >= 30 )) || fail "only ${green}% of the board is chalkboard green"

close_by_frame "$board"
expect_exit 0 5
wait_window_gone "$board" 2 || fail "the board window stayed on screen after the program ended"
wait_window_gone "$picture" 2 || fail "the picture window stayed on screen after the program ended"
pass "board window ${width}x${height}, ${green}% green, closed with status 0"
