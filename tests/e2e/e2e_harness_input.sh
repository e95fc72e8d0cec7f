#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The input helpers themselves, against a small Qt window rather than the
# program: focus and real key events reach the focused text box, also after a
# message box took the focus away; a click reaches a button; a screenshot reads
# back the colour the window painted; a close from the frame ends the program
# through its own close handling. Tests of the program rely on all of these.
source "$(dirname "$0")/lib.sh"

APP=$CHALKPAD_BUILD_DIR/tests/e2e/inputprobe
start_app
probe=$(wait_window "Input Probe")

read -r x y w h < <(window_geometry "$probe")
[[ "$x $y $w $h" == "40 40 300 200" ]] || fail "probe window at $x,$y size ${w}x$h"

screenshot probe.png "$probe"
colour=$(pixel_colour probe.png 150 190)
[[ "$colour" == "#205030" ]] || fail "probe background read back as $colour"

type_keys "$probe" 1 2 minus
type_text "$probe" "4+5"
wait_log '^text=12-4\+5$' || fail "typed keys did not all arrive"

# The button sits under the text box; a message box then holds the focus.
click "$probe" 150 60
box=$(wait_window "Probe Box" 5)
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the message box"
wait_log '^box closed$' || fail "the message box did not report closing"

type_keys "$probe" BackSpace 9
wait_log '^text=12-4\+9$' || fail "keys after the message box were lost"

close_by_frame "$probe"
expect_exit 0 5
grep -qx 'closed with text=12-4+9' "$APP_LOG" || fail "the close did not go through the window's close handling"
pass "focus, keys, click, message box, colour read-back and close all work"
