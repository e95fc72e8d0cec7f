#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The learning record filled by the real program: wrong answers and a right
# one go into the record as they are given; the program killed outright (-9)
# a second after the last answer loses none of them and leaves a file that
# passes SQLite's own check; the next run starts a second session on the same
# file, closes the killed one at its last answer and its own in order;
# chalkpad-records reads the answers back; a damaged page costs only the
# answers on it, and the run that finds it keeps its own.
#
# The picture reward is off, as in e2e_answering: the board is the only
# window to type into.
E2E_TIMEOUT=150
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

RECORD=$XDG_DATA_HOME/chalkpad/record.sqlite
TOOL=$CHALKPAD_BUILD_DIR/tools/chalkpad-records
[[ -x $TOOL ]] || fail "$TOOL is not built"
sql() { sqlite3 -batch "$RECORD" "$1"; }

write_options mnuBitmap=False mnuAdd=False mnuSubtract=True
start_app
board=$(wait_window "My Math Board")
# 99 is never a difference of the board: one wrong answer for sure.
type_text "$board" 99
type_keys "$board" Return
box=$(wait_window 'Ooops' 5)
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
right=$(answer_until_scored "$board" 9)
answers=$((right + 2)) # 99, then 0 .. right
sleep 1
kill -KILL "$APP_PID"
wait_exit "$APP_PID" 5 || true
[[ $EXIT_STATUS == 137 ]] || fail "the program ended with $EXIT_STATUS before it was killed"

[[ -f $RECORD ]] || fail "no record at $RECORD"
[[ $(sql 'PRAGMA integrity_check') == ok ]] || fail "the record fails its check after kill -9"
rows=$(sql 'SELECT COUNT(*) FROM answers')
((rows == answers)) || fail "$answers answers given a second before kill -9, $rows in the record"
[[ $(sql 'SELECT operation, given, verdict FROM answers ORDER BY id LIMIT 1') == 'subtract|99|wrong' ]] \
    || fail "the first answer is recorded as: $(sql 'SELECT * FROM answers ORDER BY id LIMIT 1')"
[[ $(sql 'SELECT operation, given, verdict FROM answers ORDER BY id DESC LIMIT 1') == "subtract|$right|correct" ]] \
    || fail "the last answer is recorded as: $(sql 'SELECT * FROM answers ORDER BY id DESC LIMIT 1')"
[[ $(sql "SELECT COUNT(*) FROM answers WHERE millis <= 0 OR at NOT LIKE '____-__-__T__:__:__.___Z'") == 0 ]] \
    || fail "answers without a time taken or a UTC time: $(sql 'SELECT at, millis FROM answers')"
[[ $(sql 'SELECT COUNT(*) FROM sessions WHERE ended IS NULL') == 1 ]] || fail "the killed session has an end"
grep -q 'chalkpad.records' "$APP_LOG" && fail "the record warned: $(grep chalkpad.records "$APP_LOG")"

# The next run writes on in the same file, in a session of its own that an
# orderly close ends.
start_app
board=$(wait_window "My Math Board")
type_text "$board" 99
type_keys "$board" Return
box=$(wait_window 'Ooops' 5)
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
close_by_frame "$board"
expect_exit 0 5
[[ $(sql 'SELECT COUNT(*) FROM sessions') == 2 ]] || fail "two runs, sessions: $(sql 'SELECT * FROM sessions')"
[[ $(sql 'SELECT COUNT(*) FROM sessions WHERE ended IS NOT NULL') == 2 ]] || fail "a session has no end"
# The killed run's session was closed by the next start, at its last answer.
[[ $(sql 'SELECT ended = (SELECT MAX(at) FROM answers WHERE session = 1) FROM sessions WHERE id = 1') == 1 ]] \
    || fail "the killed session ends at: $(sql 'SELECT ended FROM sessions WHERE id = 1')"
[[ $(sql 'SELECT COUNT(*) FROM answers') == $((answers + 1)) ]] || fail "the second run's answer is missing"

# Read back by the tool: one child, a header and a line per answer.
[[ $("$TOOL") == Child ]] || fail "chalkpad-records lists: $("$TOOL")"
"$TOOL" --csv answers.csv || fail "chalkpad-records --csv failed"
lines=$(wc -l < answers.csv)
((lines == answers + 2)) || fail "the CSV has $lines lines for $((answers + 1)) answers"
grep -q $'^Child,1,.*,subtract,.*,99,wrong,[0-9]*,[01]\r$' answers.csv || fail "the CSV lacks the first wrong answer"

# A damaged page of answers: the file goes aside, what can still be read
# comes back into the fresh record with this run's answer, and the log says
# how many came back.
sql "WITH RECURSIVE s(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM s WHERE k < 1999)
     INSERT INTO answers (session, child, at, operation, top, bottom, given, verdict, millis)
     SELECT 1, 1, '2026-01-01T00:00:01.000Z', 'add', k % 10, 3, '1', 'wrong', 900 FROM s"
total=$(sql 'SELECT COUNT(*) FROM answers')
read -r page cells < <(sql "SELECT pageno, ncell FROM dbstat WHERE name = 'answers' AND pagetype = 'leaf'
                            ORDER BY pageno LIMIT 1 OFFSET 10" | tr '|' ' ')
[[ -n $page && ! -e $RECORD-wal ]] || fail "no page to damage, or the log is still beside the record"
size=$(sql 'PRAGMA page_size')
head -c "$size" /dev/zero | tr '\0' 'Z' | dd of="$RECORD" bs="$size" seek=$((page - 1)) conv=notrunc status=none
[[ $(sql 'PRAGMA quick_check') != ok ]] || fail "the page was damaged and the check passes"
start_app
board=$(wait_window "My Math Board")
type_text "$board" 99
type_keys "$board" Return
box=$(wait_window 'Ooops' 5)
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
close_by_frame "$board"
expect_exit 0 5
compgen -G "$XDG_DATA_HOME/chalkpad/record-damaged-*.sqlite" > /dev/null || fail "the damaged record was not kept aside"
back=$((total - cells))
[[ $(sql 'SELECT COUNT(*) FROM answers') == $((back + 1)) ]] \
    || fail "$back answers could be read, this run gave one; the fresh record has $(sql 'SELECT COUNT(*) FROM answers')"
grep -q "$back answers, .* came back" "$APP_LOG" || fail "the log does not say how many came back"
pass "$answers answers survived kill -9; a second session closed in order and the killed one ended at its last answer;" \
    "the CSV has $lines lines; $back of $total answers came back from a damaged page, with the run's own"
