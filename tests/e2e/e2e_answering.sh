#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Answering with real key presses: a wrong answer beeps into an "Ooops" box
# that Return closes, keeps the problem and counts a retry in the score at the
# bottom of the board; a right answer is taken without a box and counts in the
# score too.
#
# The picture reward is off: this is about the board alone, and without the
# picture window the board is the only window there is to type into, with no
# picture to load and no completion dialog that could come up. The operation
# is Subtract: every difference is one digit, so the right answer is found in
# at most ten tries and the retries mostly stay one digit too.
E2E_TIMEOUT=120
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

# problem_area BOARD FILE: the two numbers and the sign, left of Go!, on the
# chalkboard (239 pixels high, under the menu bar).
problem_area() {
    local h
    read -r _ _ _ h < <(window_geometry "$1")
    import -window "$1" -crop "165x130+0+$((h - 239 + 6))" +repage "$2" 2>/dev/null \
        || fail "could not capture the problem"
}

# changed_column_runs A B: prints "FROM-TO" for each run of pixel columns in
# which pictures A and B differ, one per line.
changed_column_runs() {
    convert "$1" "$2" -compose difference -composite -threshold 0 -colorspace gray -scale 'x1!' txt:- \
        | awk -F'[,:]' 'NR > 1 { on = $0 !~ /#000000|gray\(0\)/
                                 if (on && start < 0) start = $1
                                 if (!on && start >= 0) { print start "-" last; start = -1 }
                                 last = $1 }
                        BEGIN { start = -1 }
                        END { if (start >= 0) print start "-" last }'
}

write_options mnuBitmap=False mnuAdd=False mnuSubtract=True
start_app
board=$(wait_window "My Math Board")
score_strip "$board" score-start.png
problem_area "$board" problem-start.png

# 99 is never a difference of the board.
type_text "$board" 99
type_keys "$board" Return
box=$(wait_window 'Ooops' 5)
title=$(window_name "$box")
[[ "$title" == Ooops ]] || fail "the wrong answer's box is titled '$title'"
# The stop style: a red sign beside "Try Again!".
screenshot box.png "$box"
red=$(convert box.png -fx 'r > 0.7 && g < 0.35 && b < 0.35' -format '%[fx:int(1000*mean)]' info:)
(( red >= 10 )) || fail "the Ooops box shows no red stop sign (${red} per mille red)"
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
app_running || fail "the program ended when the Ooops box closed"

# The score now reads "Correct= 0, Retries= 1" instead of "Keeping Score".
wait_score_change "$board" score-start.png 5 || fail "the wrong answer left the score strip as it was"
sleep 0.2
score_strip "$board" score-wrong.png
problem_area "$board" problem-wrong.png
same_picture problem-start.png problem-wrong.png || fail "the problem changed after a wrong answer"

right=$(answer_until_scored "$board" 9)
find_windows 'Ooops|Eeek' >/dev/null && fail "a message box is open after the right answer $right"
sleep 0.2
score_strip "$board" score-right.png
same_picture score-wrong.png score-right.png && fail "the score strip did not change after the right answer"

# "Correct= 0, Retries= 1" became "Correct= 1, Retries= N", N = 1 + the wrong
# guesses before the right one. The label is right-aligned and its digits are
# all as wide, so while N has one digit only the two numbers may differ: at
# most two narrow runs of changed columns, with the words between them intact.
retries=$((1 + right))
mapfile -t runs < <(changed_column_runs score-wrong.png score-right.png)
if (( retries <= 9 )); then
    (( ${#runs[@]} >= 1 && ${#runs[@]} <= 2 )) \
        || fail "the score changed in ${#runs[@]} places (${runs[*]}), not just in its two numbers"
    for run in "${runs[@]}"; do
        (( ${run#*-} - ${run%-*} < 12 )) || fail "the score changed over columns $run, wider than a digit"
    done
fi

close_by_frame "$board"
expect_exit 0 5
pass "Ooops box for 99, problem kept; right answer $right taken; score changed in columns ${runs[*]}"
