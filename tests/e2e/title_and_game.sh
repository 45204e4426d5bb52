#!/usr/bin/env bash
# The window "Pellin" opens on the title screen; a click on Start shows the game screen, the
# wheel turns the targets, and clicks on the buttons' places during a game change nothing.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_shot title

# During a game the buttons are not drawn and do not answer: no second game, no exit. A game
# left alone ends some six seconds after Start (its stage stands a second, the ball falls about
# four, the banner stays one), so the look after the clicks is taken with the program held still,
# and counts only if it came within four seconds of Start; on a machine so loaded that it came
# later, the game is left to end and another is played, three at most.
for try in 1 2 3; do
    e2e_click $E2E_CLICK_START
    started=$(e2e_now_ms)
    e2e_expect_game_screen "after a click on Start"
    e2e_shot game

    e2e_click $E2E_CLICK_START
    e2e_click $E2E_CLICK_EXIT
    sleep 0.3
    e2e_expect_running "after clicks on Start and Exit during a game"
    e2e_hold
    held=$(($(e2e_now_ms) - started))
    ((held < 4000)) && e2e_expect_game_screen "after clicks on Start and Exit during a game" 500
    e2e_resume
    ((held < 4000)) && break
    ((try < 3)) || e2e_fail "the look after the clicks came too late after Start in three games"
    e2e_log "the look after the clicks came $held ms after Start; another game"
    e2e_expect_title_screen "at the end of a game left alone" 15000
done
e2e_expect_wheel_turns "wheel notches during the game"

e2e_key Escape
e2e_expect_exit "Escape during the game" 0 "${E2E_EXIT_MS:-500}"
