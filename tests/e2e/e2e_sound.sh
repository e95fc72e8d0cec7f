#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound of a right answer, heard on the harness's private PulseAudio
# server: with Sounds on (and the picture reward off, so the board plays the
# piece sound itself) a right answer plays one short piece sound and a wrong
# one plays none; after Options > Sounds is turned off from the keyboard a
# right answer is silent, and the close stores Sounds as off.
#
# A wrong answer also beeps, but the beep is the X server's bell, which a
# bare Xvfb swallows and which this PulseAudio (started without its X11 bell
# module) never plays. The first recording checks that, so the silence
# measured later over wrong and right tries together can only mean that the
# right answer played nothing.
E2E_TIMEOUT=120
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

# piece sounds last 0.25 s, and the player adds a short silent tail. A sound
# that plays is waited for by the player's own report that it has played to
# the end; the silence where no sound may come is listened to for this long
# of the recording's own time.
AFTER_SOUND=1.2
export QT_LOGGING_RULES="chalkpad.sound.debug=true"
sounds_ended() { grep -c 'played to the end' "$APP_LOG" || true; }
more_sounds_ended_than() { (( $(sounds_ended) > $1 )); }

start_pulse
fill_media
# Subtract: every difference is one digit, so the right answer is found in
# at most ten tries.
write_options mnuBitmap=False mnuSounds=True mnuAdd=False mnuSubtract=True
start_app
board=$(wait_window "My Math Board")

start_recording wrong.wav
score_strip "$board" score-start.png
type_text "$board" 99
type_keys "$board" Return
box=$(wait_window 'Ooops' 5)
type_keys "$box" Return
wait_window_gone "$box" 5 || fail "Return did not close the Ooops box"
wait_score_change "$board" score-start.png 5 || fail "the wrong answer was not counted"
record_for "$AFTER_SOUND"
stop_recording
is_silent wrong.wav || fail "a wrong answer made a sound on the PulseAudio server (peak $(peak_level wrong.wav))"

start_recording sounds-on.wav
ended=$(sounds_ended)
right=$(answer_until_scored "$board" 9)
wait_until 20 more_sounds_ended_than "$ended" || fail "the board did not report the sound after $right played"
# The recorder runs a little behind the sink.
record_for 0.3
stop_recording
peak=$(peak_level sounds-on.wav)
awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "no piece sound after the right answer $right (peak $peak)"
loud=$(loud_seconds sounds-on.wav)
# One piece sound, whole: not cut short, not played twice.
awk -v l="$loud" 'BEGIN { exit !(l > 0.15 && l < 0.6) }' \
    || fail "the sound after the right answer lasted ${loud}s, not one piece sound"

# Options > Sounds from the keyboard. With the picture reward off, Pieces is
# greyed out and skipped, so Down goes from Bitmap straight to Sounds.
type_keys "$board" alt+o Down Return

start_recording sounds-off.wav
right_off=$(answer_until_scored "$board" 9)
record_for "$AFTER_SOUND"
stop_recording
is_silent sounds-off.wav || fail "with Sounds off the right answer $right_off made a sound (peak $(peak_level sounds-off.wav))"

close_by_frame "$board"
expect_exit 0 5
grep -qx 'mnuSounds=False' "$SETTINGS_FILE" || fail "the close did not store Sounds as off: $(grep Sounds "$SETTINGS_FILE")"
pass "wrong answer silent; right answer $right played peak $peak over ${loud}s; with Sounds off answer $right_off silent"
