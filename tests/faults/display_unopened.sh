#!/usr/bin/env bash
# A display that cannot be opened is named in the program's one line on standard error, and the
# program exits with status 1.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/faults.sh" || exit 1

# A display number that no server on this machine answers.
for n in $(seq 9900 9999) none; do
    [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]] && break
done
[[ $n != none ]] || e2e_fail "no free display number"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
e2e_start_program /usr/bin/env DISPLAY=":$n" "${PELLIN:?PELLIN names the program under test}"
e2e_expect_exit "DISPLAY=:$n" 1 10000
faults_expect_no_report "DISPLAY=:$n"
faults_expect_one_line "DISPLAY=:$n" "^pellin: cannot open a window: .*:$n\\b"
e2e_log "passed"
