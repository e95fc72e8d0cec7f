#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# View > Read Aloud heard on the harness's private PulseAudio server, spoken
# by a private speech-dispatcher with espeak-ng: with Read Aloud stored on,
# the board's first problem is spoken (sound over the noise for at least
# half a second), and F5 says it again, the delay from the key to the first
# sound printed, and a second F5 cuts the first sentence short; with Read
# Aloud off, neither the start nor F5 makes a sound.
# The keys work while it speaks: an answer typed during the speech is judged.
E2E_TIMEOUT=300
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

command -v speech-dispatcher >/dev/null || fail "speech-dispatcher is not installed (scripts/setup.sh)"
compgen -G '/usr/lib/speech-dispatcher-modules/sd_espeak-ng' >/dev/null \
    || compgen -G '/usr/lib/*/speech-dispatcher-modules/sd_espeak-ng' >/dev/null \
    || fail "speech-dispatcher's espeak-ng module is not installed (scripts/setup.sh)"

# A speech-dispatcher of this test's own, on its own socket, playing on the
# private PulseAudio server (it inherits PULSE_SERVER); the program finds it
# by SPEECHD_ADDRESS and never spawns one of its own.
SPEECHD_SOCKET=$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
start_speech() {
    start_pulse
    mkdir -p "$(dirname "$SPEECHD_SOCKET")" "$E2E_TMP/speechd-log" "$XDG_CONFIG_HOME/speech-dispatcher"
    # Only espeak-ng, and through PulseAudio.
    sed -e 's/^#\? *AddModule "espeak-ng" .*/AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"/' \
        -e 's/^#\? *DefaultModule .*/DefaultModule espeak-ng/' \
        -e 's/^#\? *AudioOutputMethod .*/AudioOutputMethod "pulse"/' \
        /etc/speech-dispatcher/speechd.conf > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    cp -r /etc/speech-dispatcher/modules /etc/speech-dispatcher/clients "$XDG_CONFIG_HOME/speech-dispatcher/"
    speech-dispatcher -s -t 0 -l 3 -C "$XDG_CONFIG_HOME/speech-dispatcher" -S "$SPEECHD_SOCKET" \
        -P "$E2E_TMP/speechd.pid" -L "$E2E_TMP/speechd-log" > "$E2E_TMP/speechd.out" 2>&1 &
    track_pid $!
    wait_until 15 test -S "$SPEECHD_SOCKET" || { cat "$E2E_TMP/speechd.out" >&2; fail "speech-dispatcher did not start"; }
    export SPEECHD_ADDRESS=unix_socket:$SPEECHD_SOCKET
    log "speech-dispatcher at $SPEECHD_SOCKET"
}

# read_aloud_options True|False: the options of both runs; Subtract keeps the
# answers to one digit, and without the picture and the sounds only speech
# is heard.
read_aloud_options() {
    write_options mnuBitmap=False mnuSounds=False mnuAdd=False mnuSubtract=True
    printf '[View]\nReadAloud=%s\n' "$1" >> "$SETTINGS_FILE"
}

# first_sound_offset FILE: seconds from the start of FILE to its first sample
# over 2 %.
first_sound_offset() {
    local total rest
    total=$(audio_seconds "$1")
    rest=$(sox "$1" -p silence 1 0 2% 2>/dev/null | sox -t sox - -n stat 2>&1 | awk '/^Length \(seconds\)/ { print $3 }')
    awk -v t="$total" -v r="${rest:-0}" 'BEGIN { printf "%.3f\n", t - r }'
}

start_speech
fill_media

# ---- Read Aloud on
read_aloud_options True
start_recording start-on.wav
start_app
board=$(wait_window "My Math Board")
wait_for_sentence 60 || log "no sentence heard within 60 s"
stop_recording
loud=$(loud_seconds start-on.wav 2%)
awk -v l="$loud" 'BEGIN { exit !(l >= 0.5) }' \
    || fail "the first problem was not spoken: ${loud}s of sound (peak $(peak_level start-on.wav)); $(tail -n 5 "$APP_LOG")"

# F5 says it again; the delay from the key to the first sound. The
# recording's first samples came in at rec_ns.
start_recording again.wav
rec_ns=$(date +%s%N)
sleep 0.5
press_ns=$(date +%s%N)
_board_press "$board" F5
wait_for_sentence 30 || log "no sentence heard within 30 s of F5"
stop_recording
again=$(loud_seconds again.wav 2%)
awk -v l="$again" 'BEGIN { exit !(l >= 0.5) }' || fail "F5 did not say the problem again (${again}s of sound)"
offset=$(first_sound_offset again.wav)
delay_ms=$(awk -v o="$offset" -v r="$rec_ns" -v p="$press_ns" 'BEGIN { printf "%d\n", (o - (p - r) / 1e9) * 1000 }')
log "from F5 to the first sound: ${delay_ms} ms (recording offset ${offset}s)"

# A new sentence cuts the one being said short: F5 twice, 0.3 s apart,
# sounds for about 0.3 s more than one sentence, not for two whole ones.
start_recording twice.wav
_board_press "$board" F5
sleep 0.3
_board_press "$board" F5
wait_for_sentence 30 || log "no sentence heard within 30 s of F5 twice"
stop_recording
twice=$(loud_seconds twice.wav 2%)
awk -v t="$twice" -v a="$again" 'BEGIN { exit !(t >= a && t < a + 0.3 + 0.4) }' \
    || fail "F5 twice sounded for ${twice}s where one sentence takes ${again}s: the first was not cut short"

# The keys work while it speaks: F5, then straight away an answer, judged
# before the sentence could have ended.
_board_press "$board" F5
right=$(answer_until_scored "$board" 9)

close_by_frame "$board"
expect_exit 0 5

# ---- Read Aloud off: silence at the start and on F5.
read_aloud_options False
start_recording start-off.wav
start_app
board=$(wait_window "My Math Board")
# Silence can only be listened for over a while: two seconds after the
# window and two after F5.
sleep 2
_board_press "$board" F5
sleep 2
stop_recording
is_silent start-off.wav 0.01 || fail "with Read Aloud off the board made a sound (peak $(peak_level start-off.wav))"
close_by_frame "$board"
expect_exit 0 5
pass "first problem spoken for ${loud}s, again on F5 for ${again}s, ${delay_ms} ms from F5 to the sound; F5 twice ${twice}s; answer $right judged while speaking; silent with Read Aloud off"
