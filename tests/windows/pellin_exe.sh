#!/usr/bin/env bash
# pellin.exe under Wine on a private Xvfb, driven by real X input: the window "Pellin" opens on
# the title screen with the Linux build's layout and colours; a click on Start shows the game
# screen; wheel notches turn the targets; a close request during a game brings the title back
# and the window stays; the system menu's about entry opens the about box over a running game;
# Escape during a game ends the program with status 0 within half a second.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/wine_lib.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 20000
e2e_shot title
# The boxes where the dialog template puts them, converted with the IPA face's base units.
e2e_expect_box "the playfield" "$E2E_FACE" "$E2E_VIEW"
e2e_expect_box "the title box" "$E2E_BACKGROUND" "$E2E_TITLE"
e2e_expect_box "the Start button" "$E2E_BACKGROUND" "$E2E_START"
e2e_expect_box "the Exit button" "$E2E_BACKGROUND" "$E2E_EXIT"
# The labels are drawn, in the labels' blue.
e2e_expect_count "the title text" "$E2E_LABEL" 200 500 $(e2e_xywh "$E2E_TITLE")
e2e_expect_count "the Start label" "$E2E_LABEL" 40 500 $(e2e_xywh "$E2E_START")
e2e_expect_count "the Exit label" "$E2E_LABEL" 40 500 $(e2e_xywh "$E2E_EXIT")

e2e_close
sleep 0.5
e2e_expect_running "after a close request on the title screen"
e2e_expect_title_screen "after a close request on the title screen" 500

e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"
e2e_shot game

e2e_expect_wheel_turns "wheel notches during the game"

# The close request stops the game: the title at once, and the window stays.
e2e_close
e2e_expect_title_screen "after a close request during the game" 1000
sleep 0.5
e2e_expect_running "after a close request during the game"
e2e_expect_title_screen "half a second after the close request" 500

# The about box over a running game, which goes on behind it.
sleep 1.5
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a second click on Start"
main=$E2E_WIN
about=$(e2e_open_about_box) || exit 1
E2E_WIN=$about
e2e_expect_count "the about box's icon" FFFF00 20 2000
e2e_shot about
E2E_WIN=$main
e2e_expect_pixel "behind the about box: disc, left end" $(e2e_at "$E2E_VIEW" 1 32 1 2) "$E2E_FIELD" 500
e2e_expect_count "behind the about box: targets" "$E2E_TARGET" 100 500 $(e2e_xywh "$E2E_VIEW")
E2E_WIN=$about
e2e_key Escape
"$XPROBE" wait-gone "$about" 2000 || e2e_fail "Escape did not close the about box"
E2E_WIN=$main
e2e_expect_running "after the about box"

# Escape during a game ends the program at once.
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a third click on Start" 3000
e2e_key Escape
e2e_expect_exit "Escape during a game" 0 "${E2E_EXIT_MS:-500}"
