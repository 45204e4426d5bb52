#!/usr/bin/env bash
# What other X clients do to the program's window during a game, which it cannot prevent: a
# drag-and-drop message from a source window that does not exist, drops of long file lists
# (the window takes no drops and says so), and its window destroyed, or reparented into another
# client's window that is then destroyed. Protocol errors of such requests never end the
# program; drops are thrown away with their data; a window destroyed from outside ends the
# program in order, on one line and with status 1. Usage: other_clients.sh [case...], every case
# by default.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1
[[ -n ${XMEDDLE:-} && -x $XMEDDLE ]] || e2e_fail "XMEDDLE does not name the xmeddle binary: '${XMEDDLE:-}'"

# A window that takes no drops does not offer them.
check_not_drop_target() {
    xprop -id "$E2E_WIN" XdndAware | grep -q "not found" ||
        e2e_fail "the window offers drag and drop: $(xprop -id "$E2E_WIN" XdndAware)"
}

bogus_enter() {
    "$XMEDDLE" bogus-enter "$E2E_WIN" || e2e_fail "xmeddle could not send XdndEnter"
    faults_expect_survived "XdndEnter from a window that does not exist"
}

# Ten drops of a 1 MiB file list leave the memory as it was (a sanitizer keeps freed memory
# in quarantine; there LeakSanitizer checks instead, at the exit).
drops() {
    local before after
    before=$(faults_rss_kib)
    "$XMEDDLE" drop "$E2E_WIN" 10 1048576 >/dev/null || e2e_fail "xmeddle could not drop"
    after=$(faults_rss_kib)
    e2e_log "resident memory $before KiB before the drops, $after KiB after"
    faults_sanitized || ((after - before < 4096)) ||
        e2e_fail "ten drops of 1 MiB grew the program by $((after - before)) KiB"
    check_not_drop_target
    faults_expect_survived "ten drops of a 1 MiB file list"
}

# A list that ends in an entry shorter than "file:/", with no line end.
short_drop() {
    "$XMEDDLE" drop "$E2E_WIN" 1 65536 short >/dev/null || e2e_fail "xmeddle could not drop"
    faults_expect_survived "a drop of a list ending in a short entry"
}

# expect_ended_by <what>: the window destroyed from outside ends the program in order.
expect_ended_by() {
    e2e_expect_exit "$1" 1 "${E2E_LOST_MS:-3000}"
    faults_expect_no_report "$1"
    faults_expect_one_line "$1" '^pellin: another program destroyed the window "Pellin"$'
}

destroy() {
    "$XMEDDLE" destroy "$E2E_WIN" || e2e_fail "xmeddle could not destroy the window"
    expect_ended_by "the window destroyed by another client"
}

reparent() {
    "$XMEDDLE" reparent-destroy "$E2E_WIN" || e2e_fail "xmeddle could not reparent the window"
    expect_ended_by "the window reparented into another client's window, which is destroyed"
}

(($# > 0)) || set -- bogus_enter drops short_drop destroy reparent
for case in "$@"; do
    e2e_start_pellin
    faults_enter game
    # The worker is drawing the game meanwhile.
    sleep 0.3
    "$case"
    e2e_log "$case: passed"
done
