#!/usr/bin/env bash
# When the system refuses the game its thread (pthread_create fails with EAGAIN, from
# REFUSE_THREADS, a library preloaded into the program), a click on Start keeps the title screen
# and says why on one line of standard error; the window stays, and Escape ends the program.
# The one thread the program starts with, which takes the signals, is let through.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

e2e_start_xvfb
# AddressSanitizer wants its own library first in the list; the one preloaded before it only
# answers pthread_create.
e2e_start_program /usr/bin/env LD_PRELOAD="${REFUSE_THREADS:?REFUSE_THREADS names the library}" \
    REFUSE_THREADS_AFTER=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
    "${PELLIN:?PELLIN names the program under test}"
e2e_expect_window Pellin 15000
e2e_expect_title_screen "without threads, at start-up" 10000
e2e_click $E2E_CLICK_START
for ((i = 0; i < 100; i++)); do
    [[ -s $E2E_OUT/program.$E2E_RUN.err ]] && break
    sleep 0.05
done
e2e_expect_title_screen "without threads, after a click on Start" 2000
e2e_running || e2e_fail "without threads, the program ended after a click on Start"
e2e_key Escape
e2e_expect_exit "without threads, Escape on the title screen" 0 "${E2E_SIGNAL_MS:-3000}"
faults_expect_no_report "without threads"
faults_expect_one_line "without threads" \
    '^pellin: cannot start a game: the system refused a new thread \(short of memory or of threads\)$'
e2e_log "passed"
