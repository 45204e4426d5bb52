#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP each end the program in each state with the status a shell expects
# (128 + the signal's number), by exiting after unwinding rather than being killed (exitwatch
# tells the two apart), without a sanitizer report. The program also
# ignores SIGPIPE, so that a broken display connection reaches its X error handling instead of
# killing it. Usage: signals.sh [state...], every state by default.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

# signal  status
signals=(
    "TERM 143"
    "INT  130"
    "HUP  129"
)

[[ -n ${EXITWATCH:-} && -x $EXITWATCH ]] || e2e_fail "EXITWATCH does not name the exitwatch binary"
# The program runs under exitwatch, through a script that lib.sh starts as PELLIN.
report=$E2E_TMP/exit-report
watched=$E2E_TMP/pellin-watched
printf '#!/bin/sh\nexec "%s" "%s" "%s"\n' "$EXITWATCH" "$report" "${PELLIN:?}" >"$watched"
chmod +x "$watched"
PELLIN=$watched

(($# > 0)) || set -- title game menu about
for state in "$@"; do
    for row in "${signals[@]}"; do
        read -r sig status <<<"$row"
        rm -f "$report"
        e2e_start_pellin
        faults_enter "$state"
        read -r _ pid <"$report"
        # SigIgn in /proc is the mask of ignored signals, in hexadecimal; SIGPIPE is 13.
        ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$pid/status")
        (((0x$ignored >> 12) & 1)) || e2e_fail "$state: SIGPIPE is not ignored (SigIgn $ignored)"
        kill -"$sig" "$pid"
        e2e_expect_exit "$state: SIG$sig" "$status" "${E2E_SIGNAL_MS:-3000}"
        ended=$(tail -n 1 "$report")
        [[ $ended == "exited $status" ]] ||
            e2e_fail "$state: SIG$sig: the program $ended, expected exited $status"
        faults_expect_no_report "$state: SIG$sig"
        e2e_log "$state, SIG$sig: passed"
    done
done
