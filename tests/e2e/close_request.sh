#!/usr/bin/env bash
# The close request (a window manager's close box) never closes the window: on the title screen
# it does nothing, during a game it brings the title screen back at once. A new game can then
# be started.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000

e2e_close
sleep 0.5
e2e_expect_running "after a close request on the title screen"
e2e_expect_title_screen "after a close request on the title screen" 500

e2e_click $E2E_CLICK_START
started=$(e2e_now_ms)
e2e_expect_game_screen "after a click on Start"
e2e_close
e2e_expect_title_screen "after a close request during the game" 1000
# A game left alone holds its first stage a second, lets the ball fall about four seconds and
# shows its banner a second before the title comes back, so a title within five seconds of Start
# (most of them a loaded machine's looks at the screens) can only be the close request's doing.
elapsed=$(($(e2e_now_ms) - started))
((elapsed < 5000)) ||
    e2e_fail "the title screen came back $elapsed ms after Start: too late to tell from the game's own end"
sleep 0.5
e2e_expect_running "after a close request during the game"
e2e_expect_title_screen "half a second after the close request" 500

# The stopped game has ended by now (its worker sees the request after its first step).
sleep 1.5
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a second click on Start"
e2e_close
e2e_expect_title_screen "after a second close request" 1000

e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 3000
