#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A school's record on a private PostgreSQL server: the administrator's
# settings name it and chalkpad-records --setup-server sets it up; two pupils
# practise with the real board, each as their own database account; the
# server goes away in the middle of Ann's practice and comes back; every one
# of her answers arrives once, in the order given, and the teacher reads
# both pupils (their answers, their facts, a group, the class's CSV) while
# Ann reads only her own.
#
# PostgreSQL will not run as root: under root the server runs as nobody, in
# a folder of its own outside the test's private one.
E2E_TIMEOUT=240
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

# Ann: a first run of answers reaches the server; then it goes away.
write_options mnuBitmap=False mnuAdd=False mnuSubtract=True
export PGUSER=ann
start_app
board=$(wait_window "My Math Board")
answer_until_scored "$board" 9 >/dev/null
given=$(local_givens | wc -l)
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
pass "ann's $given answers arrived once and in order across the server's absence; ben's $ben too; rights hold; the teacher's class holds both"
