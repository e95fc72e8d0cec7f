#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The parents' window, the real program on a real X display: it opens over
# the media folder with a thumbnail for each picture; a text typed for a
# picture with real keys is saved as UTF-8 by Save Text (Alt+V), and an edit
# still open when the window is closed is saved on the way out once the
# parent says so in the question that comes up (Return takes "Save").
source "$(dirname "$0")/lib.sh"

APP=$CHALKPAD_BUILD_DIR/chalkpad-pictures   # the program under test here
[[ -x "$APP" ]] || fail "$APP is not built"

fill_media
start_app
window=$(wait_window "Chalkpad Pictures")
# Ten painted thumbnails make a busy window; an empty one has a few greys.
# They are made beside the window's thread, so they come in a moment after it.
thumbnails_shown() {
    screenshot window.png "$window"
    colours=$(colour_count window.png)
    (( colours > 500 ))
}
wait_until 10 thumbnails_shown || fail "the window shows only $colours colours: no thumbnails? (see window.png)"

# Picture 100 is chosen at the start; Alt+T goes to its text.
[[ "$(head -c 13 "$MEDIA_DIR/100.txt")" == "This is a lit" ]] || fail "100.txt is not the sample's text to begin with"
type_keys "$window" alt+t ctrl+a Delete
type_text "$window" "Rex in the park"
type_keys "$window" alt+v
wait_until 5 grep -qx 'Rex in the park' "$MEDIA_DIR/100.txt" \
    || fail "Save Text did not write 100.txt: '$(head -c 80 "$MEDIA_DIR/100.txt")'"

type_keys "$window" alt+t ctrl+a Delete
type_text "$window" "Rex asleep"
close_by_frame "$window"
# The question has the window's own title: it is the other window of that name.
question_up() { question=$(find_windows "Chalkpad Pictures" | grep -vx "$window" | head -n 1) && [[ -n "$question" ]]; }
wait_until 10 question_up || fail "closing with a changed text asked nothing"
[[ "$(cat "$MEDIA_DIR/100.txt")" == "Rex in the park" ]] || fail "the text was saved before the parent said so"
type_keys "$question" Return
expect_exit 0 10
[[ "$(cat "$MEDIA_DIR/100.txt")" == "Rex asleep" ]] \
    || fail "the edit open at closing was not saved: '$(head -c 80 "$MEDIA_DIR/100.txt")'"

pass "window with $colours colours; text saved by Alt+V and, asked, on closing"
