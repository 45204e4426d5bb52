#!/usr/bin/env bash
# A click on the drawn Exit button of the title screen ends the program with status 0.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_click $E2E_CLICK_EXIT
e2e_expect_exit "a click on Exit" 0 3000
"$XPROBE" wait-gone "$E2E_WIN" 1000 || e2e_fail "the window stays after the program ended"
