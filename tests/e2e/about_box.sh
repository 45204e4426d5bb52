#!/usr/bin/env bash
# The system menu opens with a right-click in the window; its about entry, chosen by its
# mnemonic, shows the about box over a running game, and Escape closes the box again while the
# main window and its game stay.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"

main=$E2E_WIN
about=$(e2e_open_about_box)
E2E_WIN=$about
e2e_expect_count "the about box's icon" FFFF00 20 2000
e2e_expect_count "the about box's face" "$E2E_FACE" 5000 500

# The main window still shows the game screen round the box, which is centred over it: the
# disc's ends on its middle line and the part of the disc above the box.
E2E_WIN=$main
read -r l t r b <<<"$E2E_VIEW"
read -r mx my _ _ <<<"$("$XPROBE" geometry "$main")"
read -r _ ay _ _ <<<"$("$XPROBE" geometry "$about")"
above=$((ay - my - t))
((above > 50)) || e2e_fail "the about box covers the top of the playfield"
e2e_expect_pixel "behind the about box: disc, left end" $(e2e_at "$E2E_VIEW" 1 32 1 2) "$E2E_FIELD" 500
e2e_expect_pixel "behind the about box: disc, right end" $(e2e_at "$E2E_VIEW" 31 32 1 2) "$E2E_FIELD" 500
e2e_expect_count "behind the about box: the disc above it" "$E2E_FIELD" \
    $(((r - l) * above / 2)) 500 $l $t $((r - l)) $above

E2E_WIN=$about
e2e_key Escape
"$XPROBE" wait-gone "$about" 2000 || e2e_fail "Escape did not close the about box"
E2E_WIN=$main
e2e_expect_running "after the about box"
e2e_key Escape
e2e_expect_exit "Escape after the about box" 0 "${E2E_EXIT_MS:-500}"
