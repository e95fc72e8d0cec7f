#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The parents' Progress page over the record the real board filled: a few
# subtractions answered on the board (wrong at the first try, then right at
# the retry) show as missed cells, in the orange of that state (a retry
# does not count towards known), in the parents' window at
# 100 % and again with a font twice as large; chalkpad-pictures --pdf writes
# the same record as a PDF, without a display, that pdftotext reads back.
E2E_TIMEOUT=180
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

BOARD=$APP
PICTURES=$CHALKPAD_BUILD_DIR/chalkpad-pictures
[[ -x $PICTURES ]] || fail "$PICTURES is not built"

write_options mnuBitmap=False mnuAdd=False mnuSubtract=True
start_app
board=$(wait_window "My Math Board")
for _ in 1 2 3; do
    answer_until_scored "$board" 18 > /dev/null
done
close_by_frame "$board"
expect_exit 0 10

# The missed state's orange (#D55E00) in the page's screenshot.
missed_pixels() { convert "$1" -format %c histogram:info:- | grep -i 'D55E00' | awk '{s += $1} END {print s + 0}'; }
# shows_missed SHOT PAGE: takes SHOT of PAGE and succeeds once it shows
# missed cells, so a slow first paint is waited for.
shows_missed() { screenshot "$1" "$2" && (($(missed_pixels "$1") > 100)); }

fill_media
APP=$PICTURES
for dpi in 96 192; do
    export QT_FONT_DPI=$dpi
    start_app
    window=$(wait_window "Chalkpad Pictures")
    type_keys "$window" alt+g
    page=$(wait_window "Progress - Chalkpad Pictures" 10) || fail "Pro&gress did not open the page at $dpi dpi"
    wait_until 10 shows_missed "progress-$dpi.png" "$page" || true
    cp -f "progress-$dpi.png" "$E2E_TMP/" 2>/dev/null || true
    pixels=$(missed_pixels "progress-$dpi.png")
    ((pixels > 100)) || fail "no missed cells on the page at $dpi dpi (see progress-$dpi.png)"
    grep -q 'could not' "$APP_LOG" && fail "the page reported: $(grep 'could not' "$APP_LOG")"
    close_by_frame "$page"
    close_by_frame "$window"
    expect_exit 0 10
done
unset QT_FONT_DPI

# The report without a display, from the same record.
env -u DISPLAY "$PICTURES" --pdf report.pdf || fail "chalkpad-pictures --pdf failed"
text=$(pdftotext -layout report.pdf -)
grep -q 'Progress of Child' <<< "$text" || fail "the PDF lacks the child's name: $text"
grep -q 'Subtraction' <<< "$text" || fail "the PDF lacks the subtraction grid: $text"
pass "missed cells drawn at 96 and 192 dpi ($pixels pixels at 192); the PDF names the child"
