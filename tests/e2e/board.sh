# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for end-to-end tests that use the board. Source after lib.sh.

# score_strip BOARD FILE: saves the strip along the bottom of the board that
# holds the score label (its bottom 17 pixel rows, 252 twips at 96 dpi) as FILE.
score_strip() {
    local board=${1:?score_strip BOARD FILE} file=${2:?score_strip BOARD FILE} w h
    read -r _ _ w h < <(window_geometry "$board")
    import -window "$board" -crop "${w}x17+0+$((h - 17))" +repage "$file" 2>/dev/null \
        || fail "score_strip: could not capture the board"
}

# same_picture A B: succeeds when pictures A and B have identical pixels.
same_picture() {
    local differ
    differ=$(compare -metric AE "${1:?same_picture A B}" "${2:?same_picture A B}" null: 2>&1) || true
    [[ "$differ" == 0 ]]
}

# wait_score_change BOARD BEFORE [TIMEOUT]: waits (default 5 s) until the
# score strip differs from the picture BEFORE (taken with score_strip);
# returns 1 on timeout.
wait_score_change() {
    local board=${1:?wait_score_change BOARD BEFORE [TIMEOUT]} before=${2:?wait_score_change BOARD BEFORE}
    wait_until "${3:-5}" _board_score_differs "$board" "$before"
}
_board_score_differs() {
    score_strip "$1" "$E2E_TMP/score-wait.png"
    ! same_picture "$2" "$E2E_TMP/score-wait.png"
}

# answer_until_scored BOARD [MAX]: like answer_correctly, but a try counts as
# right only once the score label is seen rewritten with no "Ooops" box open.
# The board rewrites the score after a wrong answer's box has been closed, so
# a change seen while no box is open can only be a correct answer; and a box
# that comes late on a loaded machine is still seen as a wrong answer rather
# than taken for a right one. A try that brings neither within 10 s fails the
# test (keys that never reached the board, say). Needs the score shown (the
# default). Prints the answer that was right.
answer_until_scored() {
    local board=${1:?answer_until_scored BOARD [MAX]} max=${2:-18} guess box end_ns
    local before=$E2E_TMP/score-before.png now=$E2E_TMP/score-now.png
    for ((guess = 0; guess <= max; guess++)); do
        score_strip "$board" "$before"
        # The digits of the guess, then Return, in one go.
        _board_press "$board" $(sed 's/./& /g' <<< "$guess") Return
        end_ns=$(_e2e_deadline 10)
        while :; do
            if box=$(find_windows 'Ooops' | head -n 1); then
                _board_press "$box" Return
                wait_window_gone "$box" 3 || fail "answer_until_scored: the Ooops box did not close"
                # The retry is counted once the box is gone; the next try
                # must not take that late repaint for its own score.
                wait_score_change "$board" "$before" 5 \
                    || fail "answer_until_scored: the score did not count the retry for answer $guess"
                continue 2
            fi
            score_strip "$board" "$now"
            same_picture "$before" "$now" || { echo "$guess"; return 0; }
            (( $(date +%s%N) < end_ns )) \
                || fail "answer_until_scored: answer $guess brought neither an Ooops box nor a new score"
            sleep 0.1
        done
    done
    fail "answer_until_scored: no answer from 0 to $max was right"
}

# _board_press ID KEY...: type_keys without its pause afterwards, for callers
# that wait for the outcome themselves.
_board_press() {
    local id=$1; shift
    focus_window "$id"
    xdotool key --clearmodifiers --delay 40 "$@" 2>/dev/null || fail "xdotool key $* failed"
}

# write_options KEY=True|False ...: writes the stored options the next start
# reads (the store's [Startup] group); keys not named keep their defaults.
write_options() {
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    { echo "[Startup]"; printf '%s\n' "$@"; } > "$SETTINGS_FILE"
}
