#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in the user's language, chosen by LANGUAGE as a desktop
# session sets it: the board's caption, the box after a wrong answer and
# --help speak German, French or Spanish; an English session is unchanged;
# the options file is written the same in every language.
E2E_TIMEOUT=180
source "$(dirname "$0")/lib.sh"
source "$E2E_DIR/board.sh"

# language CODE BOARD_TITLE WRONG_TITLE HELP_WORDS
check_language() {
    local code=$1 title=$2 wrong=$3 help=$4
    LANGUAGE=$code "$APP" --help > "help-$code.txt" 2>&1 || fail "LANGUAGE=$code --help ended with $?"
    grep -qF -- "$help" "help-$code.txt" || fail "LANGUAGE=$code --help does not say '$help': $(head -n 3 "help-$code.txt")"

    write_options mnuBitmap=False mnuAdd=False mnuSubtract=True mnuSounds=False
    LANGUAGE=$code start_app
    local board box
    board=$(wait_window "^$title\$") || fail "LANGUAGE=$code: no board titled '$title'"
    # 99 is never a difference of the board.
    type_text "$board" 99
    type_keys "$board" Return
    box=$(wait_window "^$wrong\$" 5) || fail "LANGUAGE=$code: no box titled '$wrong' after a wrong answer"
    type_keys "$box" Return
    wait_window_gone "$box" 5 || fail "LANGUAGE=$code: Return did not close the '$wrong' box"
    close_by_frame "$board"
    expect_exit 0 5
    cp "$SETTINGS_FILE" "options-$code.conf"
    log "$code: '$title', '$wrong', help says '$help'"
}

check_language en "My Math Board" "Ooops" "Arithmetic drill on a chalkboard"
check_language de "Meine Rechentafel" "Hoppla" "Rechentraining an der Tafel"
check_language fr "Mon tableau de calcul" "Oups" "Afficher cette aide et quitter."
check_language es "Mi pizarra de matemáticas" "¡Uy!" "Muestra esta ayuda y termina."

for code in de fr es; do
    cmp -s options-en.conf "options-$code.conf" || fail "the options file written in $code differs from the English one"
done
pass "the board, the wrong answer's box and --help in en, de, fr and es; the same options file in each"
