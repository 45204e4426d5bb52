#!/usr/bin/env bash
# Where the window opens: centred on the screen, but on a screen smaller than the window its top
# left stays on the screen, so that its title bar can still be grabbed. One private Xvfb of each
# size in the table.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

# screen        client's top left (the client area is 481 by 440; the framework centres it at
#               the screen's middle less half its size, each halved rounding down)
screens=(
    "1024x768 272 164"
    "320x240  0   0"
    "800x300  160 0"
    "400x600  0   80"
)

for row in "${screens[@]}"; do
    read -r E2E_SCREEN want_x want_y <<<"$row"
    e2e_start_pellin
    read -r x y w h <<<"$(e2e_geometry)"
    ((x == want_x && y == want_y)) ||
        e2e_fail "on a $E2E_SCREEN screen the window is at ($x, $y), expected ($want_x, $want_y)"
    # Only what lies on the screen can be read back: the dialog's face in its top left corner.
    e2e_expect_pixel "on a $E2E_SCREEN screen: dialog margin" $E2E_AT_MARGIN "$E2E_FACE" 5000
    e2e_stop_pid "$E2E_PID"
    e2e_stop_pid "$E2E_XVFB_PID"
    E2E_XVFB_PID=""
    unset DISPLAY
    e2e_log "$E2E_SCREEN: passed"
done
