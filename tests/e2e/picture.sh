# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for end-to-end tests that look at the picture window. Source after
# lib.sh.

# logical_dpi: prints the dots per inch the program converts twips with. Qt
# on X11 takes the Xft.dpi resource when there is one and 96 otherwise; the
# physical size Xvfb reports does not count.
logical_dpi() {
    local dpi
    dpi=$(xprop -root RESOURCE_MANAGER 2>/dev/null | grep -o 'Xft\.dpi:\\t[0-9.]*' | head -n 1) || true
    dpi=${dpi##*\\t}
    echo "${dpi:-96}"
}

# twips_px TWIPS: prints TWIPS in screen pixels, rounded to the nearest.
twips_px() {
    awk -v t="${1:?twips_px TWIPS}" -v dpi="$(logical_dpi)" 'BEGIN { printf "%d\n", t * dpi / 1440 + 0.5 }'
}

# picture_size FILE: prints "WIDTH HEIGHT" of a picture file.
picture_size() { identify -format '%w %h\n' "${1:?picture_size FILE}[0]"; }

# picture_shot FILE ID WIDTH HEIGHT: saves as FILE the drawing of picture
# window ID, the WIDTH x HEIGHT area at the bottom of its client area, below
# the menu bar. The whole window goes to FILE's name with "-window" added.
picture_shot() {
    local file=${1:?picture_shot FILE ID W H} id=${2:?} w=${3:?} h=${4:?} whole _x _y _ww wh
    whole=${file%.*}-window.png
    screenshot "$whole" "$id"
    read -r _x _y _ww wh < <(window_geometry "$id")
    convert "$whole" -crop "${w}x${h}+0+$((wh - h))" +repage "$file" \
        || fail "picture_shot: could not crop $whole"
}

# is_all_white FILE: succeeds when every pixel of FILE is white.
is_all_white() {
    [[ "$(colour_count "${1:?is_all_white FILE}")" == 1 && "$(pixel_colour "$1" 0 0)" == "#FFFFFF" ]]
}

# differing_pixels A B: prints how many pixels of A and B (same size) differ
# at all.
differing_pixels() {
    local out
    out=$(compare -metric AE "${1:?differing_pixels A B}" "${2:?differing_pixels A B}" null: 2>&1) || true
    [[ "$out" =~ ^[0-9]+$ ]] || fail "differing_pixels: compare $1 $2 said: $out"
    echo "$out"
}

# piece_cells SHOT SOURCE N: splits SHOT, a drawing, into the N x N grid of
# pieces the program cuts SOURCE into (pieces of round(width / N) x
# round(height / N) pixels, the last of a row or column taking up whatever
# is left to the picture's edge) and prints one line per piece that is not
# entirely white in SHOT:
#   ROW COL NONWHITE MISMATCH PIXELS
# NONWHITE counts the pixels of the cell that are not white in SHOT, MISMATCH
# those that differ from SOURCE, PIXELS all of the cell's pixels.
piece_cells() {
    local shot=${1:?piece_cells SHOT SOURCE N} source=${2:?} n=${3:?} w h pw ph
    read -r w h < <(picture_size "$source")
    pw=$(( (2 * w + n) / (2 * n) ))   # w / n rounded, as the program cuts
    ph=$(( (2 * h + n) / (2 * n) ))
    local tiles=(-crop "${pw}x${ph}" -format '%X_%Y_%[fx:round(mean*w*h)]_%w_%h\n')
    {
        # White where SHOT is not white.
        convert "$shot" -fill black -opaque white -fill white +opaque black "${tiles[@]}" info: | sed 's/^/N /'
        # White where SHOT and SOURCE differ (compare's status 1 says they do).
        { compare "$shot" "$source[0]" -compose src -highlight-color white -lowlight-color black png:- \
              || [[ $? == 1 ]]; } | convert png:- "${tiles[@]}" info: | sed 's/^/M /'
    } | awk -v pw="$pw" -v ph="$ph" -v n="$n" '
        {
            split($2, t, "_")
            c = int(t[1] / pw); r = int(t[2] / ph)
            if (c >= n) c = n - 1; if (r >= n) r = n - 1
            cell = r " " c
            if ($1 == "N") { nonwhite[cell] += t[3]; total[cell] += t[4] * t[5] }
            else mismatch[cell] += t[3]
        }
        END { for (cell in nonwhite) if (nonwhite[cell] > 0) print cell, nonwhite[cell], mismatch[cell] + 0, total[cell] }' \
    | sort -n -k1,1 -k2,2
}

# reveal_piece BOARD PICTURE [MAX]: answers the board's problem correctly
# with real key presses, as answer_until_scored does (answers 0 … MAX, default
# 18, closing each "Ooops" box with Return), and prints the right answer. It
# knows an answer was right when the picture window's content changes or the
# completion dialog opens, so it needs the Bitmap option on and a picture
# that is not complete; in return it waits for no box that may yet come and
# does not mistake a box that comes late on a busy machine for a right
# answer.
reveal_piece() {
    local board=${1:?reveal_piece BOARD PICTURE [MAX]} picture=${2:?} max=${3:-18} guess before outcome
    before=$(_window_sum "$picture")
    for ((guess = 0; guess <= max; guess++)); do
        # Delete empties the answer first, whatever a previous guess left.
        _quick_keys "$board" Delete $(sed 's/./& /g' <<< "$guess") Return \
            || fail "reveal_piece: could not type $guess on the board"
        outcome=
        wait_until 10 _reveal_outcome "$picture" "$before" \
            || fail "reveal_piece: after answer $guess neither an 'Ooops' box came nor did the picture change"
        if [[ "$outcome" == right ]]; then
            echo "$guess"
            return 0
        fi
        _quick_keys "$outcome" Return || fail "reveal_piece: could not press Return in the 'Ooops' box"
        wait_window_gone "$outcome" 5 || fail "reveal_piece: the 'Ooops' box did not close"
    done
    fail "reveal_piece: no answer from 0 to $max was right"
}

# Sets outcome to the id of an "Ooops" box, or to "right" when the picture
# window no longer has the checksum BEFORE or the completion dialog is open.
_reveal_outcome() {
    local id changed=0
    find_windows 'You Did It ! ' > /dev/null && { outcome=right; return 0; }
    [[ "$(_window_sum "$1")" != "$2" ]] && changed=1
    # Looked for after the checksum, so a box that opened over the picture
    # window meanwhile is not taken for a change of the picture.
    id=$(find_windows 'Ooops' | head -n 1) || true
    [[ -n "$id" ]] && { outcome=$id; return 0; }
    (( changed )) && { outcome=right; return 0; }
    return 1
}

_window_sum() { import -window "${1:?}" rgb:- 2>/dev/null | cksum; }

# _quick_keys ID KEY...: focuses window ID and presses the KEYs in one go,
# without type_keys's settling pauses; for callers that wait for the effect.
_quick_keys() {
    local id=${1:?_quick_keys ID KEY...}; shift
    timeout 5 xdotool windowfocus --sync "$id" key --clearmodifiers --delay 30 "$@" 2>/dev/null
}
