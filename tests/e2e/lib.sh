# SPDX-License-Identifier: GPL-3.0-or-later
# Shared harness for the end-to-end tests. Source it first thing:
#
#   source "$(dirname "$0")/lib.sh"      # $1 is the program binary
#
# Every test runs in a private world: its own HOME (settings and media go
# there, never to the real user's), its own X server (Xvfb, no window manager)
# and its own PulseAudio server whose only output is a null sink that can be
# recorded. Everything started here is stopped when the script exits, however
# it exits, and a watchdog ends a script that runs longer than E2E_TIMEOUT.
#
# The script runs with `set -Eeuo pipefail`: any failing command ends the test
# as a failure and names the line. Use `if`, `||` or the helpers' return codes
# where a failure is expected.
#
# Useful environment knobs:
#   E2E_TIMEOUT=SECONDS  watchdog for the whole script (default 300; set it
#                        before sourcing; ctest itself stops a test at 600)
#   E2E_KEEP=1           keep the private temp folder after the test
# Screenshots and the program's log of a failed test are copied to
#   $CHALKPAD_BUILD_DIR/e2e-artifacts/<test name>/

set -Eeuo pipefail

E2E_NAME=$(basename "${BASH_SOURCE[1]:-$0}" .sh)
APP=${1:-${APP:-}}
if [[ -z "$APP" || ! -x "$APP" ]]; then
    echo "$E2E_NAME: FAIL: program binary not given or not executable: '${APP}'" >&2
    exit 1
fi
APP=$(cd "$(dirname "$APP")" && pwd)/$(basename "$APP")
CHALKPAD_BUILD_DIR=$(cd "${CHALKPAD_BUILD_DIR:-$(dirname "$APP")}" && pwd)
export CHALKPAD_BUILD_DIR
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_ARTIFACTS=$CHALKPAD_BUILD_DIR/e2e-artifacts/$E2E_NAME
E2E_TIMEOUT=${E2E_TIMEOUT:-300}
rm -rf "$E2E_ARTIFACTS"   # what an earlier run left would mislead

# ---------------------------------------------------------------- private home
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/chalkpad-e2e.XXXXXX")
export HOME=$E2E_TMP/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_DATA_HOME=$HOME/.local/share
export XDG_CACHE_HOME=$HOME/.cache
export XDG_STATE_HOME=$HOME/.local/state
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Relative file names in a test (screenshots, recordings) land here.
cd "$E2E_TMP"
# Where the program keeps its media and its options inside the private home.
MEDIA_DIR=$XDG_DATA_HOME/chalkpad/locker
SETTINGS_FILE=$XDG_CONFIG_HOME/chalkpad.conf

# Nothing from the developer's session may leak in: no real display, no real
# sound server, no session bus, no desktop theme, no Wayland.
unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER PULSE_SINK PULSE_SOURCE PULSE_COOKIE \
      SESSION_MANAGER QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
      QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/no-session-bus
export XAUTHORITY=$HOME/.Xauthority
export QT_QPA_PLATFORM=xcb
export QT_ACCESSIBILITY=0 NO_AT_BRIDGE=1
# English, whatever the developer reads: LANGUAGE would win over LC_ALL.
unset LANGUAGE
export LANG=C.UTF-8 LC_ALL=C.UTF-8

APP_PID=
APP_LOG=$E2E_TMP/app.log
EXIT_STATUS=
XVFB_PID=
PULSE_PID=
REC_PID=
REC_FILE=
E2E_PIDS=()
E2E_FAILED=0

# ------------------------------------------------------------------- reporting
log() { echo "[$E2E_NAME $(date +%T)] $*" >&2; }

# fail MSG: ends the test as a failure, showing MSG and the program's log.
fail() {
    trap - ERR
    E2E_FAILED=1
    echo "$E2E_NAME: FAIL: $*" >&2
    exit 1
}

# pass [MSG]: ends the test as a success.
pass() {
    [[ $# -gt 0 ]] && log "$*"
    exit 0
}

_e2e_on_err() {
    local rc=$? line=${BASH_LINENO[0]} cmd=$BASH_COMMAND
    trap - ERR
    E2E_FAILED=1
    echo "$E2E_NAME: FAIL: line $line: '$cmd' exited with $rc" >&2
    exit "$rc"
}
trap _e2e_on_err ERR

_e2e_kill() { # pid: TERM, then KILL after a grace period; never waits forever
    local pid=$1 i
    [[ -n "$pid" ]] || return 0
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    kill -TERM "$pid" 2>/dev/null || true
    for i in {1..30}; do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

_e2e_cleanup() {
    local rc=$?
    trap - ERR EXIT INT TERM
    set +e
    [[ $rc -ne 0 ]] && E2E_FAILED=1
    if [[ $E2E_FAILED -ne 0 ]]; then
        mkdir -p "$E2E_ARTIFACTS"
        if [[ -n "${DISPLAY:-}" ]]; then
            import -window root "$E2E_ARTIFACTS/at-failure.png" 2>/dev/null
        fi
        cp -f "$E2E_TMP"/*.png "$E2E_ARTIFACTS"/ 2>/dev/null
        [[ -f "$APP_LOG" ]] && cp -f "$APP_LOG" "$E2E_ARTIFACTS"/
        if [[ -s "$APP_LOG" ]]; then
            echo "---- program output (last 40 lines) ----" >&2
            tail -n 40 "$APP_LOG" >&2
            echo "----------------------------------------" >&2
        fi
    fi
    _e2e_kill "$REC_PID"
    _e2e_kill "$APP_PID"
    local pid
    for pid in "${E2E_PIDS[@]}"; do _e2e_kill "$pid"; done
    _e2e_kill "$PULSE_PID"
    _e2e_kill "$XVFB_PID"
    [[ -n "${E2E_WATCHDOG:-}" ]] && { kill "$E2E_WATCHDOG" 2>/dev/null; wait "$E2E_WATCHDOG" 2>/dev/null; }
    if [[ "${E2E_KEEP:-0}" == 1 ]]; then
        echo "$E2E_NAME: kept $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
    if [[ $E2E_FAILED -eq 0 ]]; then
        echo "$E2E_NAME: PASS"
    else
        echo "$E2E_NAME: FAILED (artifacts in $E2E_ARTIFACTS)" >&2
        [[ $rc -eq 0 ]] && rc=1
    fi
    exit "$rc"
}
trap _e2e_cleanup EXIT
trap 'E2E_FAILED=1; echo "$E2E_NAME: FAIL: interrupted or timed out after ${E2E_TIMEOUT}s" >&2; exit 124' INT TERM

# The watchdog ends a script that overruns E2E_TIMEOUT: it signals this shell,
# whose EXIT trap then stops the rest; a shell runs its trap only once its
# foreground command returns, so a moment later it also ends this shell's
# children. If this shell is killed outright (ctest's own timeout), it stops
# every process the harness started and removes the temp folder. It holds
# none of our output open, or ctest would wait for it.
E2E_PIDFILE=$E2E_TMP/pids
: > "$E2E_PIDFILE"
(
    exec </dev/null >/dev/null 2>&1
    set +e
    trap - ERR
    trap 'exit 0' TERM
    end=$((SECONDS + E2E_TIMEOUT))
    while kill -0 $$ 2>/dev/null; do
        if ((SECONDS >= end)); then
            kill -TERM $$
            sleep 3
            pkill -TERM -P $$
            exit 0
        fi
        sleep 0.5 & wait $!
    done
    while read -r pid; do kill -KILL "$pid"; done < "$E2E_PIDFILE"
    rm -rf "$E2E_TMP"
) &
E2E_WATCHDOG=$!

# track_pid PID: has the harness stop PID (a background process the test
# started) when the test ends.
track_pid() {
    E2E_PIDS+=("${1:?track_pid PID}")
    echo "$1" >> "$E2E_PIDFILE"
}

_e2e_deadline() { # seconds (may have a fraction) -> a date +%s%N deadline
    awk -v t="$1" -v now="$(date +%s%N)" 'BEGIN { printf "%.0f\n", now + t * 1e9 }'
}

# wait_until TIMEOUT COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# returns 1 when TIMEOUT seconds (a fraction is fine) pass first.
wait_until() {
    local timeout=$1; shift
    local end_ns
    end_ns=$(_e2e_deadline "$timeout")
    until "$@"; do
        (( $(date +%s%N) < end_ns )) || return 1
        sleep 0.1
    done
}

# ------------------------------------------------------------------- X server

# start_xvfb: starts a private Xvfb (1280x1024x24, no window manager) on a
# free display and exports DISPLAY. Called by start_app when needed.
start_xvfb() {
    [[ -n "$XVFB_PID" ]] && return 0
    local fdfile=$E2E_TMP/xvfb.display
    : > "$fdfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3> "$fdfile" > "$E2E_TMP/xvfb.log" 2>&1 &
    XVFB_PID=$!
    echo "$XVFB_PID" >> "$E2E_PIDFILE"
    local n=
    if wait_until 15 grep -q '^[0-9]' "$fdfile"; then
        n=$(head -n 1 "$fdfile")
    fi
    if [[ -z "$n" ]] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
        cat "$E2E_TMP/xvfb.log" >&2
        fail "Xvfb did not start"
    fi
    export DISPLAY=:$n
    wait_until 10 xdpyinfo >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"
    log "Xvfb on $DISPLAY"
}

# ---------------------------------------------------------------- sound server

_pulse_ready() { pactl info >/dev/null 2>&1; }

# start_pulse: starts a private PulseAudio server (works as root too) whose
# only sink is the null sink "e2e_sink", the default; exports PULSE_SERVER and
# PULSE_RUNTIME_PATH so the program, paplay and parec use only it. Called by
# start_app when needed.
start_pulse() {
    [[ -n "$PULSE_PID" ]] && return 0
    export PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
    export PULSE_STATE_PATH=$XDG_RUNTIME_DIR/pulse-state
    mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$XDG_CONFIG_HOME/pulse"
    chmod 700 "$PULSE_RUNTIME_PATH"
    # Clients must never fall back to spawning (or reaching) another server.
    printf 'autospawn = no\ndefault-server = unix:%s/native\n' "$PULSE_RUNTIME_PATH" \
        > "$XDG_CONFIG_HOME/pulse/client.conf"
    export PULSE_CLIENTCONFIG=$XDG_CONFIG_HOME/pulse/client.conf
    export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
    # -n: no default.pa, so no hardware, no X11 bell, no suspend-on-idle; the
    # null sink keeps running, and its monitor yields silence when idle.
    # As root pulseaudio only warns unless --system is given, which we avoid.
    pulseaudio -n --daemonize=no --system=no --use-pid-file=no \
        --exit-idle-time=-1 --disallow-exit --disable-shm=yes \
        --log-target=stderr --log-level=error \
        -L "module-null-sink sink_name=e2e_sink rate=44100 channels=2" \
        -L "module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
        > "$E2E_TMP/pulse.log" 2>&1 &
    PULSE_PID=$!
    echo "$PULSE_PID" >> "$E2E_PIDFILE"
    if ! wait_until 15 _pulse_ready || ! kill -0 "$PULSE_PID" 2>/dev/null; then
        cat "$E2E_TMP/pulse.log" >&2
        fail "PulseAudio did not start"
    fi
    pactl set-default-sink e2e_sink
    pactl set-sink-volume e2e_sink 100%
    pactl set-sink-mute e2e_sink 0
    log "PulseAudio at $PULSE_SERVER"
}

# start_recording FILE: records everything played on e2e_sink until
# stop_recording, which leaves a 16-bit stereo 44.1 kHz WAV in FILE.
start_recording() {
    local file=${1:?start_recording FILE}
    [[ -z "$REC_PID" ]] || fail "start_recording: a recording is already running"
    start_pulse
    REC_FILE=$file
    parec -d e2e_sink.monitor --raw --format=s16le --rate=44100 --channels=2 \
        --latency-msec=20 > "$file.raw" 2> "$E2E_TMP/parec.log" &
    REC_PID=$!
    echo "$REC_PID" >> "$E2E_PIDFILE"
    # An idle null sink starts feeding a new monitor stream only after a second
    # or so, and drops what it played before; so the recording counts as
    # started once its first samples have arrived.
    wait_until 10 _recording_flowing "$file.raw" \
        || { cat "$E2E_TMP/parec.log" >&2; fail "parec records nothing"; }
}
_recording_flowing() {
    kill -0 "$REC_PID" 2>/dev/null && [[ -s "$1" ]]
}

# record_for SECONDS: waits until the running recording holds SECONDS more of
# sound than it did at the call. That is the server's clock, not the wall
# clock: whatever was played before the call is in the recording then,
# however slow the machine.
record_for() {
    local seconds=${1:?record_for SECONDS} size bytes
    [[ -n "$REC_PID" ]] || fail "record_for: no recording running"
    size=$(stat -c %s "$REC_FILE.raw")
    bytes=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 44100 * 4 }')
    wait_until 30 _recording_holds "$REC_FILE.raw" $((size + bytes)) \
        || fail "record_for: the recording stopped growing"
}
_recording_holds() { (( $(stat -c %s "$1") >= $2 )); }

# stop_recording: ends the recording started by start_recording.
stop_recording() {
    [[ -n "$REC_PID" ]] || fail "stop_recording: no recording running"
    kill -INT "$REC_PID" 2>/dev/null || true
    _e2e_kill "$REC_PID"
    REC_PID=
    sox -q -t raw -r 44100 -e signed-integer -b 16 -c 2 "$REC_FILE.raw" "$REC_FILE" \
        || fail "stop_recording: could not convert the recording"
    rm -f "$REC_FILE.raw"
}

# peak_level FILE: prints the largest absolute sample of FILE, 0 … 1.
peak_level() {
    sox "${1:?peak_level FILE}" -n stat 2>&1 | awk '
        /^Maximum amplitude/ { mx = $3 }
        /^Minimum amplitude/ { mn = -$3 }
        END { if (mx == "" && mn == "") exit 1; p = mx + 0; if (mn + 0 > p) p = mn + 0
              if (p <= 0) p = 0; printf "%.6f\n", p }'
}

# is_silent FILE [THRESHOLD]: succeeds when no sample of FILE reaches
# THRESHOLD (default 0.001, about -60 dBFS).
is_silent() {
    local peak
    peak=$(peak_level "${1:?is_silent FILE}") || fail "is_silent: cannot read $1"
    awk -v p="$peak" -v t="${2:-0.001}" 'BEGIN { exit !(p < t) }'
}

# audio_seconds FILE: prints the length of FILE in seconds.
audio_seconds() { soxi -D "${1:?audio_seconds FILE}"; }

# loud_seconds FILE [THRESHOLD]: prints how long FILE sounds, from the first to
# the last sample above THRESHOLD (default 1%), 0 when silent.
loud_seconds() {
    local file=${1:?loud_seconds FILE} t=${2:-1%}
    is_silent "$file" 0.0001 && { echo 0; return 0; }
    sox "$file" -p silence 1 0 "$t" reverse silence 1 0 "$t" reverse 2>/dev/null \
        | sox -t sox - -n stat 2>&1 | awk '/^Length \(seconds\)/ { print $3; f = 1 } END { if (!f) print 0 }'
}

# _recording_snapshot: the recording so far as a WAV file, while it goes on.
_recording_snapshot() {
    sox -q -t raw -r 44100 -e signed-integer -b 16 -c 2 "$REC_FILE.raw" "$E2E_TMP/snapshot.wav" 2>/dev/null
}

# _sentence_over MIN: the recording so far holds at least MIN seconds of
# sound, and its last 0.8 s are quiet again.
_sentence_over() {
    local snap=$E2E_TMP/snapshot.wav loud total kept
    _recording_snapshot || return 1
    loud=$(loud_seconds "$snap" 2%)
    awk -v l="$loud" -v m="$1" 'BEGIN { exit !(l >= m) }' || return 1
    total=$(audio_seconds "$snap")
    kept=$(sox "$snap" -p reverse silence 1 0 2% reverse 2>/dev/null | sox -t sox - -n stat 2>&1 \
        | awk '/^Length \(seconds\)/ { print $3 }')
    awk -v t="$total" -v k="${kept:-0}" 'BEGIN { exit !(t - k >= 0.8) }'
}

# wait_for_sentence TIMEOUT [MIN]: waits until the running recording has
# heard something said, at least MIN (0.5) seconds of it, and its end; a
# loaded machine's speech service may take seconds to begin.
wait_for_sentence() {
    wait_until "${1:?wait_for_sentence TIMEOUT}" _sentence_over "${2:-0.5}"
}

# ---------------------------------------------------------------- the program

# fill_media: fills MEDIA_DIR with the sample media, as scripts/run.sh does.
fill_media() {
    local tool=$CHALKPAD_BUILD_DIR/tools/chalkpad-media
    [[ -x "$tool" ]] || fail "fill_media: $tool is not built"
    "$tool" >> "$E2E_TMP/media.log" 2>&1 || { cat "$E2E_TMP/media.log" >&2; fail "fill_media: chalkpad-media failed"; }
}

# start_app [ARGS...]: starts the program in the background in the private
# world (starting Xvfb and PulseAudio first if needed); sets APP_PID. Its
# output goes to APP_LOG.
start_app() {
    [[ -z "$APP_PID" ]] || ! kill -0 "$APP_PID" 2>/dev/null || fail "start_app: the program is already running"
    start_xvfb
    start_pulse
    echo "==== start $(date +%T) $APP $*" >> "$APP_LOG"
    "$APP" "$@" >> "$APP_LOG" 2>&1 < /dev/null &
    APP_PID=$!
    echo "$APP_PID" >> "$E2E_PIDFILE"
    EXIT_STATUS=
    log "started $(basename "$APP") (pid $APP_PID)"
}

# wait_log REGEX [TIMEOUT]: waits (default 5 s) until a line of the program's
# output matches the extended REGEX; returns 1 on timeout.
wait_log() {
    wait_until "${2:-5}" grep -Eq -- "${1:?wait_log REGEX [TIMEOUT]}" "$APP_LOG"
}

# app_running: succeeds while the program started by start_app runs.
app_running() { [[ -n "$APP_PID" ]] && kill -0 "$APP_PID" 2>/dev/null; }

# wait_exit PID TIMEOUT: waits up to TIMEOUT seconds for PID (a child of this
# shell, such as APP_PID) to end. Sets EXIT_STATUS and returns it; on timeout
# EXIT_STATUS is "timeout" and the return code 124. Use it as
#   wait_exit "$APP_PID" 5 || true; [[ $EXIT_STATUS == 0 ]] || fail ...
wait_exit() {
    local pid=${1:?wait_exit PID TIMEOUT} timeout=${2:?wait_exit PID TIMEOUT}
    if ! wait_until "$timeout" _e2e_not_running "$pid"; then
        EXIT_STATUS=timeout
        return 124
    fi
    local rc=0
    wait "$pid" 2>/dev/null || rc=$?
    EXIT_STATUS=$rc
    [[ "$pid" == "$APP_PID" ]] && APP_PID=
    return "$rc"
}
_e2e_not_running() { ! kill -0 "$1" 2>/dev/null; }

# expect_exit STATUS [TIMEOUT]: fails unless the program ends with STATUS
# within TIMEOUT seconds (default 5).
expect_exit() {
    local want=${1:?expect_exit STATUS [TIMEOUT]} timeout=${2:-5}
    [[ -n "$APP_PID" ]] || fail "expect_exit: no program running"
    wait_exit "$APP_PID" "$timeout" || true
    [[ "$EXIT_STATUS" == timeout ]] && fail "the program did not end within ${timeout}s"
    [[ "$EXIT_STATUS" == "$want" ]] || fail "the program ended with status $EXIT_STATUS, expected $want"
}

# ------------------------------------------------------------------- windows
# Window ids are decimal, as xdotool prints them. NAME arguments are extended
# regular expressions matched against the whole title (anchored for you),
# ignoring case: escape dots and brackets for an exact match ('103\.bmp').

# find_windows NAME: prints the ids of the visible windows titled NAME, one
# per line; succeeds only if there is at least one.
find_windows() {
    local out
    out=$(xdotool search --onlyvisible --name "^(${1:?find_windows NAME})\$" 2>/dev/null) || return 1
    [[ -n "$out" ]] && echo "$out"
}

# wait_window NAME [TIMEOUT]: waits (default 20 s) for a visible window
# titled NAME and prints its id. Fails the test early if the program ends.
# Call it as  w=$(wait_window NAME)  (not with `local`, which hides a failure).
wait_window() {
    local name=${1:?wait_window NAME [TIMEOUT]} timeout=${2:-20} id= end_ns
    end_ns=$(_e2e_deadline "$timeout")
    while :; do
        id=$(find_windows "$name" | head -n 1) || true
        [[ -n "$id" ]] && break
        if [[ -n "$APP_PID" ]] && ! kill -0 "$APP_PID" 2>/dev/null; then
            fail "the program ended before a window '$1' appeared"
        fi
        (( $(date +%s%N) < end_ns )) || fail "no window '$1' within ${timeout}s"
        sleep 0.1
    done
    # Let the first paint land before anyone looks at it.
    sleep 0.3
    echo "$id"
}

# wait_window_gone ID [TIMEOUT]: waits (default 10 s) until window ID is no
# longer visible; returns 1 on timeout.
wait_window_gone() {
    wait_until "${2:-10}" _e2e_window_gone "${1:?wait_window_gone ID [TIMEOUT]}"
}
_e2e_window_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# window_name ID: prints the title of window ID.
window_name() { xdotool getwindowname "${1:?window_name ID}"; }

# window_geometry ID: prints "X Y WIDTH HEIGHT" of window ID (its client
# area; with no window manager there is no frame).
window_geometry() {
    local X= Y= WIDTH= HEIGHT= SCREEN= WINDOW=
    eval "$(xdotool getwindowgeometry --shell "${1:?window_geometry ID}")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# focused_window: prints the id of the window that has the keyboard focus.
focused_window() { xdotool getwindowfocus 2>/dev/null; }

# focus_window ID: gives window ID the keyboard focus and waits until it has
# it. Under Xvfb without a window manager nothing else does this for us: a
# new window is focused only if the program activates it itself, and closing
# a message box leaves the focus nowhere.
focus_window() {
    local id=${1:?focus_window ID}
    timeout 5 xdotool windowfocus --sync "$id" 2>/dev/null \
        || fail "focus_window: could not focus window $id"
    # Qt turns the X focus into window activation on its next event round.
    sleep 0.15
}

# type_keys ID KEY...: focuses window ID, then presses each KEY as real key
# events (XTEST), e.g. type_keys "$w" 1 2 Return KP_Add minus BackSpace.
# Key names are X keysyms (see xdotool key).
type_keys() {
    local id=${1:?type_keys ID KEY...}; shift
    focus_window "$id"
    xdotool key --clearmodifiers --delay 40 "$@" 2>/dev/null || fail "type_keys: xdotool key $* failed"
    sleep 0.2
}

# type_text ID TEXT: focuses window ID and types TEXT as real key events.
type_text() {
    local id=${1:?type_text ID TEXT}
    focus_window "$id"
    xdotool type --clearmodifiers --delay 40 "${2?type_text ID TEXT}" 2>/dev/null || fail "type_text failed"
    sleep 0.2
}

# click ID X Y [BUTTON]: clicks at X,Y inside window ID (default button 1).
# A click also activates the window under bare Xvfb.
click() {
    local id=${1:?click ID X Y [BUTTON]} x=${2:?click ID X Y} y=${3:?click ID X Y}
    xdotool mousemove --sync --window "$id" "$x" "$y" click "${4:-1}" 2>/dev/null \
        || fail "click: could not click window $id at $x,$y"
    sleep 0.2
}

# close_by_frame ID: asks window ID to close as a window manager's close
# button does (WM_DELETE_WINDOW), so the program's own close handling runs.
close_by_frame() {
    local id=${1:?close_by_frame ID} helper=$CHALKPAD_BUILD_DIR/tests/e2e/x11close
    [[ -x "$helper" ]] || fail "close_by_frame: helper $helper is not built"
    "$helper" "$id" || fail "close_by_frame: could not ask window $id to close"
}

# ---------------------------------------------------------------- pictures

# screenshot FILE [ID]: saves the whole screen, or window ID only, as FILE
# (PNG by its extension). A copy goes to the artifacts if the test fails.
screenshot() {
    local file=${1:?screenshot FILE [ID]}
    import -window "${2:-root}" "$file" 2>/dev/null || fail "screenshot of ${2:-root} failed"
    if [[ "$(cd "$(dirname "$file")" && pwd)" != "$E2E_TMP" ]]; then
        cp -f "$file" "$E2E_TMP"/ 2>/dev/null || true
    fi
}

# colour_count FILE: prints how many distinct colours FILE has.
colour_count() { convert "${1:?colour_count FILE}" -format '%k' info:; }

# pixel_colour FILE X Y: prints the colour at X,Y of FILE as #RRGGBB.
pixel_colour() {
    convert "${1:?pixel_colour FILE X Y}" -crop "1x1+${2:?}+${3:?}" +repage -depth 8 \
        -format '#%[hex:u.p{0,0}]' info: | cut -c1-7
}
