#!/usr/bin/env bash
# The window "Pellin" opens on the title screen; a click on Start shows the game screen, the
# wheel turns the targets, and clicks on the buttons' places during a game change nothing.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_shot title

e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"
e2e_shot game

# During a game the buttons are not drawn and do not answer: no second game, no exit.
e2e_click $E2E_CLICK_START
e2e_click $E2E_CLICK_EXIT
sleep 0.3
e2e_expect_running "after clicks on Start and Exit during a game"
e2e_expect_game_screen "after clicks on Start and Exit during a game" 500

# Real wheel notches turn the targets: the red in the playfield's quarters shifts. The turn is
# drawn with the game's next step, after the stage's one-second pause; until the ball reaches a
# target nothing else moves one.
quarters() {
    local l t r b w h
    read -r l t r b <<<"$E2E_VIEW"
    w=$(((r - l) / 2)) h=$(((b - t) / 2))
    echo "$(e2e_count "$E2E_TARGET" $l $t $w $h) $(e2e_count "$E2E_TARGET" $((l + w)) $t $w $h)" \
        "$(e2e_count "$E2E_TARGET" $l $((t + h)) $w $h) $(e2e_count "$E2E_TARGET" $((l + w)) $((t + h)) $w $h)"
}
read -r a1 a2 a3 a4 <<<"$(quarters)"
timeout 10 xdotool mousemove --window "$E2E_WIN" $E2E_CLICK_START click --repeat 6 --delay 10 5 ||
    e2e_fail "xdotool could not turn the wheel"
deadline=$(($(e2e_now_ms) + 2500))
while :; do
    read -r b1 b2 b3 b4 <<<"$(quarters)"
    moved=0
    for d in $((a1 - b1)) $((a2 - b2)) $((a3 - b3)) $((a4 - b4)); do moved=$((moved + ${d#-})); done
    ((moved > 200)) && break
    (($(e2e_now_ms) < deadline)) ||
        e2e_fail "six wheel notches moved the targets' red by $moved pixels over the quarters ($a1 $a2 $a3 $a4 -> $b1 $b2 $b3 $b4)"
    sleep 0.05
done

e2e_key Escape
e2e_expect_exit "Escape during the game" 0 "${E2E_EXIT_MS:-500}"
