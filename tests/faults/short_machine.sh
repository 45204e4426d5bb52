#!/usr/bin/env bash
# A machine short of memory, threads or file descriptors (set with ulimit): what fails while
# the program sets up ends it with one line naming what failed and status 1, never an uncaught
# exception; fonts that are installed but cannot be opened are reported as such, with the
# error of the open, and the game goes on without text. Usage: short_machine.sh [case...],
# every case by default.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

# start_limited <ulimit options> [program options]: starts the program under those limits,
# with no descriptors but the standard three, so that the limits mean the same everywhere.
start_limited() {
    local limits=$1
    shift
    # shellcheck disable=SC2016 # expanded by the inner shell
    e2e_start_program "$(command -v bash)" -c '
        for fd in /proc/$$/fd/*; do
            fd=${fd##*/}
            ((fd > 2)) && eval "exec $fd>&-" 2>/dev/null
        done
        ulimit '"$limits"' && exec "$@"' limited "${PELLIN:?PELLIN names the program under test}" "$@"
}

# Each thread's stack is reserved whole: with 190 MiB stacks in 200 MiB of address space, the
# first thread the program starts cannot be had.
threads() {
    start_limited "-v 200000 -s 190000"
    e2e_expect_exit "no room for a thread" 1 10000
    faults_expect_one_line "no room for a thread" \
        '^pellin: cannot start .*thread.*: Resource temporarily unavailable$'
}

# At four times the size, the dialog's surfaces do not fit in 50 MB of address space.
surfaces() {
    start_limited "-v 50000" --scale 4
    e2e_expect_exit "no memory for the surfaces" 1 10000
    faults_expect_one_line "no memory for the surfaces" '^pellin: .*memory'
}

# Five descriptors: the X connections take the two free ones, and fontconfig can open no file.
# The program goes on without text (SDL cannot name its window then: it is not looked for).
files() {
    start_limited "-n 5"
    e2e_expect_output "with five file descriptors" '^pellin: cannot open the font files' 10000
    sleep 0.5
    e2e_running || { e2e_wait_exit 0; e2e_fail "with five file descriptors the program ended"; }
    kill -TERM "$E2E_PID"
    e2e_expect_exit "with five file descriptors, SIGTERM" 143 "${E2E_SIGNAL_MS:-3000}"
    faults_expect_no_report "with five file descriptors"
    if faults_err | grep -q fonts-ipafont-gothic; then
        e2e_fail "with five file descriptors the program asks to install the fonts: $(faults_err)"
    fi
    faults_err | grep -Eq '^pellin: cannot open the font files .*Too many open files' ||
        e2e_fail "with five file descriptors, the font line gives no cause: $(faults_err)"
}

if (($# == 0)); then
    # A sanitizer's runtime reserves terabytes of address space: no address limit can hold it.
    # UBSan, built into the address sanitizer's tree, checks a virtual call by probing memory
    # through a pipe, which five descriptors leave no room for (the thread sanitizer's tree runs
    # that case).
    case ${FAULTS_SANITIZE:-} in
        "") set -- threads surfaces files ;;
        address) set -- ;;
        *) set -- files ;;
    esac
fi
# A screen that holds the window at scale 4, which would otherwise be drawn at scale 1.
E2E_SCREEN=${E2E_SCREEN:-2048x1800}
e2e_start_xvfb
for case in "$@"; do
    "$case"
    e2e_log "$case: passed"
done
