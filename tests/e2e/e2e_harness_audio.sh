#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound harness itself: a tone played into the private server shows up in
# the recording, and a recording with nothing playing is silent. Sound tests of
# the program rely on both.
source "$(dirname "$0")/lib.sh"

start_pulse
sox -q -n -r 44100 -c 1 -b 16 tone.wav synth 0.4 sine 440 vol 0.5

start_recording idle.wav
record_for 0.5
stop_recording
is_silent idle.wav || fail "an idle recording has sound (peak $(peak_level idle.wav))"
length=$(audio_seconds idle.wav)
awk -v l="$length" 'BEGIN { exit !(l > 0.3) }' || fail "idle recording is only ${length}s long"

start_recording played.wav
paplay tone.wav
# paplay returns once the server has played the tone; the recorder is a
# little behind.
record_for 0.3
stop_recording
peak=$(peak_level played.wav)
awk -v p="$peak" 'BEGIN { exit !(p > 0.3 && p < 0.7) }' \
    || fail "a tone at half volume was recorded with peak $peak"
loud=$(loud_seconds played.wav)
awk -v l="$loud" 'BEGIN { exit !(l > 0.3 && l < 0.5) }' \
    || fail "a 0.4 s tone sounded for ${loud}s in the recording"

pass "idle peak $(peak_level idle.wav), tone peak $peak over ${loud}s"
