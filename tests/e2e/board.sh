# Helpers for end-to-end tests that use the board. Source after lib.sh.

# answer_correctly BOARD [MAX]: types answers 0, 1, 2 ... (up to MAX, default
# 18, the largest sum of an addition problem) with real key presses until one
# is taken without an "Ooops" box; each "Ooops" box is closed with Return.
# Prints the answer that was right. Needs the Add operation.
answer_correctly() {
    local board=${1:?answer_correctly BOARD [MAX]} max=${2:-18} guess box
    for ((guess = 0; guess <= max; guess++)); do
        # Digits and Return in one go: one focus and one pause, not two.
        type_keys "$board" $(sed 's/./& /g' <<< "$guess") Return
        box=$(_board_wait_box 1.5) || { echo "$guess"; return 0; }
        type_keys "$box" Return
        wait_window_gone "$box" 3 || fail "answer_correctly: the Ooops box did not close"
    done
    fail "answer_correctly: no answer from 0 to $max was right"
}

# _board_wait_box TIMEOUT: prints the id of an "Ooops" box that appears
# within TIMEOUT seconds; returns 1 if none does.
_board_wait_box() {
    local end_ns id
    end_ns=$(( $(date +%s%N) + ${1%.*} * 1000000000 + 10#$(printf '%s' "${1#*.}0" | cut -c1) * 100000000 ))
    while (( $(date +%s%N) < end_ns )); do
        id=$(find_windows 'Ooops' | head -n 1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}

# write_options KEY=True|False ...: writes the stored options the next start
# reads (the store's [Startup] group); keys not named keep their defaults.
write_options() {
    mkdir -p "$(dirname "$SETTINGS_FILE")"
    { echo "[Startup]"; printf '%s\n' "$@"; } > "$SETTINGS_FILE"
}
