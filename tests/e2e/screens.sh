# The two screens of the game's window, told apart by their pixels, and the start of the program
# under a fresh Xvfb. Sourced after lib.sh and layout.sh.

# Starts Xvfb and the program, waits for its window "Pellin" and checks that its client area has
# the size that layout.sh expects (otherwise every probe point below would be off).
e2e_start_pellin() {
    [[ -n ${DISPLAY:-} && -n $E2E_XVFB_PID ]] || e2e_start_xvfb
    e2e_start_program "${PELLIN:?PELLIN names the program under test}"
    e2e_expect_window Pellin 15000
    local x y w h l t r b
    read -r x y w h <<<"$(e2e_geometry)"
    read -r l t r b <<<"$E2E_CLIENT"
    ((w == r - l && h == b - t)) ||
        e2e_fail "the client area is ${w}x${h}, layout.sh expects $((r - l))x$((b - t)): correct layout.sh"
}

# e2e_expect_title_screen <what> [timeout_ms]: dark playfield, pale rose title box, the two
# near-white buttons, no target in sight, and the dialog's face around the playfield.
e2e_expect_title_screen() {
    local what=$1 timeout_ms=${2:-3000}
    e2e_expect_pixel "$what: title box" $E2E_AT_TITLE "$E2E_TITLE_BOX" "$timeout_ms"
    e2e_expect_pixel "$what: title box, right part" $E2E_AT_TITLE_RIGHT "$E2E_TITLE_BOX" 500
    e2e_expect_pixel "$what: Start button" $E2E_AT_START "$E2E_FIELD" 500
    e2e_expect_pixel "$what: Exit button" $E2E_AT_EXIT "$E2E_FIELD" 500
    e2e_expect_pixel "$what: playfield corner" $E2E_AT_CORNER "$E2E_BACKGROUND" 500
    e2e_expect_pixel "$what: playfield, left of the title" \
        $(e2e_at "$E2E_VIEW" 1 32 1 2) "$E2E_BACKGROUND" 500
    e2e_expect_pixel "$what: dialog margin" $E2E_AT_MARGIN "$E2E_FACE" 500
    local red
    red=$(e2e_count "$E2E_TARGET" $(e2e_xywh "$E2E_VIEW"))
    ((red == 0)) || e2e_fail "$what: $red target-red pixels on the title screen"
}

# e2e_expect_game_screen <what> [timeout_ms]: the near-white disc fills the playfield (most of
# its pixels, and both ends of its middle line, where no target can lie), red targets are on it,
# the corners stay dark and the title box has gone.
e2e_expect_game_screen() {
    local what=$1 timeout_ms=${2:-3000} l t r b
    read -r l t r b <<<"$E2E_VIEW"
    local area=$(((r - l) * (b - t)))
    e2e_expect_count "$what: near-white disc" "$E2E_FIELD" $((area * 6 / 10)) "$timeout_ms" \
        $(e2e_xywh "$E2E_VIEW")
    e2e_expect_count "$what: red targets" "$E2E_TARGET" 300 1000 $(e2e_xywh "$E2E_VIEW")
    e2e_expect_pixel "$what: disc, left end" $(e2e_at "$E2E_VIEW" 1 32 1 2) "$E2E_FIELD" 500
    e2e_expect_pixel "$what: disc, right end" $(e2e_at "$E2E_VIEW" 31 32 1 2) "$E2E_FIELD" 500
    e2e_expect_pixel "$what: playfield corner" $E2E_AT_CORNER "$E2E_BACKGROUND" 500
    local rose
    rose=$(e2e_count "$E2E_TITLE_BOX" $(e2e_xywh "$E2E_TITLE"))
    ((rose == 0)) || e2e_fail "$what: $rose pixels of the title box on the game screen"
}

# Opens the about box from the system menu (a right-click in the playfield, then the entry's
# mnemonic) and prints its window id; E2E_WIN stays the main window.
e2e_open_about_box() {
    local mx my about
    read -r mx my <<<"$(e2e_at "$E2E_VIEW" 1 2 3 4)"
    timeout 10 xdotool mousemove --window "$E2E_WIN" "$mx" "$my" click 3 >&2 ||
        e2e_fail "xdotool could not right-click"
    e2e_expect_pixel "the system menu" $((mx + 10)) $((my + 4)) "$E2E_FACE" 2000
    timeout 10 xdotool key a >&2 || e2e_fail "xdotool could not press a"
    about=$("$XPROBE" wait-window "Pellinのﾊﾞｰｼﾞｮﾝ情報" 3000) || e2e_fail "no about box appeared"
    echo "$about"
}

# e2e_expect_fixed_size <what> <id>: the window's size hints hold it at its own client size, so
# a window manager offers neither resizing nor maximising.
e2e_expect_fixed_size() {
    local what=$1 id=$2 x y w h hints
    read -r x y w h <<<"$("$XPROBE" geometry "$id")"
    hints=$("$XPROBE" size-hints "$id") || e2e_fail "$what: no WM_NORMAL_HINTS"
    [[ $hints == "min $w $h max $w $h" ]] ||
        e2e_fail "$what: size hints \"$hints\" for a ${w}x${h} window"
}

# e2e_expect_wheel_turns <what>: six real wheel notches over the playfield turn the targets, so
# that the red in the playfield's quarters shifts, within 2.5 s. Until the ball reaches a target
# nothing else moves one.
e2e_target_quarters() {
    local l t r b w h
    read -r l t r b <<<"$E2E_VIEW"
    w=$(((r - l) / 2)) h=$(((b - t) / 2))
    echo "$(e2e_count "$E2E_TARGET" $l $t $w $h) $(e2e_count "$E2E_TARGET" $((l + w)) $t $w $h)" \
        "$(e2e_count "$E2E_TARGET" $l $((t + h)) $w $h) $(e2e_count "$E2E_TARGET" $((l + w)) $((t + h)) $w $h)"
}
e2e_expect_wheel_turns() {
    local what=$1 a1 a2 a3 a4 b1 b2 b3 b4 moved d deadline
    read -r a1 a2 a3 a4 <<<"$(e2e_target_quarters)"
    timeout 10 xdotool mousemove --window "$E2E_WIN" $E2E_CLICK_START click --repeat 6 --delay 10 5 ||
        e2e_fail "$what: xdotool could not turn the wheel"
    deadline=$(($(e2e_now_ms) + 2500))
    while :; do
        read -r b1 b2 b3 b4 <<<"$(e2e_target_quarters)"
        moved=0
        for d in $((a1 - b1)) $((a2 - b2)) $((a3 - b3)) $((a4 - b4)); do moved=$((moved + ${d#-})); done
        ((moved > 200)) && return 0
        (($(e2e_now_ms) < deadline)) ||
            e2e_fail "$what: six wheel notches moved the targets' red by $moved pixels over the quarters ($a1 $a2 $a3 $a4 -> $b1 $b2 $b3 $b4)"
        sleep 0.05
    done
}
