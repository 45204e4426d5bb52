#!/usr/bin/env bash
# The rig itself under Xvfb: xprobe's commands and the lib.sh helpers against xdummy, a window
# whose colours, position and behaviour are known, and against the root window.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" || exit 1
: "${XDUMMY:?XDUMMY names the xdummy binary}"

# expect_eq <what> <actual> <expected>
expect_eq() { [[ $2 == "$3" ]] || e2e_fail "$1: got '$2', expected '$3'"; }

# expect_status <what> <expected status> <command...>: runs the command, output discarded.
expect_status() {
    local what=$1 want=$2 got
    shift 2
    "$@" >/dev/null 2>&1
    got=$?
    ((got == want)) || e2e_fail "$what: status $got, expected $want"
}

e2e_start_xvfb

# The root window: the screen Xvfb was asked for, readable pixel by pixel and as a whole.
expect_eq "root geometry" "$("$XPROBE" geometry root)" "0 0 1024 768"
[[ $("$XPROBE" pixel root 0 0) =~ ^[0-9A-F]{6}$ ]] || e2e_fail "root pixel is not RRGGBB"
"$XPROBE" shot root "$E2E_OUT/root.png" || e2e_fail "shot of the root window"
expect_eq "root shot size" "$(od -An -tx1 -j16 -N8 "$E2E_OUT/root.png" | tr -d ' \n')" \
    "0000040000000300"

# Usage errors and impossible requests are status 2, distinct from a failed wait.
expect_status "no command" 2 "$XPROBE"
expect_status "unknown command" 2 "$XPROBE" frobnicate
expect_status "colour that is not RRGGBB" 2 "$XPROBE" count-colour root 12345 0
expect_status "region outside the window" 2 "$XPROBE" count-colour root 000000 0 1000 700 50 50
expect_status "pixel outside the window" 2 "$XPROBE" pixel root 1024 0
expect_status "close of a window that takes no WM_DELETE_WINDOW" 2 "$XPROBE" close root

# A missing window is a bounded wait that fails.
start=$(e2e_now_ms)
expect_status "wait for a window that never comes" 1 "$XPROBE" wait-window "no such window" 300
(($(e2e_now_ms) - start < 3000)) || e2e_fail "wait-window overran its timeout"

# A 200 x 150 window at root (40, 30): blue, with an orange box at client (10, 20), 30 x 40.
e2e_start_program "$XDUMMY" "rig dummy" 3366CC 200 150 AA5500 10 20 30 40
e2e_expect_window "rig dummy" 5000
expect_eq "client geometry" "$(e2e_geometry)" "40 30 200 150"

e2e_expect_pixel "window fill" 5 5 3366CC
e2e_expect_pixel "box, top left pixel" 10 20 AA5500
e2e_expect_pixel "box, bottom right pixel" 39 59 AA5500
expect_eq "just right of the box" "$(e2e_pixel 40 20)" 3366CC
expect_eq "just below the box" "$(e2e_pixel 10 60)" 3366CC
expect_eq "close colour within tolerance" "$(E2E_TOL=3 e2e_count AA5702)" 1200
expect_eq "close colour outside tolerance" "$(E2E_TOL=1 e2e_count AA5702)" 0
expect_eq "count in the whole window" "$(e2e_count AA5500)" 1200
expect_eq "count in a region" "$(e2e_count AA5500 0 0 25 25)" 75
expect_eq "count of the fill" "$(e2e_count 3366CC)" $((200 * 150 - 1200))
expect_eq "ink of the box on the fill" "$(e2e_ink 3366CC 0 0 200 150)" "10 20 30 40 1200"
expect_eq "ink of the part of the box in a region" "$(e2e_ink 3366CC 30 50 100 100)" "30 50 10 10 100"
expect_eq "ink where there is only fill" "$(e2e_ink 3366CC 100 0 50 50)" none
expect_eq "ink within tolerance is none" "$(E2E_TOL=3 e2e_ink 3369C9 50 50 20 20)" none
expect_status "ink of a region outside the window" 2 "$XPROBE" ink "$E2E_WIN" 3366CC 0 190 0 20 20

# Waits that cannot succeed end at their timeout with status 1 and report what they saw.
start=$(e2e_now_ms)
seen=$("$XPROBE" wait-pixel "$E2E_WIN" 5 5 FFFFFF 0 300 2>/dev/null)
expect_eq "wait-pixel mismatch status" $? 1
expect_eq "wait-pixel reports the last colour" "$seen" 3366CC
seen=$("$XPROBE" wait-count "$E2E_WIN" AA5500 0 1201 300 2>/dev/null)
expect_eq "wait-count shortfall status" $? 1
expect_eq "wait-count reports the last count" "$seen" 1200
expect_status "wait-gone of a live window" 1 "$XPROBE" wait-gone "$E2E_WIN" 300
(($(e2e_now_ms) - start < 5000)) || e2e_fail "the failing waits overran their timeouts"
(E2E_OUT=$E2E_TMP e2e_expect_pixel "a failing check" 5 5 FFFFFF 100) 2>/dev/null &&
    e2e_fail "e2e_expect_pixel passed on a wrong colour"
(E2E_OUT=$E2E_TMP e2e_expect_count "a failing count" AA5500 1201 100) 2>/dev/null &&
    e2e_fail "e2e_expect_count passed on too few pixels"

e2e_shot dummy || e2e_fail "shot of the dummy window"
expect_eq "dummy shot size" "$(od -An -tx1 -j16 -N8 "$E2E_OUT/dummy.png" | tr -d ' \n')" \
    "000000c800000096"

# Clicks land at client coordinates; keys reach the focused window.
e2e_click 25 35
e2e_expect_output "click at client (25, 35)" "^release 1 25 35$"
e2e_key a
e2e_expect_output "key a" "^key a$"
e2e_expect_running "after a click and a key"

# The close request arrives as a window manager's WM_DELETE_WINDOW.
e2e_close
e2e_expect_output "close request" "^close$"
e2e_expect_exit "after the close request" 7 3000
"$XPROBE" wait-gone "$E2E_WIN" 2000 || e2e_fail "window still there after its program ended"

# A second program in the same server; Escape ends it with status 0.
e2e_start_program "$XDUMMY" "rig dummy 2" 00FF00 120 80
e2e_expect_window "rig dummy 2" 5000
e2e_expect_pixel "second window" 60 40 00FF00
e2e_key Escape
e2e_expect_exit "after Escape" 0 3000

e2e_log "rig works on $DISPLAY"
