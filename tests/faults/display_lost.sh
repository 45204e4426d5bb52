#!/usr/bin/env bash
# The X server dies under the program (killed, as when the desktop login ends) in each state:
# the program says which display it lost on one line of standard error, ends its game's worker
# and exits with status 1, without a sanitizer report. Usage: display_lost.sh [state...], every
# state by default.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

(($# > 0)) || set -- title game menu about
for state in "$@"; do
    e2e_start_pellin
    faults_enter "$state"
    # Let the game run on a moment, so that the worker is between its steps and pauses.
    [[ $state == title ]] || sleep 0.3
    display=$DISPLAY
    faults_kill_xvfb
    e2e_expect_exit "$state: the display lost" 1 "${E2E_LOST_MS:-3000}"
    faults_expect_no_report "$state: the display lost"
    faults_expect_one_line "$state: the display lost" "^pellin: lost the connection to the X display $display\$"
    e2e_log "$state: passed"
done
