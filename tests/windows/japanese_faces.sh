#!/usr/bin/env bash
# Without the Japanese faces that the program asks for: in a prefix with no substitutes for
# them, where the IPA fonts are installed under their own names, pellin.exe stands them in with
# the installed Japanese faces. Its title screen shows real glyphs (the Start and Exit labels
# differ, as empty boxes would not) and is, to the pixel, the screen of the prefix that maps
# the faces to the IPA fonts by name: the same texts and the same dialog layout.
#
# Environment: PLAIN_WINEPREFIX, the prefix without substitutes, besides what wine_lib.sh needs.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/wine_lib.sh" || exit 1
: "${PLAIN_WINEPREFIX:?}"

# title_shot <name> [<check>]: the title screen of pellin.exe in the current prefix as
# <name>.png, with <check> run on it before the program ends.
title_shot() {
    e2e_start_pellin
    e2e_expect_title_screen "$1: at start-up" 20000
    e2e_shot "$1"
    [[ -n ${2:-} ]] && "$2"
    e2e_key Escape
    e2e_expect_exit "$1: Escape" 0 3000
    wine_end_server
}

# Inside each drawn button only its label differs from the button's fill; two labels of two
# characters drawn as empty boxes have the same ink.
labels_differ() {
    local start exit_
    start=$(e2e_ink "$E2E_FIELD" $(e2e_xywh "$(e2e_inset "$E2E_START" 2)"))
    exit_=$(e2e_ink "$E2E_FIELD" $(e2e_xywh "$(e2e_inset "$E2E_EXIT" 2)"))
    e2e_log "the labels' ink (x y w h count): Start $start, Exit $exit_"
    [[ $start != none && $exit_ != none ]] || e2e_fail "a label has no ink: Start $start, Exit $exit_"
    [[ ${start##* } != "${exit_##* }" ]] ||
        e2e_fail "the Start and Exit labels have the same ink ($start): empty boxes, not glyphs"
}

title_shot substituted
export WINEPREFIX=$PLAIN_WINEPREFIX
title_shot plain labels_differ

differ=$("$XPROBE" diff "$E2E_OUT/substituted.png" "$E2E_OUT/plain.png" 0) ||
    e2e_fail "cannot compare the two title screens"
((differ == 0)) ||
    e2e_fail "without substitutes the title screen differs from the IPA fonts' in $differ pixels"
