#!/usr/bin/env bash
# What the windows tell a window manager, read from their properties: the main window and the
# about box keep their size (minimum and maximum size hints at the client size), and the about
# box is the main window's transient, centred over its client area; the space bar presses its OK.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
main=$E2E_WIN
e2e_expect_fixed_size "the main window" "$main"
# SDL marks its windows transient for the root window, which ties them to no other window.
main_owner=$("$XPROBE" transient-for "$main")
[[ $main_owner == none || $main_owner == root ]] ||
    e2e_fail "the main window is transient for window $main_owner"

about=$(e2e_open_about_box)
e2e_expect_fixed_size "the about box" "$about"
owner=$("$XPROBE" transient-for "$about")
((owner == main)) || e2e_fail "the about box is transient for '$owner', not for the main window $main"

read -r mx my mw mh <<<"$("$XPROBE" geometry "$main")"
read -r ax ay aw ah <<<"$("$XPROBE" geometry "$about")"
((ax == mx + (mw - aw) / 2 && ay == my + (mh - ah) / 2)) ||
    e2e_fail "the about box's client area is at ($ax, $ay), ${aw}x${ah}; centred over the main window's ($mx, $my), ${mw}x${mh} it is at ($((mx + (mw - aw) / 2)), $((my + (mh - ah) / 2)))"

# Its OK button has the focus: the space bar presses it.
E2E_WIN=$about
e2e_key space
"$XPROBE" wait-gone "$about" 2000 || e2e_fail "the space bar did not press the about box's OK"
E2E_WIN=$main
e2e_key Escape
e2e_expect_exit "Escape" 0 3000
