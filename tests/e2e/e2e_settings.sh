#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Options chosen in the real menus with real keys are stored when the board is
# closed from its frame and come back at the next start; a store that cannot
# be written does not hold up the close.
#
# The menus are worked from the keyboard: Alt+M / Alt+O open a menu with its
# first item lit, Down and Right move (separators and greyed items are
# skipped), Return chooses. A whole walk goes in one burst of keys: Qt hands
# the keys that follow the Alt key to the menu it opened.
E2E_TIMEOUT=120
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

# marks BOARD PREFIX: saves the parts of the board that show Multiply and
# Negatives as PREFIX-sign.png (the sign left of the numbers: a drawn "+" for
# Add, an "X" for Multiply) and PREFIX-minus.png (the "-" key above the keypad,
# there only with Negatives). Places are on the chalkboard, which lies under
# the menu bar and is 239 pixels high (3588 twips at 96 dpi).
marks() {
    local h top
    read -r _ _ _ h < <(window_geometry "$1")
    top=$((h - 239))
    import -window "$1" -crop "40x40+12+$((top + 89))" +repage "$2-sign.png" 2>/dev/null \
        || fail "could not capture the sign"
    import -window "$1" -crop "41x23+247+$((top + 13))" +repage "$2-minus.png" 2>/dev/null \
        || fail "could not capture the - key"
}

# green_percent FILE: how much of FILE is the chalkboard's green.
green_percent() {
    convert "$1" -fill black +opaque '#004000' -fill white -opaque '#004000' -format '%[fx:int(100*mean)]' info:
}

# startup_options: prints the [Startup] group of the settings file as sorted
# KEY=VALUE lines.
startup_options() {
    awk '/^\[/ { inside = ($0 == "[Startup]"); next } inside && NF' "$SETTINGS_FILE" | sort
}

fill_media

# A first run, with no stored options: Add, no Negatives, 5 x 5.
[[ ! -e "$SETTINGS_FILE" ]] || fail "a settings file is there before the first run"
start_app
board=$(wait_window "My Math Board")
wait_window '10[0-9]\.bmp' >/dev/null
marks "$board" first
(( $(green_percent first-minus.png) >= 95 )) || fail "a - key shows with Negatives off"

type_keys "$board" alt+m Return                    # Math > Negatives
type_keys "$board" alt+m Down Down Down Return     # Math > Multiply (Add, Subtract, Multiply)
type_keys "$board" alt+o Down Right Down Down Down Down Down Return  # Options > Pieces > 64 (8 X 8)
# The board's repaint is waited for; the checks below then say what is wrong.
chosen_shown() {
    marks "$board" chosen
    ! same_picture first-sign.png chosen-sign.png && (($(green_percent chosen-minus.png) <= 20))
}
wait_until 5 chosen_shown || true
same_picture first-sign.png chosen-sign.png && fail "the sign did not change after Math > Multiply"
(( $(green_percent chosen-minus.png) <= 20 )) || fail "no - key after Math > Negatives"

close_by_frame "$board"
expect_exit 0 5
[[ -f "$SETTINGS_FILE" ]] || fail "closing the board stored no options"
startup_options > stored.txt
expected="mnu10by10=False
mnu3by3=False
mnu4by4=False
mnu5by5=False
mnu6by6=False
mnu7by7=False
mnu8by8=True
mnu9by9=False
mnuAdd=False
mnuBitmap=True
mnuDivide=False
mnuMultiply=True
mnuNegNums=True
mnuShowScore=True
mnuSounds=True
mnuSubtract=False"
[[ "$(cat stored.txt)" == "$expected" ]] \
    || fail "stored options differ from the menus' choices:$(diff <(echo "$expected") stored.txt | sed 's/^/\n  /' || true)"
cp "$SETTINGS_FILE" first-close.conf

# The second run comes up as the first one was left. The file is written
# from the menus' check marks at every close, so closing without a change
# gives back the same file only if the menus came up with the stored values.
start_app
board=$(wait_window "My Math Board")
wait_window '10[0-9]\.bmp' >/dev/null
marks "$board" again
same_picture chosen-sign.png again-sign.png || fail "the second run does not show the Multiply sign"
(( $(green_percent again-minus.png) <= 20 )) || fail "the second run shows no - key"
close_by_frame "$board"
expect_exit 0 5
cmp -s first-close.conf "$SETTINGS_FILE" \
    || fail "a run without changes stored other options:$(diff first-close.conf "$SETTINGS_FILE" | sed 's/^/\n  /' || true)"

# Stores that cannot be written (chmod means nothing to root): the folder
# the file belongs in is a plain file, a folder stands where the file
# belongs, or a FIFO does (which once kept the board from ever showing).
# Either way the board comes up with the defaults, closes at once with status
# 0, and leaves what stood there alone. The sound server's client
# settings live in the same folder, so they move out first.
cp "$PULSE_CLIENTCONFIG" "$E2E_TMP/pulse-client.conf"
export PULSE_CLIENTCONFIG=$E2E_TMP/pulse-client.conf
closes=()
for blocker in folder-is-a-file file-is-a-folder file-is-a-fifo; do
    rm -rf "$XDG_CONFIG_HOME"
    case $blocker in
        folder-is-a-file) echo "not a folder" > "$XDG_CONFIG_HOME" ;;
        file-is-a-folder) mkdir -p "$SETTINGS_FILE" ;;
        file-is-a-fifo) mkdir -p "$XDG_CONFIG_HOME" && mkfifo "$SETTINGS_FILE" ;;
    esac
    start_app
    board=$(wait_window "My Math Board")
    wait_window '10[0-9]\.bmp' >/dev/null
    marks "$board" "$blocker"
    same_picture first-sign.png "$blocker-sign.png" || fail "$blocker: the board does not start with Add"
    (( $(green_percent "$blocker-minus.png") >= 95 )) || fail "$blocker: the board starts with Negatives on"
    close_by_frame "$board"
    started=$(date +%s%N)
    expect_exit 0 3
    closes+=("$blocker $(( ($(date +%s%N) - started) / 1000000 )) ms")
    case $blocker in
        folder-is-a-file) [[ -f "$XDG_CONFIG_HOME" && "$(cat "$XDG_CONFIG_HOME")" == "not a folder" ]] ;;
        file-is-a-folder) [[ -d "$SETTINGS_FILE" && -z "$(ls -A "$SETTINGS_FILE")" ]] ;;
        file-is-a-fifo) [[ -p "$SETTINGS_FILE" ]] ;;
    esac || fail "$blocker: the program changed what stood in the store's way"
done

pass "options stored and restored; closes with an unwritable store: ${closes[*]}"
