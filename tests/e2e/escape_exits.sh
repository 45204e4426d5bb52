#!/usr/bin/env bash
# Escape and Enter end the dialog and with it the program, with exit status 0, on the title
# screen and during a game.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 3000
"$XPROBE" wait-gone "$E2E_WIN" 1000 || e2e_fail "the window stays after the program ended"

# During a game the window goes at once and the game's thread is abandoned and joined: the
# program ends within half a second (E2E_EXIT_MS), whatever pause the game is in.
e2e_start_pellin
e2e_expect_title_screen "second start-up" 5000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"
e2e_key Escape
e2e_expect_exit "Escape during a game" 0 "${E2E_EXIT_MS:-500}"

e2e_start_pellin
e2e_expect_title_screen "third start-up" 5000
e2e_key Return
e2e_expect_exit "Enter on the title screen" 0 3000
