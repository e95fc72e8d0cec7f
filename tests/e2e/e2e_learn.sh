#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Learn on the real board, a new child on the x7 table. The board first asks
# for five numbers to be typed (the typing check); then every fact of the
# table comes once, cold. A script that always misses 7 x 8 at its first try
# (and gets it right at the retry) and answers everything else right sees
# 7 x 8 back within three problems, and afterwards at least 16 problems of
# every 20 are facts the child knows. With a daily goal of one minute the
# board says, after a minute of practice, that today's practice is done;
# "Stop" ends the run in order. The problems are read from the program's
# chalkpad.practice debug lines; each right answer being taken without an
# "Ooops" box proves the board showed the same.
E2E_TIMEOUT=400
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

write_options mnuBitmap=False mnuAdd=False mnuMultiply=True
printf '\n[Practice]\nChoice=Learn\nMultiplyTables=7\nSessionMinutes=1\n' >> "$SETTINGS_FILE"
export QT_LOGGING_RULES="chalkpad.practice.debug=true"

problems() { grep -Eo 'problem [0-9]+ x [0-9]+' "$APP_LOG" | sed 's/problem //'; }
problem_count() { problems | wc -l; }
more_problems_than() { (( $(problem_count) > $1 )); }
typing_numbers() { grep -Eo '"?type"? [0-9]+' "$APP_LOG" | grep -Eo '[0-9]+$'; }
typing_count() { typing_numbers | wc -l; }
more_typing_than() { (( $(typing_count) > $1 )); }
goal_box() { find_windows 'Well Done' > /dev/null; }

start_app
board=$(wait_window "My Math Board")

# The typing check: five numbers, each typed and sent with Go!.
for ((i = 1; i <= 5; i++)); do
    wait_until 10 more_typing_than $((i - 1)) || fail "the typing check showed no number $i"
    number=$(typing_numbers | tail -n 1)
    type_text "$board" "$number"
    type_keys "$board" Return
done
wait_until 10 more_problems_than 0 || fail "no problem after the typing check"
log "typed: $(typing_numbers | tr '\n' ' ')"

answered=0
while ! goal_box; do
    (( answered < 200 )) || fail "no 'Well Done' box after $answered answers"
    count=$(problem_count)
    shown=$(problems | tail -n 1)
    read -r top _ bottom <<< "$shown"
    right=$((top * bottom))
    if [[ "$shown" == "7 x 8" ]]; then
        type_text "$board" "$((right + 1))"
        type_keys "$board" Return
        box=$(wait_window 'Ooops' 10) || fail "the wrong answer to $shown brought no Ooops box"
        type_keys "$box" Return
        wait_window_gone "$box" 10 || fail "Return did not close the Ooops box"
    fi
    type_text "$board" "$right"
    type_keys "$board" Return
    # The next problem, or the goal's box, which opens as the answer that
    # reached the minute is taken.
    wait_until 10 more_problems_than "$count" || goal_box || fail "no next problem after $right for $shown"
    find_windows 'Ooops|Eeek' > /dev/null && fail "the board did not take $right for $shown"
    answered=$((answered + 1))
done
log "the goal's box came after $answered answers"

mapfile -t asked < <(problems)
log "asked: ${asked[*]}"
# The first pass: all nineteen facts of the x7 table, among the first ones
# asked (7 x 8 coming back in between).
first=("${asked[@]:0:30}")
for ((n = 0; n <= 9; n++)); do
    for fact in "7 x $n" "$n x 7"; do
        printf '%s\n' "${first[@]}" | grep -qx "$fact" || fail "$fact was not met in the first pass (${first[*]})"
    done
done
# 7 x 8 back within three problems each time, while it came back at all.
misses=()
for ((i = 0; i < ${#asked[@]}; i++)); do
    [[ "${asked[i]}" == "7 x 8" ]] && misses+=("$i")
done
(( ${#misses[@]} >= 2 )) || fail "7 x 8, missed, never came back (${asked[*]})"
(( misses[1] - misses[0] <= 3 )) || fail "7 x 8 came back only after $((misses[1] - misses[0])) problems"
# Known facts: everything but 7 x 8, from the end of the first pass on.
pass_end=0
for ((i = 0; i < ${#asked[@]}; i++)); do
    seen=$(printf '%s\n' "${asked[@]:0:i+1}" | sort -u | wc -l)
    (( seen == 19 )) && { pass_end=$i; break; }
done
for ((start = pass_end + 1; start + 20 <= ${#asked[@]}; start++)); do
    unknown=$(printf '%s\n' "${asked[@]:start:20}" | grep -cx '7 x 8' || true)
    (( unknown <= 4 )) || fail "problems $start to $((start + 19)): $unknown of 20 were the fact still being learnt"
done
log "7 x 8 was asked ${#misses[@]} times in ${#asked[@]} problems; the first pass ended at problem $((pass_end + 1))"

# Stop: the board ends the run in order.
box=$(wait_window 'Well Done' 5) || fail "the goal's box is gone"
type_keys "$box" Escape
expect_exit 0 15
sqlite3 "$XDG_DATA_HOME/chalkpad/record.sqlite" "SELECT COUNT(*) FROM typing_checks" | grep -qx 1 || fail "the typing check was not kept"
kept=$(sqlite3 "$XDG_DATA_HOME/chalkpad/record.sqlite" "SELECT COUNT(*) FROM practice_facts WHERE known = 1")
(( kept == 18 )) || fail "the record keeps $kept known facts, not the 18 answered right"
pass
