#!/usr/bin/env bash
# The end of the user's session during a game: pellin.exe under Wine on a private Xvfb, asked to
# end by `wineboot --end-session`, ends with status 0 within two seconds. Wine ends the process
# itself once WM_ENDSESSION is answered, so whether the game's thread was joined first is seen
# by the end-session test of the dialog, not here.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/wine_lib.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 20000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"

t0=$(e2e_now_ms)
timeout 20 "$WINE" wineboot --end-session >"$E2E_OUT/wineboot.out" 2>&1 ||
    e2e_fail "wineboot --end-session failed with status $?: $(cat "$E2E_OUT/wineboot.out")"
e2e_log "wineboot --end-session took $(($(e2e_now_ms) - t0)) ms"
e2e_expect_exit "the end of the session during a game" 0 "${E2E_EXIT_MS:-2000}"
e2e_log "the program ended $(($(e2e_now_ms) - t0)) ms after the end of the session began"
