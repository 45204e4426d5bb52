#!/usr/bin/env bash
# A window given another size from outside (as a window manager may force one; here an X client
# resizes it) keeps its playfield whole: beyond the dialog's own 481 by 440 the client area shows
# the dialog's face, and a size smaller than its own is undone, on both screens.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

# resize <w> <h>: gives the window that size from outside, and waits for the program's answer.
resize() {
    timeout 10 xdotool windowsize "$E2E_WIN" "$1" "$2" || e2e_fail "xdotool could not resize to $1x$2"
    sleep 0.3
}

# expect_size <what> <w> <h>: the client area has that size, now or within two seconds.
expect_size() {
    local what=$1 want_w=$2 want_h=$3 i x y w h
    for ((i = 0; i < 40; i++)); do
        read -r x y w h <<<"$(e2e_geometry)"
        ((w == want_w && h == want_h)) && return 0
        sleep 0.05
    done
    e2e_fail "$what: the client area is ${w}x${h}, expected ${want_w}x${want_h}"
}

# expect_margins <what> <w> <h>: the strips right of and below the dialog's own client area are
# all the dialog's face.
expect_margins() {
    local what=$1 w=$2 h=$3
    ((w == 481)) ||
        e2e_expect_count "$what: the strip on the right" "$E2E_FACE" $(((w - 481) * h)) 2000 481 0 $((w - 481)) "$h"
    ((h == 440)) ||
        e2e_expect_count "$what: the strip below" "$E2E_FACE" $((481 * (h - 440))) 2000 0 440 481 $((h - 440))
}

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000

# The title screen stands still, so the sizes are tried there; a game ends by itself in time.
resize 640 560
expect_size "made larger" 640 560
expect_margins "the title screen made larger" 640 560
e2e_expect_title_screen "the title screen made larger" 2000

# Smaller in one direction only: the other keeps what it was given.
resize 300 600
expect_size "made narrower" 481 600
e2e_expect_title_screen "the title screen made narrower" 2000
expect_margins "the title screen made narrower" 481 600

# The program asks for its own size back at most once a second.
sleep 1.1
resize 200 150
expect_size "made smaller" 481 440
e2e_expect_title_screen "the title screen made smaller" 2000

# The game's worker repaints the larger window as the dialog does.
resize 640 560
expect_size "made larger again" 640 560
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "a game in the larger window" 5000
expect_margins "a game in the larger window" 640 560

e2e_key Escape
e2e_expect_exit "Escape after the resizes" 0 "${E2E_SIGNAL_MS:-3000}"
faults_expect_no_report "after the resizes"
e2e_log "passed"
