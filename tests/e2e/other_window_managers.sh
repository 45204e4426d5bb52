#!/usr/bin/env bash
# The windows under two window managers that, unlike openbox, go by the Motif hints rather than
# the size hints alone (icewm offers resizing to a window of a fixed size without them), and
# draw a dialog's buttons by what it allows: neither window may be resized or maximised, the
# main window may be minimised, and the about box, a dialog, may not and skips the taskbar.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_xvfb

# start_manager <command>: starts a window manager with a home of its own and waits until it
# manages the screen.
start_manager() {
    command -v "$1" >/dev/null || e2e_fail "$1 is not installed; scripts/install-deps installs it"
    mkdir -p "$E2E_TMP/home-$1"
    HOME=$E2E_TMP/home-$1 "$1" >"$E2E_OUT/$1.log" 2>&1 &
    E2E_WM_PID=$!
    local i
    for ((i = 0; i < 200; i++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$E2E_WM_PID" 2>/dev/null || e2e_fail "$1 ended at start: $(cat "$E2E_OUT/$1.log")"
        sleep 0.05
    done
    e2e_fail "$1 did not take the screen within 10 s"
}

# expect_actions <what> <id> <minimise: 0|1>: _NET_WM_ALLOWED_ACTIONS as the manager set it.
expect_actions() {
    local what=$1 id=$2 minimise=$3 actions action
    actions=" $("$XPROBE" allowed-actions "$id") "
    for action in _NET_WM_ACTION_CLOSE _NET_WM_ACTION_MOVE; do
        [[ $actions == *" $action "* ]] || e2e_fail "$what: $action is not allowed:$actions"
    done
    for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
        [[ $actions != *" $action "* ]] || e2e_fail "$what: $action is allowed:$actions"
    done
    if ((minimise)); then
        [[ $actions == *" _NET_WM_ACTION_MINIMIZE "* ]] || e2e_fail "$what: minimising is not allowed:$actions"
    else
        [[ $actions != *" _NET_WM_ACTION_MINIMIZE "* ]] || e2e_fail "$what: minimising is allowed:$actions"
    fi
}

for manager in icewm fluxbox; do
    start_manager "$manager"
    e2e_start_pellin
    e2e_expect_title_screen "$manager: at start-up" 5000
    main=$E2E_WIN
    about=$(e2e_open_about_box)
    # The manager sets what it allows once it has taken the window on.
    for ((i = 0; i < 40; i++)); do
        [[ -n $("$XPROBE" allowed-actions "$about" 2>/dev/null) ]] && break
        sleep 0.05
    done
    expect_actions "$manager: the main window" "$main" 1
    expect_actions "$manager: the about box" "$about" 0
    [[ $(xprop -id "$about" -notype _NET_WM_STATE) == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
        e2e_fail "$manager: the about box is in the taskbar"
    E2E_WIN=$about
    e2e_key Escape
    "$XPROBE" wait-gone "$about" 2000 || e2e_fail "$manager: Escape did not close the about box"
    E2E_WIN=$main
    e2e_key Escape
    e2e_expect_exit "$manager: Escape" 0 3000
    e2e_stop_pid "$E2E_WM_PID"
    E2E_WM_PID=""
    # The check window a manager names outlives it on the root: the next one is waited for.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK
done
