# Helpers of the fault tests, sourced after tests/e2e's lib.sh, layout.sh and screens.sh: killing
# the X server under the program, the program's states, and checks of what it wrote on standard
# error.

# Kills the X server as a crash would (SIGKILL) and removes the lock and socket it leaves.
faults_kill_xvfb() {
    local pid=$E2E_XVFB_PID n=${DISPLAY#:}
    [[ -n $pid ]] || e2e_fail "no Xvfb to kill"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    E2E_XVFB_PID=""
    rm -f "/tmp/.X$n-lock" "/tmp/.X11-unix/X$n"
    unset DISPLAY
}

# faults_enter <state>: brings the program just started (e2e_start_pellin) into a state and
# leaves E2E_WIN on its main window. States: title, game, menu (the system menu open during a
# game), about (the about box over a game).
faults_enter() {
    local state=$1 mx my
    e2e_expect_title_screen "$state: at start-up" 10000
    [[ $state == title ]] && return 0
    e2e_click $E2E_CLICK_START
    e2e_expect_game_screen "$state: after a click on Start" 5000
    [[ $state == game ]] && return 0
    read -r mx my <<<"$(e2e_at "$E2E_VIEW" 1 2 3 4)"
    timeout 10 xdotool mousemove --window "$E2E_WIN" "$mx" "$my" click 3 ||
        e2e_fail "$state: xdotool could not right-click"
    # The popup is drawn in the dialog's face grey, over the disc's near-white.
    e2e_expect_pixel "$state: the system menu" $((mx + 10)) $((my + 4)) "$E2E_FACE" 3000
    [[ $state == menu ]] && return 0
    timeout 10 xdotool key a || e2e_fail "$state: xdotool could not press a"
    "$XPROBE" wait-window "Pellinのﾊﾞｰｼﾞｮﾝ情報" 5000 >/dev/null || e2e_fail "$state: no about box"
    [[ $state == about ]] && return 0
    e2e_fail "no such state: $state"
}

# The standard error of the program started last.
faults_err() { cat "$E2E_OUT/program.$E2E_RUN.err"; }

# faults_expect_no_report <what>: no sanitizer wrote a report.
faults_expect_no_report() {
    if faults_err | grep -Eq 'ERROR: (Address|Leak)Sanitizer|WARNING: ThreadSanitizer|runtime error:'; then
        e2e_fail "$1: a sanitizer report"
    fi
}

# faults_expect_one_line <what> <extended regex>: standard error is that one line.
faults_expect_one_line() {
    local what=$1 re=$2 lines
    lines=$(faults_err | wc -l)
    ((lines == 1)) || e2e_fail "$what: $lines lines on standard error, expected one"
    faults_err | grep -Eq -- "$re" || e2e_fail "$what: standard error does not match /$re/"
}

# Is the program under test built with a sanitizer? (FAULTS_SANITIZE: address, thread or empty)
faults_sanitized() { [[ -n ${FAULTS_SANITIZE:-} ]]; }

# The resident memory of the program started last, in KiB.
faults_rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_PID/status"; }

# faults_expect_survived <what>: after what another client did, the program still runs, its
# dialog is still drawn and it still answers: Escape ends it with status 0 and nothing said.
faults_expect_survived() {
    local what=$1
    e2e_expect_running "$what"
    e2e_expect_pixel "$what: dialog margin" $E2E_AT_MARGIN "$E2E_FACE" 2000
    e2e_key Escape
    e2e_expect_exit "$what: Escape" 0 "${E2E_SIGNAL_MS:-3000}"
    faults_expect_no_report "$what"
    [[ ! -s $E2E_OUT/program.$E2E_RUN.err ]] || e2e_fail "$what: the program wrote on standard error"
}
