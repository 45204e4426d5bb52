# Helpers of the end-to-end tests, sourced by each test script. They give the script a private
# Xvfb, start the program under test in the background, drive it with real X input (xdotool)
# and look at its window with xprobe. Every wait is bounded; everything started here is ended
# by the EXIT trap.
#
# Environment: XPROBE (required) is the xprobe binary, PELLIN the program under test, E2E_OUT a
# folder that keeps the program's output and the screenshots (a temporary one if unset),
# E2E_SCREEN the server's screen size (1024x768 if unset), E2E_DEPTH its depth (24 if unset).
#
# The e2e_expect_* helpers end the script with a message on failure; the others return a status.

set -uo pipefail

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/pellin-e2e.XXXXXX")
E2E_OUT=${E2E_OUT:-$E2E_TMP}
mkdir -p "$E2E_OUT"
rm -f "$E2E_OUT"/program.*.out "$E2E_OUT"/program.*.err "$E2E_OUT/failure.png"
E2E_TOL=${E2E_TOL:-6}      # colour tolerance per channel
E2E_XVFB_PID=""
E2E_WM_PID=""               # the window manager, when a test runs one
E2E_PID=""                 # the program started last
E2E_RUN=0                  # how many programs were started; names their output files
E2E_STATUS=""              # exit status of the program, once it has ended
E2E_WIN=""                 # the window that pixels, clicks and keys refer to

e2e_log() { echo "e2e: $*" >&2; }

e2e_now_ms() { date +%s%3N; }

# Is the program started last still running?
e2e_running() { [[ -n $E2E_PID ]] && kill -0 "$E2E_PID" 2>/dev/null; }

# Shows what the program said and, if its window is still there, saves a screenshot of it.
e2e_dump() {
    local f
    for f in "$E2E_OUT/program.$E2E_RUN.out" "$E2E_OUT/program.$E2E_RUN.err"; do
        if [[ -s $f ]]; then
            echo "---- last lines of $f" >&2
            tail -n 40 "$f" >&2
        fi
    done
    if [[ -n $E2E_WIN && -n ${DISPLAY:-} ]] &&
        "$XPROBE" shot "$E2E_WIN" "$E2E_OUT/failure.png" 2>/dev/null; then
        echo "---- screenshot of the window: $E2E_OUT/failure.png" >&2
    fi
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -n $E2E_PID ]]; then
        if e2e_running; then
            echo "(the program, pid $E2E_PID, is still running)" >&2
        elif [[ -n $E2E_STATUS ]]; then
            echo "(the program exited with status $E2E_STATUS)" >&2
        else
            echo "(the program has exited)" >&2
        fi
    fi
    e2e_dump
    exit 1
}

# Ends a process we started: TERM (and CONT, should e2e_hold have stopped it), up to two
# seconds' grace, then KILL.
e2e_stop_pid() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null
    kill -CONT "$pid" 2>/dev/null
    for ((i = 0; i < 40; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

e2e_cleanup() {
    local rc=$?
    [[ -n $E2E_PID ]] && e2e_stop_pid "$E2E_PID"
    [[ -n $E2E_WM_PID ]] && e2e_stop_pid "$E2E_WM_PID"
    [[ -n $E2E_XVFB_PID ]] && e2e_stop_pid "$E2E_XVFB_PID"
    # Without an E2E_OUT of its own, a failed run keeps its output in the temporary folder.
    if ((rc != 0)) && [[ $E2E_OUT == "$E2E_TMP" ]]; then
        echo "e2e: output kept in $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
}
trap e2e_cleanup EXIT

# The tools are installed by scripts/install-deps; a missing one is a failure, not a skip.
e2e_require_tools() {
    local tool
    for tool in Xvfb xdotool timeout; do
        command -v "$tool" >/dev/null ||
            e2e_fail "$tool is not installed; scripts/install-deps installs it (packages xvfb, xdotool)"
    done
    [[ -n ${XPROBE:-} && -x $XPROBE ]] || e2e_fail "XPROBE does not name the xprobe binary: '${XPROBE:-}'"
}

# Starts Xvfb on the first free display (it picks the number itself and reports it once it
# accepts connections), exports DISPLAY and waits until the server answers.
e2e_start_xvfb() {
    e2e_require_tools
    local numfile=$E2E_TMP/display i
    : >"$numfile"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768}x${E2E_DEPTH:-24}" -nolisten tcp -noreset \
        3>"$numfile" >"$E2E_OUT/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    for ((i = 0; i < 200; i++)); do
        [[ $(wc -l <"$numfile") -ge 1 ]] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended at start: $(cat "$E2E_OUT/xvfb.log")"
        sleep 0.05
    done
    local num
    num=$(head -n 1 "$numfile")
    [[ $num =~ ^[0-9]+$ ]] || e2e_fail "Xvfb reported no display within 10 s"
    export DISPLAY=":$num"
    # Keep SDL and other toolkits on this X server, whatever the desktop outside uses.
    unset WAYLAND_DISPLAY
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    for ((i = 0; i < 100; i++)); do
        "$XPROBE" geometry root >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    e2e_fail "Xvfb on $DISPLAY does not answer"
}

# Starts openbox, a small window manager of the EWMH kind desktops run, on the private Xvfb
# (started first if need be), with its own settings only, and waits until it manages the screen.
e2e_start_window_manager() {
    command -v openbox >/dev/null ||
        e2e_fail "openbox is not installed; scripts/install-deps installs it"
    [[ -n ${DISPLAY:-} && -n $E2E_XVFB_PID ]] || e2e_start_xvfb
    mkdir -p "$E2E_TMP/wm-config" "$E2E_TMP/wm-cache"
    XDG_CONFIG_HOME=$E2E_TMP/wm-config XDG_CACHE_HOME=$E2E_TMP/wm-cache \
        openbox --sm-disable >"$E2E_OUT/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    local i
    for ((i = 0; i < 200; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "openbox ended at start: $(cat "$E2E_OUT/openbox.log")"
        sleep 0.05
    done
    e2e_fail "openbox did not take the screen within 10 s"
}

# Starts a command (the program under test by default) in the background; its output goes to
# $E2E_OUT/program.<n>.out and .err.
e2e_start_program() {
    (($# > 0)) || set -- "${PELLIN:?PELLIN names the program under test}"
    [[ -x $1 ]] || e2e_fail "not an executable: $1"
    [[ -n $E2E_PID ]] && e2e_running && e2e_fail "a program is still running (pid $E2E_PID)"
    E2E_RUN=$((E2E_RUN + 1))
    E2E_STATUS=""
    E2E_WIN=""
    "$@" >"$E2E_OUT/program.$E2E_RUN.out" 2>"$E2E_OUT/program.$E2E_RUN.err" &
    E2E_PID=$!
    e2e_log "started $* as pid $E2E_PID"
}

# Waits for a viewable top-level window with that name and makes it the current one (E2E_WIN).
e2e_expect_window() {
    local name=$1 timeout_ms=${2:-10000} id
    id=$("$XPROBE" wait-window "$name" "$timeout_ms") ||
        e2e_fail "no window \"$name\" appeared within $timeout_ms ms"
    E2E_WIN=$id
}

# e2e_hold stops the program (SIGSTOP) so that a screen it shows only for a while stays as it
# is while a test looks at it closely: the X server keeps the window's pixels. e2e_resume lets
# the program go on; its clock has run meanwhile, so a pause it was in may end at once.
e2e_hold() { kill -STOP "$E2E_PID" || e2e_fail "could not stop pid $E2E_PID"; }
e2e_resume() { kill -CONT "$E2E_PID" || e2e_fail "could not resume pid $E2E_PID"; }

# Prints "x y w h" of the current window's client area: its root position and size.
e2e_geometry() { "$XPROBE" geometry "$E2E_WIN"; }

# Prints the colour (RRGGBB) of a client pixel of the current window.
e2e_pixel() { "$XPROBE" pixel "$E2E_WIN" "$1" "$2"; }

# e2e_expect_pixel <what> <x> <y> <RRGGBB> [timeout_ms]: the client pixel shows that colour
# (within E2E_TOL) now or within the timeout.
e2e_expect_pixel() {
    local what=$1 x=$2 y=$3 rgb=$4 timeout_ms=${5:-2000} seen
    seen=$("$XPROBE" wait-pixel "$E2E_WIN" "$x" "$y" "$rgb" "$E2E_TOL" "$timeout_ms" 2>/dev/null) ||
        e2e_fail "$what: pixel ($x, $y) is ${seen:-unreadable}, expected $rgb"
}

# Prints how many pixels of the region (client x y w h) have that colour.
e2e_count() {
    local rgb=$1
    shift
    "$XPROBE" count-colour "$E2E_WIN" "$rgb" "$E2E_TOL" "$@"
}

# e2e_expect_count <what> <RRGGBB> <min> <timeout_ms> <x> <y> <w> <h>: at least <min> pixels of
# the region have that colour, now or within the timeout.
e2e_expect_count() {
    local what=$1 rgb=$2 min=$3 timeout_ms=$4 seen
    shift 4
    seen=$("$XPROBE" wait-count "$E2E_WIN" "$rgb" "$E2E_TOL" "$min" "$timeout_ms" "$@" 2>/dev/null) ||
        e2e_fail "$what: ${seen:-no} pixels of $rgb in ($*), expected at least $min"
}

# Saves the current window's client area as $E2E_OUT/<name>.png.
e2e_shot() { "$XPROBE" shot "$E2E_WIN" "$E2E_OUT/$1.png"; }

# Moves the pointer to a client point of the current window and clicks the left button there.
e2e_click() {
    local x=$1 y=$2
    timeout 10 xdotool mousemove --window "$E2E_WIN" "$x" "$y" click 1 ||
        e2e_fail "xdotool could not click at ($x, $y)"
}

# Gives the current window the keyboard focus and presses and releases a key (an X keysym name
# such as Escape or Return). The events come through XTEST, as from a real keyboard.
e2e_key() {
    local key=$1
    timeout 10 xdotool windowfocus --sync "$E2E_WIN" ||
        e2e_fail "xdotool could not focus window $E2E_WIN"
    timeout 10 xdotool key "$key" || e2e_fail "xdotool could not press $key"
}

# Asks the current window to close, as a window manager's close box does.
e2e_close() {
    "$XPROBE" close "$E2E_WIN" || e2e_fail "could not send the close request to $E2E_WIN"
}

# Waits up to <timeout_ms> for the program to end; sets E2E_STATUS. Returns 1 if it still runs.
e2e_wait_exit() {
    local timeout_ms=${1:-5000} deadline
    deadline=$(($(e2e_now_ms) + timeout_ms))
    while e2e_running; do
        (($(e2e_now_ms) < deadline)) || return 1
        sleep 0.05
    done
    wait "$E2E_PID" 2>/dev/null
    E2E_STATUS=$?
    return 0
}

# e2e_expect_exit <what> <status> [timeout_ms]: the program ends with that status in time.
e2e_expect_exit() {
    local what=$1 status=$2 timeout_ms=${3:-3000}
    e2e_wait_exit "$timeout_ms" || e2e_fail "$what: the program still runs after $timeout_ms ms"
    ((E2E_STATUS == status)) || e2e_fail "$what: exit status $E2E_STATUS, expected $status"
}

# e2e_expect_running <what>: the program still runs and its window is still mapped.
e2e_expect_running() {
    e2e_running || { e2e_wait_exit 0; e2e_fail "$1: the program has ended"; }
    "$XPROBE" geometry "$E2E_WIN" >/dev/null 2>&1 || e2e_fail "$1: the window has gone"
    if "$XPROBE" wait-gone "$E2E_WIN" 0 2>/dev/null; then
        e2e_fail "$1: the window is no longer mapped"
    fi
}

# e2e_expect_output <what> <extended regex> [timeout_ms]: a line of the program's stdout or
# stderr matches, now or within the timeout.
e2e_expect_output() {
    local what=$1 re=$2 timeout_ms=${3:-3000} deadline
    deadline=$(($(e2e_now_ms) + timeout_ms))
    until cat "$E2E_OUT/program.$E2E_RUN.out" "$E2E_OUT/program.$E2E_RUN.err" 2>/dev/null |
        grep -Eq -- "$re"; do
        (($(e2e_now_ms) < deadline)) || e2e_fail "$what: no output line matches /$re/ after $timeout_ms ms"
        sleep 0.05
    done
}

# e2e_at "<l t r b>" <nx> <dx> <ny> <dy>: prints the point at fractions nx/dx of the width and
# ny/dy of the height of a rectangle, e.g. 1 2 1 2 for its centre.
e2e_at() {
    local l t r b
    read -r l t r b <<<"$1"
    echo "$((l + (r - l) * $2 / $3)) $((t + (b - t) * $4 / $5))"
}

# e2e_xywh "<l t r b>": prints the rectangle as "x y w h" for the counting helpers.
e2e_xywh() {
    local l t r b
    read -r l t r b <<<"$1"
    echo "$l $t $((r - l)) $((b - t))"
}

# e2e_inset "<l t r b>" <n>: the rectangle shrunk by n pixels on every side.
e2e_inset() {
    local l t r b
    read -r l t r b <<<"$1"
    echo "$((l + $2)) $((t + $2)) $((r - $2)) $((b - $2))"
}

# e2e_ink <RRGGBB> <x> <y> <w> <h>: prints "x y w h count" of the box round the region's pixels
# that are not that colour (within E2E_TOL): the ink of a text on a plain box; "none" if none.
e2e_ink() {
    local rgb=$1
    shift
    "$XPROBE" ink "$E2E_WIN" "$rgb" "$E2E_TOL" "$@"
}
