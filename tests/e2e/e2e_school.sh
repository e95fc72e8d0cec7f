#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A school's record on a private PostgreSQL server: the administrator's
# settings name it and chalkpad-records --setup-server sets it up; two pupils
# practise with the real board, each as their own database account; the
# server goes away in the middle of Ann's practice and comes back; every one
# of her answers arrives once, in the order given, and the teacher reads
# both pupils (their answers, their facts, a group, the class's CSV) while
# Ann reads only her own. Then the teacher's view: the parents' window run
# as the teacher offers the class; its grid holds every fact the two pupils
# were asked, each with the number of pupils asked it, drawn in the class
# scale's colours; a pupil chosen shows their report; the group filters the
# grid; the CSV export holds both pupils' answers.
#
# PostgreSQL will not run as root: under root the server runs as nobody, in
# a folder of its own outside the test's private one.
E2E_TIMEOUT=360
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[[ -x $PG_BIN/initdb ]] || fail "no PostgreSQL under /usr/lib/postgresql (scripts/setup.sh installs it)"
PG_DIR=$(mktemp -d /tmp/chalkpad-pg.XXXXXX)
as_server() {
    if [[ $(id -u) == 0 ]]; then
        (cd / && setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@")
    else
        "$@"
    fi
}
[[ $(id -u) == 0 ]] && chown 65534:65534 "$PG_DIR"
pg_start() { as_server "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log" -w -o "-k $PG_DIR -c listen_addresses='' -F" start >/dev/null; }
pg_stop() { as_server "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate -w stop >/dev/null 2>&1; }
trap 'pg_stop; rm -rf "$PG_DIR"; _e2e_cleanup' EXIT
psql_as() { # ROLE SQL
    "$PG_BIN/psql" -X -q -A -t -v ON_ERROR_STOP=1 -h "$PG_DIR" -U "$1" -d chalkpad -c "$2"
}

as_server "$PG_BIN/initdb" -D "$PG_DIR/data" -U postgres -A trust -E UTF8 --locale=C --no-sync >/dev/null \
    || fail "initdb failed"
pg_start || fail "the server did not start: $(cat "$PG_DIR/log")"
"$PG_BIN/psql" -X -q -h "$PG_DIR" -U postgres -d postgres -c 'CREATE DATABASE chalkpad' || fail "no database"

# The administrator's file, which the board and the tool read.
export XDG_CONFIG_DIRS=$E2E_TMP/etc
mkdir -p "$XDG_CONFIG_DIRS"
printf '[Records]\nServer=postgresql:///chalkpad?host=%s\n' "$PG_DIR" > "$XDG_CONFIG_DIRS/chalkpad.conf"
TOOL=$CHALKPAD_BUILD_DIR/tools/chalkpad-records
PGUSER=postgres "$TOOL" --setup-server || fail "chalkpad-records --setup-server failed"
psql_as postgres "CREATE ROLE ann LOGIN; CREATE ROLE ben LOGIN; CREATE ROLE teacher LOGIN IN ROLE chalkpad_teacher" \
    || fail "no pupils' roles"

on_server() { psql_as teacher "SELECT COUNT(*) FROM answers a JOIN children c ON c.id = a.child WHERE c.name = '$1'"; }
local_givens() { sqlite3 -batch "$XDG_DATA_HOME/chalkpad/record.sqlite" 'SELECT given FROM answers ORDER BY id'; }

# Ann: a first run of answers reaches the server; then it goes away. The
# record's writer writes a moment after the score changes: its count is
# waited for, then the server's.
write_options mnuBitmap=False mnuAdd=False mnuSubtract=True
export PGUSER=ann
start_app
board=$(wait_window "My Math Board")
right=$(answer_until_scored "$board" 9)
given=$((right + 1)) # 0 .. right
written() { [[ $(local_givens | wc -l) == "$given" ]]; }
wait_until 5 written || fail "ann gave $given answers, her record holds $(local_givens | wc -l)"
ann_arrived() { [[ $(on_server ann) == "$given" ]]; }
wait_until 5 ann_arrived || fail "ann's $given answers did not reach the server: $(on_server ann)"
pg_stop
answer_until_scored "$board" 9 >/dev/null
answer_until_scored "$board" 9 >/dev/null
app_running || fail "the board ended while the server was away"
pg_start || fail "the server did not start again"
answer_until_scored "$board" 9 >/dev/null
close_by_frame "$board"
expect_exit 0 15
given=$(local_givens | wc -l)
server=$(psql_as teacher "SELECT given FROM answers a JOIN children c ON c.id = a.child WHERE c.name = 'ann' ORDER BY a.id")
[[ $server == "$(local_givens)" ]] \
    || fail "ann gave $given answers; the server has $(wc -l <<< "$server") of them: $(tr '\n' ' ' <<< "$server")"
[[ $(psql_as teacher "SELECT COUNT(*) FROM sessions s JOIN children c ON c.id = s.child WHERE c.name = 'ann' AND ended IS NOT NULL") == 1 ]] \
    || fail "ann's session did not end on the server"

# Ann, by hand, tries to take the ids of the rows still to come: the server
# numbers every row itself, so Ben's answers arrive all the same.
psql_as ann "INSERT INTO sessions (id, child, started, options, origin)
    SELECT g, (SELECT id FROM children), 'x', '', 'ahead-' || g FROM generate_series(1000, 1100) g" 2>/dev/null \
    && fail "ann chose the ids of sessions"
psql_as ann "INSERT INTO answers (id, session, child, at, operation, top, bottom, given, verdict, millis)
    OVERRIDING SYSTEM VALUE SELECT g, (SELECT MIN(id) FROM sessions), (SELECT id FROM children),
    '2026-01-01T00:00:00.000Z', 'add', 1, 1, '2', 'correct', 1 FROM generate_series(1000, 1100) g" 2>/dev/null \
    && fail "ann chose the ids of answers"

# Ben, on another account with a home of his own.
export PGUSER=ben XDG_DATA_HOME=$E2E_TMP/ben/data
mkdir -p "$XDG_DATA_HOME"
start_app
board=$(wait_window "My Math Board")
answer_until_scored "$board" 9 >/dev/null
close_by_frame "$board"
expect_exit 0 15
ben=$(local_givens | wc -l)
[[ $(on_server ben) == "$ben" ]] || fail "ben gave $ben answers, the server has $(on_server ben)"

# Who reads what.
[[ $(psql_as teacher 'SELECT COUNT(DISTINCT child) FROM answers') == 2 ]] || fail "the teacher does not see both pupils"
[[ $(psql_as ann 'SELECT COUNT(*) FROM answers') == "$given" ]] || fail "ann sees answers that are not hers"
[[ $(psql_as ann 'SELECT name FROM children') == ann ]] || fail "ann sees other children"
grep -q "until the school's server is back" "$APP_LOG" || fail "no word that the server was away"

# The teacher's class: both pupils' facts in the server's summaries (ann
# sees her own only), a group, and the class's CSV.
[[ $(psql_as teacher 'SELECT COUNT(DISTINCT child) FROM fact_summary') == 2 ]] \
    || fail "the class grid lacks a pupil's facts"
[[ $(psql_as ann 'SELECT COUNT(DISTINCT child) FROM fact_summary') == 1 ]] || fail "ann sees other pupils' facts"
PGUSER=teacher "$TOOL" --group 3A --pupils ann,ben || fail "the teacher cannot set a group"
[[ $(PGUSER=teacher "$TOOL" --groups) == "3A: ann, ben" ]] || fail "the groups read back wrong"
PGUSER=ann "$TOOL" --groups 2>/dev/null && fail "a pupil lists the groups"
csv=$(PGUSER=teacher "$TOOL" --class-csv - --group 3A) || fail "no class CSV"
[[ $(grep -c '^ann,' <<< "$csv") == "$given" && $(grep -c '^ben,' <<< "$csv") == "$ben" ]] \
    || fail "the class CSV does not hold both pupils' answers: $(head -3 <<< "$csv")"

# The teacher, on an account of their own, in the parents' window: the
# grids as the page logs them (chalkpad.class) against the server's answers.
PICTURES=$CHALKPAD_BUILD_DIR/chalkpad-pictures
[[ -x $PICTURES ]] || fail "$PICTURES is not built"
export PGUSER=teacher XDG_DATA_HOME=$E2E_TMP/teacher/data QT_LOGGING_RULES="chalkpad.class.debug=true"
mkdir -p "$XDG_DATA_HOME"
APP=$PICTURES
start_app
window=$(wait_window "Chalkpad Pictures")
wait_log 'class offered: true' 20 || fail "the teacher was not offered the class: $(grep 'class' "$APP_LOG")"
type_keys "$window" alt+l
page=$(wait_window "Class - Chalkpad Pictures" 20) || fail "C&lass did not open the class page"
wait_log 'class grid of 2 pupils: ann, ben' 10 || fail "the class grid is not of ann and ben: $(grep 'class grid' "$APP_LOG")"
# Each subtraction sits where the addition it undoes is: row the number
# taken away, column the difference (no negative numbers on this board).
expected=$(psql_as teacher "SELECT 'cell subtract ' || bottom || ' ' || (top - bottom) || ': asked to ' || COUNT(DISTINCT child)
    FROM answers WHERE operation = 'subtract' AND verdict <> 'empty' GROUP BY bottom, top - bottom ORDER BY 1")
shown=$(grep -o 'cell .*' "$APP_LOG" | sed -E 's/: [0-9]+\/[0-9]+ known,/:/' | sort -u)
[[ $shown == "$(sort <<< "$expected")" ]] \
    || fail "the class grid shows $(tr '\n' ';' <<< "$shown"); the server has $(tr '\n' ';' <<< "$expected")"
grep -q 'asked to 1' <<< "$shown" || fail "no fact of the grid was asked to a single pupil"
# The class scale's colours at no one, half and all of the class, on the
# grid's tab (the page opens on the table of pupils).
type_keys "$page" alt+c
# colour_pixels SHOT PAGE REGEX: takes SHOT of PAGE and counts its pixels
# of the colours REGEX names.
colour_pixels() {
    screenshot "$1" "$2"
    convert "$1" -format %c histogram:info:- | grep -iE "$3" | awk '{s += $1} END {print s + 0}'
}
shows_colours() { (($(colour_pixels "$@") > 100)); }
# The page's paint on a loaded machine is waited for, not slept over.
scale_colours='#(FFFFCC|41B6C4|253494)'
wait_until 10 shows_colours class.png "$page" "$scale_colours" || true
scale=$(colour_pixels class.png "$page" "$scale_colours")
((scale > 100)) || fail "no cell of the class grid in the scale's colours (see class.png)"

# Ann's own report: the first pupil of the list, chosen from the keyboard.
type_keys "$page" alt+p alt+l Home Return
wait_log 'report of ann shown' 20 || fail "ann's report was not shown"
report_colours='#(F0E442|D55E00|56B4E9|0072B2)'
wait_until 10 shows_colours report.png "$page" "$report_colours" || true
learning=$(colour_pixels report.png "$page" "$report_colours")
((learning > 100)) || fail "the pupil's report shows no fact (see report.png)"

# The export, through its file dialog.
type_keys "$page" alt+e
dialog=$(wait_window "Export the Class as CSV" 10)
type_keys "$dialog" ctrl+a
type_text "$dialog" "$E2E_TMP/class.csv"
type_keys "$dialog" Return
# A completion list that was open took the first Return.
wait_window_gone "$dialog" 3 || type_keys "$dialog" Return
wait_until 10 test -s "$E2E_TMP/class.csv" || fail "the export wrote no class.csv"
for pupil in ann ben; do
    rows=$(grep -c "^$pupil," "$E2E_TMP/class.csv" || true)
    [[ $rows == $(on_server "$pupil") ]] || fail "the export has $rows rows of $pupil, the server $(on_server "$pupil")"
done
# The group chosen: the grid read again, of the group's two pupils.
type_keys "$page" alt+g Down
wait_until 20 test "$(grep -c 'class grid of 2 pupils: ann, ben' "$APP_LOG")" -ge 2 \
    || fail "choosing the group 3A did not read its grid again"
close_by_frame "$page"
close_by_frame "$window"
expect_exit 0 10
pass "ann's $given answers arrived once and in order across the server's absence; ben's $ben too; rights hold;" \
    "the teacher's class holds both; the teacher's grid shows the $(wc -l <<< "$shown") facts both were asked," \
    "and the export their answers"
