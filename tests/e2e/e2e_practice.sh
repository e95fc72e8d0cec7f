#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The practice an administrator set in [Practice] reaches the real board:
# with Learn, the x2 and x5 tables only (and no timing, so no typing check
# comes first), every problem the board asks is of those tables, and a fact
# answered wrong comes back within the next five problems. The problems are
# read from the program's chalkpad.practice debug lines; that the board
# showed the same is proved by each right answer being taken without an
# "Ooops" box. A fact missed just before the board closes comes back early
# in the next run: each fact's progress is read from the learning record.
E2E_TIMEOUT=300
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

write_options mnuBitmap=False mnuAdd=False mnuMultiply=True
printf '\n[Practice]\nChoice=Learn\nQuickSeconds=0\nMultiplyTables=2, 5\n' >> "$SETTINGS_FILE"
export QT_LOGGING_RULES="chalkpad.practice.debug=true"

problems() { grep -Eo 'problem [0-9]+ x [0-9]+' "$APP_LOG" | sed 's/problem //'; }
problem_count() { problems | wc -l; }
more_problems_than() { (( $(problem_count) > $1 )); }

start_app
board=$(wait_window "My Math Board")
wait_until 5 more_problems_than 0 || fail "no practice problem in the log: [Practice] not read"

missed=
missed_at=
for ((i = 1; i <= 10; i++)); do
    count=$(problem_count)
    shown=$(problems | tail -n 1)
    read -r top _ bottom <<< "$shown"
    right=$((top * bottom))
    if (( i == 2 )); then
        missed=$shown
        missed_at=$i
        type_text "$board" "$((right + 1))"
        type_keys "$board" Return
        box=$(wait_window 'Ooops' 5) || fail "the wrong answer to $shown brought no Ooops box"
        type_keys "$box" Return
        wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
    fi
    type_text "$board" "$right"
    type_keys "$board" Return
    wait_until 5 more_problems_than "$count" || fail "no next problem after $right for $shown"
    find_windows 'Ooops|Eeek' > /dev/null && fail "the board did not take $right for $shown: it showed another problem"
done

mapfile -t asked < <(problems)
log "asked: ${asked[*]}"
for p in "${asked[@]}"; do
    read -r top _ bottom <<< "$p"
    [[ $top == 2 || $top == 5 || $bottom == 2 || $bottom == 5 ]] || fail "$p is of neither the x2 nor the x5 table"
    (( top <= 9 && bottom <= 9 )) || fail "$p is beyond 0-9"
done
for ((i = 1; i < ${#asked[@]}; i++)); do
    [[ "${asked[i]}" != "${asked[i - 1]}" ]] || fail "${asked[i]} twice in a row"
done
back=
for ((i = missed_at; i < missed_at + 5 && i < ${#asked[@]}; i++)); do
    [[ "${asked[i]}" == "$missed" ]] && { back=$((i - missed_at + 1)); break; }
done
[[ -n "$back" ]] || fail "$missed, answered wrong, did not come back within five problems (${asked[*]})"
log "$missed, answered wrong, came back as problem $back after it"

# The last problem answered wrong, then right; the board closed in order.
count=$(problem_count)
last=$(problems | tail -n 1)
read -r top _ bottom <<< "$last"
type_text "$board" "$((top * bottom + 1))"
type_keys "$board" Return
box=$(wait_window 'Ooops' 5) || fail "the wrong answer to $last brought no Ooops box"
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
type_text "$board" "$((top * bottom))"
type_keys "$board" Return
wait_until 5 more_problems_than "$count" || fail "no next problem after the right answer to $last"
close_by_frame "$board"
expect_exit 0 10

# The next run starts from the record: the missed fact is due again by the
# third problem (two others came between, one of them the new run's first).
before=$(problem_count)
start_app
board=$(wait_window "My Math Board")
wait_until 10 more_problems_than "$before" || fail "no practice problem in the second run"
for ((i = 1; i <= 4; i++)); do
    count=$(problem_count)
    shown=$(problems | tail -n 1)
    [[ "$shown" == "$last" ]] && break
    read -r top _ bottom <<< "$shown"
    type_text "$board" "$((top * bottom))"
    type_keys "$board" Return
    wait_until 5 more_problems_than "$count" || fail "no next problem after $shown in the second run"
done
[[ "$shown" == "$last" ]] \
    || fail "$last, missed before the board closed, did not come back in the next run ($(problems | tail -n +$((before + 1)) | tr '\n' ' '))"
log "$last, missed in the first run, came back as problem $i of the second"

pass
