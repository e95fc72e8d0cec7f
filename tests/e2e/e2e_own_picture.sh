#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A family's own picture, end to end: chalkpad-media --picture puts a large
# JPEG into slot 100 (fitted to 1024 x 512, as a bitmap) with its text; the
# board, brought to that picture, uncovers a piece of it, pixel for pixel.
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"
source "$E2E_DIR/picture.sh"

GRID=5   # the default Pieces option
TOOL=$CHALKPAD_BUILD_DIR/tools/chalkpad-media
[[ -x "$TOOL" ]] || fail "$TOOL is not built"

fill_media

# ---- the family's photo: 2400 x 1200, four flat quarters
convert -size 1200x600 xc:'#d02020' xc:'#20a040' +append \
        \( -size 1200x600 xc:'#2050d0' xc:'#f0c020' +append \) -append -quality 92 photo.jpg
printf 'Rex, our dog\nHe likes the park.\n' > rex.txt
"$TOOL" --picture 0 photo.jpg --text rex.txt > tool.log 2>&1 || { cat tool.log >&2; fail "chalkpad-media --picture failed"; }
log "$(tr '\n' ' ' < tool.log)"
bmp=$MEDIA_DIR/100.bmp
read -r bw bh < <(picture_size "$bmp")
(( bw == 1024 && bh == 512 )) || fail "100.bmp is ${bw}x${bh}, expected the photo fitted to 1024x512"
bits=$(od -An -tu2 -j28 -N2 "$bmp" | tr -d ' ')
[[ "$bits" == 24 ]] || fail "100.bmp has $bits bits a pixel, not 24"
# near A B: succeeds when colours A and B (#RRGGBB) differ by at most 6 in
# each channel; JPEG keeps flat colours that close.
near() {
    local a=${1#\#} b=${2#\#} i d
    for i in 0 2 4; do
        d=$(( 16#${a:i:2} - 16#${b:i:2} ))
        (( d >= -6 && d <= 6 )) || return 1
    done
}
for spot in "100 100 #D02020" "900 100 #20A040" "100 400 #2050D0" "900 400 #F0C020"; do
    read -r x y want <<< "$spot"
    got=$(pixel_colour "$bmp" "$x" "$y")
    near "$got" "$want" || fail "100.bmp at $x,$y is $got, expected about $want: the photo is not upright or not there"
done
[[ "$(cat "$MEDIA_DIR/100.txt")" == "$(cat rex.txt)" ]] || fail "100.txt is not the text given"

# ---- the board, brought round to picture 100
start_app
board=$(wait_window "My Math Board")
picture=$(wait_window '10[0-9]\.bmp')
_caption_is() { [[ "$(window_name "$picture")" == "$1" ]]; }
for ((i = 0; i < 10; i++)); do
    name=$(window_name "$picture")
    [[ "$name" == 100.bmp ]] && break
    type_keys "$picture" alt+r   # the picture window's Restart
    wait_until 5 eval '! _caption_is "$name"' || fail "Restart did not bring the next picture after '$name'"
done
[[ "$(window_name "$picture")" == 100.bmp ]] || fail "picture 100 did not come in ten Restarts"
# The window takes the new picture's size a moment after its caption.
_width_is() { read -r _ _ w _ < <(window_geometry "$1"); ((w == $2)); }
wait_until 5 _width_is "$picture" "$bw" || true
read -r x y w h < <(window_geometry "$picture")
(( w == bw )) || fail "the picture window is $w px wide, the family's picture $bw px"
picture_shot start.png "$picture" "$bw" "$bh"
is_all_white start.png || fail "the drawing of picture 100 is not white at the start (see start.png)"

# ---- one correct answer uncovers a piece of the family's picture
answer=$(answer_until_scored "$board")
_piece_shown() { picture_shot one.png "$picture" "$bw" "$bh" && ! is_all_white one.png; }
wait_until 5 _piece_shown || fail "no piece was uncovered by a correct answer (see one.png)"
cells=$(piece_cells one.png "$bmp" "$GRID")
[[ $(wc -l <<< "$cells") -eq 1 ]] || fail "after one correct answer more than one piece shows something: ${cells//$'\n'/; }"
read -r row col nonwhite mismatch pixels <<< "$cells"
(( mismatch == 0 )) || fail "piece $row,$col differs from 100.bmp in $mismatch of its $pixels pixels"
(( nonwhite > pixels / 2 )) || fail "piece $row,$col of the family's picture is mostly white ($nonwhite of $pixels px)"

pass "100.bmp ${bw}x${bh} from a 2400x1200 JPEG; answer $answer uncovered piece $row,$col, an exact copy"
