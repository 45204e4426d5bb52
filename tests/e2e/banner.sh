#!/usr/bin/env bash
# A game left alone ends with "Game Over!!": each game's first stage is laid out by a fresh
# thread's generator, always the same, and with the wheel untouched the ball falls through the
# middle past every target and leaves the playfield about four seconds after the stage's pause.
# The banner is near-white text on the pink box with its grey outline, across the playfield's
# middle, for a second; then the title screen is back.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "after a click on Start"

read -r l t r b <<<"$E2E_BANNER"
w=$((r - l)) h=$((b - t))
e2e_expect_count "the banner box" "$E2E_BANNER_BOX" $(((w - 2) * (h - 2) * 9 / 10)) 12000 \
    $(e2e_xywh "$E2E_BANNER")
# The banner stays a second only, which a loaded machine can spend on the first few looks: the
# program is held still until every look at the banner is done.
e2e_hold
e2e_shot banner
for corner in "$l $t" "$((r - 1)) $t" "$l $((b - 1))" "$((r - 1)) $((b - 1))"; do
    e2e_expect_pixel "the banner box's outline" $corner "$E2E_BANNER_LINE" 100
done
e2e_expect_pixel "the banner box's fill" $((l + 5)) $(((t + b) / 2)) "$E2E_BANNER_BOX" 100
# Just outside the box the disc shows again.
e2e_expect_pixel "the disc above the banner's left end" $((l + 5)) $((t - 2)) "$E2E_FIELD" 100

# The text's ink: 11 half-width cells of 13 pixels make "Game Over!!" 137 pixels wide here;
# "Game Clear!!" would be 150 and "Stage Clear!!" about 163.
read -r ix iy iw ih n <<<"$(e2e_ink "$E2E_BANNER_BOX" $((l + 1)) $((t + 1)) $((w - 2)) $((h - 2)))"
[[ $ix != none ]] || e2e_fail "the banner has no text"
((iw >= 135 && iw <= 139 && ih >= 19 && ih <= 23)) ||
    e2e_fail "the banner's ink is ${iw}x${ih}, expected 137x21 for \"Game Over!!\" at 20 points"
dx=$((ix + iw / 2 - (l + r) / 2))
((${dx#-} <= 3)) || e2e_fail "the banner's text is centred at x $((ix + iw / 2)), the box at $(((l + r) / 2))"
white=$(e2e_count "$E2E_FIELD" $((l + 1)) $((t + 1)) $((w - 2)) $((h - 2)))
((white * 3 >= n)) || e2e_fail "only $white of the banner text's $n ink pixels are near-white $E2E_FIELD"
e2e_resume

# After its second the game is over and the title screen is back.
e2e_expect_title_screen "after the banner" 2500
e2e_expect_running "after the game"
e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 3000
