#!/usr/bin/env bash
# Screens of other depths and visual classes (Xvfb's default visual of each depth): where SDL
# can put the window's pixels on the screen at all, the title screen is drawn in its colours
# and Start begins a game; where it cannot (an 8-bit PseudoColor screen), the program says so
# on one line naming the depth and exits with status 1, instead of showing a black window.
# Pixels are read through the window's colour map, so that every visual class reads right.
# Usage: screen_depths.sh [depth...], every depth of the table by default.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1
[[ -n ${XMEDDLE:-} && -x $XMEDDLE ]] || e2e_fail "XMEDDLE does not name the xmeddle binary: '${XMEDDLE:-}'"

# depth  what the program does  colour tolerance (5 bits a channel round coarsely at 16)
#        through what (OpenGL: Mesa leaves leaks that LeakSanitizer cannot name once it is
#        unloaded, and takes Xlib's and XCB's locks in both orders on its one thread, so neither
#        is looked for there)
depths=(
    "30 draws 6  opengl"
    "16 draws 12 framebuffer"
    "8  refuses  -  -"
)

# Only the depths named on the command line, if any.
if (($# > 0)); then
    wanted=" $* " kept=()
    for row in "${depths[@]}"; do
        [[ $wanted == *" ${row%% *} "* ]] && kept+=("$row")
    done
    depths=("${kept[@]}")
fi

# expect_colour <what> <x> <y> <RRGGBB> [timeout_ms]: the client pixel, read through the colour
# map, shows that colour (within E2E_TOL) now or within the timeout.
expect_colour() {
    local what=$1 x=$2 y=$3 rgb=$4 timeout_ms=${5:-3000} deadline seen
    deadline=$(($(e2e_now_ms) + timeout_ms))
    while :; do
        seen=$("$XMEDDLE" pixel "$E2E_WIN" "$x" "$y" 2>/dev/null)
        [[ -n $seen ]] && (($(channel_distance "$seen" "$rgb") <= E2E_TOL)) && return 0
        (($(e2e_now_ms) < deadline)) || e2e_fail "$what: pixel ($x, $y) is ${seen:-unreadable}, expected $rgb"
        sleep 0.05
    done
}

# The largest difference of the three channels of two RRGGBB colours.
channel_distance() {
    local a=$((16#$1)) b=$((16#$2)) d=0 s c
    for s in 16 8 0; do
        c=$((((a >> s) & 255) - ((b >> s) & 255)))
        ((c < 0)) && c=$((-c))
        ((c > d)) && d=$c
    done
    echo "$d"
}

for row in "${depths[@]}"; do
    read -r E2E_DEPTH outcome E2E_TOL through <<<"$row"
    asan=${ASAN_OPTIONS:-} tsan=${TSAN_OPTIONS:-}
    if [[ $through == opengl ]]; then
        export ASAN_OPTIONS=${asan:+$asan:}detect_leaks=0
        export TSAN_OPTIONS=${tsan:+$tsan:}detect_deadlocks=0
    fi
    e2e_start_xvfb
    if [[ $outcome == draws ]]; then
        e2e_start_pellin
        # The first paint through OpenGL under a sanitizer on a busy machine may take seconds.
        expect_colour "depth $E2E_DEPTH: title box" $E2E_AT_TITLE "$E2E_TITLE_BOX" 15000
        expect_colour "depth $E2E_DEPTH: Start button" $E2E_AT_START "$E2E_FIELD"
        expect_colour "depth $E2E_DEPTH: playfield corner" $E2E_AT_CORNER "$E2E_BACKGROUND"
        expect_colour "depth $E2E_DEPTH: dialog margin" $E2E_AT_MARGIN "$E2E_FACE"
        e2e_click $E2E_CLICK_START
        expect_colour "depth $E2E_DEPTH: the disc after a click on Start" \
            $(e2e_at "$E2E_VIEW" 1 32 1 2) "$E2E_FIELD"
        e2e_stop_pid "$E2E_PID"
        faults_expect_no_report "depth $E2E_DEPTH"
    else
        e2e_start_program "${PELLIN:?PELLIN names the program under test}"
        e2e_expect_exit "depth $E2E_DEPTH" 1 10000
        faults_expect_no_report "depth $E2E_DEPTH"
        faults_expect_one_line "depth $E2E_DEPTH" "^pellin: cannot open a window: .*depth of $E2E_DEPTH bits"
    fi
    export ASAN_OPTIONS=$asan TSAN_OPTIONS=$tsan
    e2e_stop_pid "$E2E_XVFB_PID"
    E2E_XVFB_PID=""
    unset DISPLAY
    e2e_log "depth $E2E_DEPTH: passed"
done
