#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two children on one account: the program asks who is practising before
# the board opens, the digit 2 chooses the second child, whose answers go
# into the record under their name and whose options go into a file of
# their own, leaving the first child's options file byte for byte as it was.
# chalkpad --child NAME skips the question; an unknown name is refused with
# status 2 and one line. The child the board makes by itself on its first
# run gives way to the parents' first. (One child starting as before is what
# every other end-to-end test sees.) With two children the board names the
# one practising; with one it shows no name.
E2E_TIMEOUT=150
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

RECORD=$XDG_DATA_HOME/chalkpad/record.sqlite
TOOL=$CHALKPAD_BUILD_DIR/tools/chalkpad-records
[[ -x $TOOL ]] || fail "$TOOL is not built"
sql() { sqlite3 -batch "$RECORD" "$1"; }
children_are() { [[ $("$TOOL" 2> /dev/null) == "$1" ]]; }

# answer_once BOARD: one wrong answer, its box closed.
answer_once() {
    type_text "$1" 99
    type_keys "$1" Return
    local box
    box=$(wait_window 'Ooops' 5)
    type_keys "$box" Return
    wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
}

# name_shown BOARD SHOT: whether the top of the board between the goal light
# and Go! (600 .. 2500 by 150 .. 570 twips, the place of the child's name)
# holds anything but the plain chalkboard.
name_shown() {
    local board=$1 shot=$2 w h
    read -r _ _ w h < <(window_geometry "$board")
    # The board's client area is 3588 twips (239 pixels) high under the menu bar.
    import -window "$board" -crop "126x28+40+$((h - 239 + 10))" +repage "$shot" 2>/dev/null \
        || fail "name_shown: could not capture the board"
    (($(colour_count "$shot") > 1))
}

write_options mnuBitmap=False mnuAdd=False mnuSubtract=True
# The board's first run on a record without children makes one by itself...
start_app
board=$(wait_window 'My Math Board')
wait_until 10 children_are Child || fail "the board made no child: $("$TOOL")"
sleep 0.5
name_shown "$board" name-one-child.png && fail "with one child the board shows a name"
close_by_frame "$board"
expect_exit 0 5
cp "$SETTINGS_FILE" options-before.conf
# ...whose place the parents' first child takes, since it has no answers.
"$TOOL" --add-child Mia || fail "chalkpad-records --add-child failed"
"$TOOL" --add-child 'Ben & Jo' || fail "chalkpad-records --add-child failed"
[[ $("$TOOL") == $'Mia\nBen & Jo' ]] || fail "the children are: $("$TOOL")"

start_app
chooser=$(wait_window 'Chalkpad')
find_windows 'My Math Board' > /dev/null && fail "the board opened before the question was answered"
screenshot chooser.png "$chooser"
type_keys "$chooser" 2
board=$(wait_window 'My Math Board')
wait_window_gone "$chooser" 5 || fail "the question stayed open"
# With two children the one practising is named on the board.
wait_until 5 name_shown "$board" name-two-children.png || fail "with two children the board shows no name"
answer_once "$board"
close_by_frame "$board"
expect_exit 0 5

ben=$(sql "SELECT id FROM children WHERE name = 'Ben & Jo'")
[[ $(sql "SELECT COUNT(*) FROM answers WHERE child = $ben") == 1 ]] \
    || fail "Ben & Jo's answer is not theirs: $(sql 'SELECT child, given FROM answers')"
cmp -s options-before.conf "$SETTINGS_FILE" || fail "the first child's options file changed: $(diff options-before.conf "$SETTINGS_FILE")"
own=$XDG_CONFIG_HOME/chalkpad/child-$ben.conf
[[ -f $own ]] || fail "the second child's options are not in $own"
grep -qx '\[Startup\]' "$own" && grep -qx 'mnuAdd=True' "$own" \
    || fail "the second child's options file holds: $(cat "$own")"

# --child: straight to the board, the answers for that child, named as the
# record compares names.
start_app --child mia
board=$(wait_window 'My Math Board')
find_windows 'Chalkpad' > /dev/null && fail "--child still asked who is practising"
answer_once "$board"
close_by_frame "$board"
expect_exit 0 5
[[ $(sql "SELECT COUNT(*) FROM answers WHERE child = (SELECT id FROM children WHERE name = 'Mia')") == 1 ]] \
    || fail "--child mia's answer is not Mia's: $(sql 'SELECT child, given FROM answers')"
grep -qx 'mnuSubtract=True' "$SETTINGS_FILE" || fail "the first child's options were not kept: $(cat "$SETTINGS_FILE")"

rc=0
out=$("$APP" --child Nobody 2>&1 >/dev/null) || rc=$?
[[ $rc == 2 && $(wc -l <<< "$out") == 1 && $out == *Nobody* ]] || fail "--child Nobody ended with $rc: $out"
pass "the board's own child gave way to Mia; the question came with two children, 2 chose Ben & Jo, named on the board;" \
    "--child mia skipped it; --child Nobody refused"
