#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The picture window: it opens at the bottom right of the screen, captioned
# with the hidden picture's file name, its drawing exactly the picture's size
# and white; one correct answer, typed with real keys, copies exactly one
# piece of the hidden picture into it, pixel for pixel, and nothing else.
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"
source "$E2E_DIR/picture.sh"

GRID=5   # the default Pieces option

fill_media
start_app
board=$(wait_window "My Math Board")
picture=$(wait_window '10[0-9]\.bmp')
name=$(window_name "$picture")
source_file=$MEDIA_DIR/$name
[[ -f "$source_file" ]] || fail "the caption '$name' names no picture in the media folder"
read -r pw ph < <(picture_size "$source_file")
log "picture window '$name', picture ${pw}x${ph}"

# ---- size and place
read -r x y w h < <(window_geometry "$picture")
read -r sw sh < <(xdpyinfo | awk '/dimensions:/ && !done { split($2, d, "x"); print d[1], d[2]; done = 1 }')
menu=$((h - ph))
(( w == pw )) || fail "the picture window is $w px wide, the picture $pw px"
(( menu >= 10 && menu <= 60 )) \
    || fail "the picture window is $h px high: not the picture's $ph px below a menu bar (that would be $menu px)"
right_gap=$((sw - (x + w)))
bottom_gap=$((sh - (y + h)))
want_right=$(twips_px 100)
want_bottom=$(twips_px 450)
(( right_gap >= want_right - 1 && right_gap <= want_right + 1 )) \
    || fail "the picture window's right edge is $right_gap px from the screen's, expected $want_right (100 twips)"
(( bottom_gap >= want_bottom - 1 && bottom_gap <= want_bottom + 1 )) \
    || fail "the picture window's bottom edge is $bottom_gap px above the screen's, expected $want_bottom (450 twips)"

# ---- the drawing starts white
picture_shot start.png "$picture" "$pw" "$ph"
is_all_white start.png || fail "the picture window's drawing is not white at the start (see start.png)"
convert start-window.png -crop "${w}x${menu}+0+0" +repage menu.png
! is_all_white menu.png || fail "nothing is drawn above the picture, where the menu bar should be (see start-window.png)"

# ---- one correct answer uncovers one piece
answer=$(answer_until_scored "$board")
log "answer $answer was right"
# A repaint may lag behind on a busy machine: look until a piece shows.
_piece_shown() { picture_shot one.png "$picture" "$pw" "$ph" && ! is_all_white one.png; }
wait_until 5 _piece_shown || fail "no piece was uncovered by a correct answer (see one.png)"
cells=$(piece_cells one.png "$source_file" "$GRID")
log "cells not white: ${cells//$'\n'/; }"
[[ $(wc -l <<< "$cells") -eq 1 ]] \
    || fail "after one correct answer more than one piece shows something: ${cells//$'\n'/; }"
read -r row col nonwhite mismatch pixels <<< "$cells"
piece_w=$(( (pw + GRID / 2) / GRID ))
piece_h=$(( (ph + GRID / 2) / GRID ))
(( row < GRID && col < GRID && pixels == piece_w * piece_h )) \
    || fail "what shows is not a whole piece of the ${GRID}x${GRID} grid: cell $row,$col of $pixels px"
(( mismatch == 0 )) \
    || fail "piece $row,$col differs from $name in $mismatch of its $pixels pixels"
# The same, independently of the grid: the window's drawing and the source
# picture agree exactly inside the piece's rectangle.
crop=${piece_w}x${piece_h}+$((col * piece_w))+$((row * piece_h))
convert one.png -crop "$crop" +repage piece_shown.png
convert "$source_file[0]" -crop "$crop" +repage piece_source.png
(( $(differing_pixels piece_shown.png piece_source.png) == 0 )) || fail "piece $crop is not an exact copy"

pass "'$name' ${w}x${h} at $x,$y (gaps $right_gap/$bottom_gap px); answer $answer uncovered piece $row,$col ($crop), an exact copy"
