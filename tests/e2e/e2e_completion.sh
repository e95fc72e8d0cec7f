#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole picture, answered with real keys on a 3 x 3 grid: the ninth correct
# answer, and not the eighth, completes the picture, which then stands in the
# picture window exactly as its file is, and opens "You Did It ! ". Return
# presses its default, Restart: the dialog goes, the next picture comes, the
# drawing is white again. A second picture is completed and "Exit Program"
# clicked: the program ends with status 0 and has stored its options.
E2E_TIMEOUT=${E2E_TIMEOUT:-480}   # two pictures of nine answers each
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"
source "$E2E_DIR/picture.sh"

GRID=3
DIALOG='You Did It ! '   # the blank after "!" is part of the caption
# Subtraction keeps every answer within 0 … 9, half the guesses of addition.
write_options mnu3by3=True mnu5by5=False mnuSounds=False mnuAdd=False mnuSubtract=True
fill_media
start_app
board=$(wait_window "My Math Board")
picture=$(wait_window '10[0-9]\.bmp')

# answer_pieces COUNT: COUNT correct answers, each typed with real keys.
answer_pieces() {
    local i
    for ((i = 1; i <= $1; i++)); do
        reveal_piece "$board" "$picture" 9 > /dev/null
    done
}

# complete_picture: answers until the picture is complete and checks on the
# way; leaves the dialog's id in $dialog and the picture's name in $name.
complete_picture() {
    name=$(window_name "$picture")
    source_file=$MEDIA_DIR/$name
    [[ -f "$source_file" ]] || fail "the caption '$name' names no picture in the media folder"
    read -r pw ph < <(picture_size "$source_file")
    local started=$SECONDS cells count

    answer_pieces $((GRID * GRID - 1))
    # Eight different pieces, each an exact copy of its part of the picture.
    picture_shot eight.png "$picture" "$pw" "$ph"
    cells=$(piece_cells eight.png "$source_file" "$GRID")
    count=$(grep -c . <<< "$cells" || true)
    (( count == GRID * GRID - 1 )) \
        || fail "after $((GRID * GRID - 1)) correct answers $count pieces of '$name' show: ${cells//$'\n'/; }"
    awk '$4 != 0 { bad = 1 } END { exit bad }' <<< "$cells" \
        || fail "a piece of '$name' is not an exact copy: ${cells//$'\n'/; }"
    # By now a dialog opened by the last answer would long be on screen.
    if wait_until 1 find_windows "$DIALOG" > /dev/null; then
        fail "'$DIALOG' opened before the last piece of '$name'"
    fi

    answer_pieces 1
    dialog=$(wait_window "$DIALOG" 10)
    log "'$name' completed in $((SECONDS - started))s"
    # The whole picture, exactly, while the dialog is still open.
    picture_shot whole.png "$picture" "$pw" "$ph"
    local diff
    diff=$(differing_pixels whole.png "$source_file")
    (( diff == 0 )) || fail "the completed picture differs from '$name' in $diff pixels (see whole.png)"
}

# ---- first picture: Return presses Restart
complete_picture
first=$name
type_keys "$dialog" Return
wait_window_gone "$dialog" 5 || fail "Return did not close '$DIALOG'"
_next_picture() {
    name=$(window_name "$picture") && [[ "$name" != "$first" && "$name" =~ ^10[0-9]\.bmp$ ]]
}
wait_until 5 _next_picture || fail "after Restart the picture window is still captioned '$(window_name "$picture")'"
_white_again() { picture_shot restarted.png "$picture" "$pw" "$ph" && is_all_white restarted.png; }
wait_until 5 _white_again || fail "after Restart the drawing of '$name' is not white (see restarted.png)"
app_running || fail "the program ended on Restart"
log "Restart: '$first' -> '$name', white"

# ---- second picture: Exit Program, clicked
complete_picture
# "Exit Program": 1452 x 492 twips at 360, 1320 in the dialog; click its middle.
click "$dialog" "$(twips_px $((360 + 726)))" "$(twips_px $((1320 + 246)))"
expect_exit 0 10
[[ -f "$SETTINGS_FILE" ]] || fail "no options file after Exit Program"
# Only the five options written above were there; the program writes them all.
for kv in mnu3by3=True mnu5by5=False mnuSounds=False mnuSubtract=True mnuAdd=False mnuBitmap=True; do
    grep -qx "$kv" "$SETTINGS_FILE" || fail "after Exit Program the options file lacks $kv: $(tr '\n' ' ' < "$SETTINGS_FILE")"
done
pass "completed '$first' (Return = Restart, next '$name' white) and '$name' (Exit Program: status 0, options stored)"
