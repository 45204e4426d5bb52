#!/usr/bin/env bash
# The windows under a window manager (openbox): it offers neither resizing nor maximising for
# either window but still minimising for the main one, which comes back with the title screen
# and goes on taking clicks; it takes the about box for a dialog with no taskbar entry, centred
# over the main window; and the keys the README names for the system menu reach the program
# past the manager's own key bindings.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

# e2e_expect_actions <what> <id>: what the manager allows the window, by _NET_WM_ALLOWED_ACTIONS.
e2e_expect_actions() {
    local what=$1 id=$2 actions action
    actions=" $("$XPROBE" allowed-actions "$id") "
    for action in _NET_WM_ACTION_CLOSE _NET_WM_ACTION_MOVE; do
        [[ $actions == *" $action "* ]] || e2e_fail "$what: $action is not allowed:$actions"
    done
    for action in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
        [[ $actions != *" $action "* ]] || e2e_fail "$what: $action is allowed:$actions"
    done
}

e2e_start_window_manager
e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
main=$E2E_WIN
e2e_expect_actions "the main window" "$main"
[[ " $("$XPROBE" allowed-actions "$main") " == *" _NET_WM_ACTION_MINIMIZE "* ]] ||
    e2e_fail "the main window cannot be minimised"

# The keys of the system menu: the menu opens at the window's top left, its face grey over
# the playfield's dark corner. Escape closes it again.
read -r l t _ _ <<<"$E2E_VIEW"
for key in shift+F10 Menu; do
    e2e_key "$key"
    e2e_expect_count "the system menu opened by $key" "$E2E_FACE" 1000 2000 $l $t 150 30
    e2e_key Escape
    e2e_expect_pixel "after Escape closed the menu of $key" $((l + 20)) $((t + 8)) "$E2E_BACKGROUND" 2000
done

# Minimised as the manager's button does it (WM_CHANGE_STATE), then brought back.
timeout 10 xdotool windowminimize "$main" || e2e_fail "xdotool could not minimise the window"
for ((i = 0; i < 100; i++)); do
    [[ $("$XPROBE" wm-state "$main") == iconic ]] && break
    sleep 0.05
done
[[ $("$XPROBE" wm-state "$main") == iconic ]] || e2e_fail "the window was not minimised"
e2e_running || e2e_fail "the program ended when minimised"
timeout 10 xdotool windowactivate --sync "$main" || e2e_fail "xdotool could not restore the window"
[[ $("$XPROBE" wm-state "$main") == normal ]] || e2e_fail "the window did not come back"
e2e_expect_title_screen "after the window came back" 3000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start in the restored window"

# The about box under the manager: fixed too, a dialog to it (openbox says what it took the
# window for in _OB_APP_TYPE), kept out of the taskbar, and placed where the program put it.
about=$(e2e_open_about_box)
e2e_expect_actions "the about box" "$about"
type=$(xprop -id "$about" -notype _OB_APP_TYPE | sed -n 's/^_OB_APP_TYPE = //p')
[[ $type == '"dialog"' ]] || e2e_fail "openbox took the about box for a window of type $type"
state=$(xprop -id "$about" -notype _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || e2e_fail "the about box is in the taskbar: $state"
[[ $(xprop -id "$main" -notype _NET_WM_STATE) != *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
    e2e_fail "the main window is not in the taskbar"
read -r mx my mw mh <<<"$("$XPROBE" geometry "$main")"
read -r ax ay aw ah <<<"$("$XPROBE" geometry "$about")"
((ax == mx + (mw - aw) / 2 && ay == my + (mh - ah) / 2)) ||
    e2e_fail "the about box's client area is at ($ax, $ay), not centred over the main window's ($mx, $my), ${mw}x${mh}"
E2E_WIN=$about
e2e_key Escape
"$XPROBE" wait-gone "$about" 2000 || e2e_fail "Escape did not close the about box"
E2E_WIN=$main
e2e_key Escape
e2e_expect_exit "Escape" 0 3000
