#!/usr/bin/env bash
# The system menu opens with a right-click in the window; its about entry, chosen by its
# mnemonic, shows the about box over a running game, and Escape closes the box again while the
# main window and its game stay.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"

main=$E2E_WIN
read -r mx my <<<"$(e2e_at "$E2E_VIEW" 1 2 3 4)"
timeout 10 xdotool mousemove --window "$main" "$mx" "$my" click 3 ||
    e2e_fail "xdotool could not right-click"
# The popup is drawn in the main window's own colours: face grey round the pointer.
e2e_expect_pixel "the system menu" $((mx + 10)) $((my + 4)) "$E2E_FACE" 2000
timeout 10 xdotool key a || e2e_fail "xdotool could not press a"

about=$("$XPROBE" wait-window "Pellinのﾊﾞｰｼﾞｮﾝ情報" 3000) || e2e_fail "no about box appeared"
E2E_WIN=$about
e2e_expect_count "the about box's icon" FFFF00 20 2000
e2e_expect_count "the about box's face" "$E2E_FACE" 5000 500

# The main window still shows the game screen below the box, which covers its top.
E2E_WIN=$main
read -r l t r b <<<"$E2E_VIEW"
e2e_expect_pixel "behind the about box: disc, left end" $(e2e_at "$E2E_VIEW" 1 32 1 2) "$E2E_FIELD" 500
e2e_expect_pixel "behind the about box: disc, right end" $(e2e_at "$E2E_VIEW" 31 32 1 2) "$E2E_FIELD" 500
e2e_expect_count "behind the about box: the disc's lower half" "$E2E_FIELD" \
    $(((r - l) * (b - t) / 2 * 6 / 10)) 500 $l $(((t + b) / 2)) $((r - l)) $(((b - t) / 2))

E2E_WIN=$about
e2e_key Escape
"$XPROBE" wait-gone "$about" 2000 || e2e_fail "Escape did not close the about box"
E2E_WIN=$main
e2e_expect_running "after the about box"
e2e_key Escape
e2e_expect_exit "Escape after the about box" 0 "${E2E_EXIT_MS:-500}"
