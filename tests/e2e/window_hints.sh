#!/usr/bin/env bash
# What the windows tell a window manager, read from their properties: the main window and the
# about box keep their size (minimum and maximum size hints at the client size, Motif hints
# without resizing or maximising), the main window is a normal one that may be minimised, and
# the about box is a dialog with no taskbar entry, the main window's transient, centred over its
# client area; the space bar presses its OK.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

# property <id> <name>: the value of a window's property as xprop prints it, empty if it has none.
property() { xprop -id "$1" -notype "$2" 2>/dev/null | sed -n "s/^$2 = //p"; }

# expect_motif <what> <id> <minimise: 0|1>: the Motif hints name the functions the manager
# offers and the decorations it draws, neither holding resizing or maximising (nor "all",
# which would mean all but those named); minimising is there for the main window only.
expect_motif() {
    local what=$1 id=$2 minimise=$3 flags functions decorations
    IFS=', ' read -r flags functions decorations _ <<<"$(property "$id" _MOTIF_WM_HINTS)"
    [[ -n $decorations ]] || e2e_fail "$what: no Motif hints"
    ((flags & 3)) || e2e_fail "$what: the Motif hints' flags $flags name neither functions nor decorations"
    # Functions: all 1, resize 2, move 4, minimise 8, maximise 16, close 32.
    ((functions & (1 | 2 | 16))) && e2e_fail "$what: the Motif functions $functions offer resizing or maximising"
    (((functions & (4 | 32)) == (4 | 32))) || e2e_fail "$what: the Motif functions $functions lack moving or closing"
    ((!(functions & 8) == !minimise)) || e2e_fail "$what: the Motif functions $functions, minimising expected: $minimise"
    # Decorations: all 1, border 2, resize handles 4, title 8, menu 16, minimise 32, maximise 64.
    ((decorations & (1 | 4 | 64))) && e2e_fail "$what: the Motif decorations $decorations hold resize handles or a maximise button"
    (((decorations & (2 | 8)) == (2 | 8))) || e2e_fail "$what: the Motif decorations $decorations lack a border or a title"
    ((!(decorations & 32) == !minimise)) || e2e_fail "$what: the Motif decorations $decorations, a minimise button expected: $minimise"
}

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
main=$E2E_WIN
e2e_expect_fixed_size "the main window" "$main"
# SDL marks its windows transient for the root window, which ties them to no other window.
main_owner=$("$XPROBE" transient-for "$main")
[[ $main_owner == none || $main_owner == root ]] ||
    e2e_fail "the main window is transient for window $main_owner"
expect_motif "the main window" "$main" 1
type=$(property "$main" _NET_WM_WINDOW_TYPE)
[[ $type == _NET_WM_WINDOW_TYPE_NORMAL ]] || e2e_fail "the main window's type is '$type'"
[[ $(property "$main" _NET_WM_STATE) != *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
    e2e_fail "the main window skips the taskbar"

about=$(e2e_open_about_box)
e2e_expect_fixed_size "the about box" "$about"
owner=$("$XPROBE" transient-for "$about")
((owner == main)) || e2e_fail "the about box is transient for '$owner', not for the main window $main"

read -r mx my mw mh <<<"$("$XPROBE" geometry "$main")"
read -r ax ay aw ah <<<"$("$XPROBE" geometry "$about")"
# The framework centres a window at its owner's middle less half its own size, each halved
# rounding down.
want_x=$(((mx + mx + mw) / 2 - aw / 2)) want_y=$(((my + my + mh) / 2 - ah / 2))
((ax == want_x && ay == want_y)) ||
    e2e_fail "the about box's client area is at ($ax, $ay), ${aw}x${ah}; centred over the main window's ($mx, $my), ${mw}x${mh} it is at ($want_x, $want_y)"

# Its OK button has the focus: the space bar presses it.
E2E_WIN=$about
e2e_key space
"$XPROBE" wait-gone "$about" 2000 || e2e_fail "the space bar did not press the about box's OK"
E2E_WIN=$main
e2e_key Escape
e2e_expect_exit "Escape" 0 3000
