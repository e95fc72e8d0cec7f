#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as installed (a staging install with the prefix /usr), started
# by a user whose media folder does not exist: it finds the pack installed
# beside it, shows the board and a picture of that pack, and no message box.
# Then with the user's own 100.bmp in the media folder: when 100.bmp comes up,
# it is the user's picture that is shown and uncovered, not the shipped one.
# The parents' window of that new user shows the installed samples too.
E2E_TIMEOUT=240
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"
source "$E2E_DIR/picture.sh"

STAGE=$E2E_TMP/stage
DESTDIR=$STAGE cmake --install "$CHALKPAD_BUILD_DIR" --prefix /usr > "$E2E_TMP/install.log" 2>&1 \
    || { cat "$E2E_TMP/install.log" >&2; fail "cmake --install failed"; }
APP=$STAGE/usr/bin/chalkpad
PACK=$STAGE/usr/share/chalkpad/locker
# No system data folder may lend a pack (an installed chalkpad package, say):
# the staged program must find its own.
export XDG_DATA_DIRS=$E2E_TMP/no-system-data

# only_windows BOARD PICTURE: fails when any visible window with a title
# other than the board and the picture window is open (a message box, a
# dialog).
only_windows() {
    local id title others=()
    while read -r id; do
        [[ $id == "$1" || $id == "$2" ]] && continue
        title=$(window_name "$id")
        [[ -n $title ]] && others+=("'$title'")
    done < <(xdotool search --onlyvisible --name '.*' 2>/dev/null)
    ((${#others[@]} == 0)) || fail "windows besides the board and the picture: ${others[*]}"
}

# ---- a new user: no media folder at all
[[ ! -e $MEDIA_DIR ]] || fail "the private home already has a media folder"
start_app
board=$(wait_window "My Math Board")
picture=$(wait_window '10[0-9]\.bmp')
sleep 0.5   # a message box would come right after the windows
only_windows "$board" "$picture"
name=$(window_name "$picture")
read -r pw ph < <(picture_size "$PACK/$name")
read -r _ _ w h < <(window_geometry "$picture")
(( w == pw && h > ph )) || fail "the picture window is ${w}x$h for the shipped ${pw}x$ph '$name'"
[[ ! -e $MEDIA_DIR ]] || fail "the program wrote into the user's media folder"
if grep -q 'chalkpad\.' "$APP_LOG"; then fail "the program warned: $(grep 'chalkpad\.' "$APP_LOG")"; fi
close_by_frame "$board"
expect_exit 0 5
log "empty media folder: shipped '$name' (${pw}x$ph), no box"

# ---- the parents' window of a new user: the installed samples, not ten
# empty slots
APP=$STAGE/usr/bin/chalkpad-pictures start_app
window=$(wait_window "Chalkpad Pictures")
screenshot parents.png "$window"
colours=$(colour_count parents.png)
# Ten painted thumbnails make a busy window; empty slots show a few greys.
(( colours > 500 )) || fail "the parents' window shows only $colours colours: no samples? (see parents.png)"
[[ ! -e $MEDIA_DIR ]] || fail "the parents' window wrote into the user's media folder"
close_by_frame "$window"
expect_exit 0 5
log "parents' window: the shipped samples in $colours colours"

# ---- the user's own 100.bmp: 150 x 110, one colour no shipped picture has
mkdir -p "$MEDIA_DIR"
convert -size 150x110 xc:'#c04080' -type truecolor "BMP3:$MEDIA_DIR/100.bmp"
write_options mnu3by3=True mnu5by5=False mnuSounds=False mnuAdd=False mnuSubtract=True
start_app
board=$(wait_window "My Math Board")
picture=$(wait_window '10[0-9]\.bmp')
# The order of the pictures is shuffled: the picture window's Restart (Alt+R)
# goes on to the next until 100.bmp is there.
for ((i = 0; i < 10; i++)); do
    [[ $(window_name "$picture") == 100.bmp ]] && break
    before=$(window_name "$picture")
    type_keys "$picture" alt+r
    wait_until 5 eval '[[ $(window_name "$picture") != "$before" ]]' || fail "Restart did not bring the next picture"
done
[[ $(window_name "$picture") == 100.bmp ]] || fail "100.bmp did not come up in ten pictures"
# The window takes the new picture's size a moment after its caption.
_width_is() { read -r _ _ w _ < <(window_geometry "$1"); ((w == $2)); }
wait_until 5 _width_is "$picture" 150 || true
only_windows "$board" "$picture"
read -r _ _ w h < <(window_geometry "$picture")
(( w == 150 )) || fail "100.bmp is shown ${w} px wide: not the user's 150 px picture"
reveal_piece "$board" "$picture" 9 > /dev/null
picture_shot piece.png "$picture" 150 110
convert piece.png -fill black -opaque '#c04080' -fill white +opaque black -format '%[fx:mean]' info: > mean.txt
# A 3 x 3 piece of the user's colour and nothing else but white.
awk '{ exit !($1 < 0.95 && $1 > 0.80) }' mean.txt \
    || fail "the uncovered piece is not the user's colour (share of other pixels $(cat mean.txt); see piece.png)"
[[ $(convert piece.png -fill white -opaque '#c04080' -format '%k' info:) == 1 ]] \
    || fail "the drawing holds colours other than white and the user's picture's (see piece.png)"
close_by_frame "$board"
expect_exit 0 5
pass "shipped '$name' shown to a new user; the user's own 100.bmp shown over the shipped one"
