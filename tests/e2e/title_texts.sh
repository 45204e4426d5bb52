#!/usr/bin/env bash
# The title screen's texts as the window shows them: "ぺりん" at 40 points and the labels "開始"
# in Start and "終了" in Exit at 20 points, in the fixed-pitch Gothic face (IPAGothic here).
# Each text is measured by its ink on its box: the box round it and how many pixels it covers.
# A full-width glyph fills most of its square cell (53 pixels at 40 points, 26 at 20), so the
# title's ink is about 3 x 53 wide and the labels' about 2 x 26; the two labels, of the same
# extent, differ in how much ink their strokes take.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1

# What each text leaves on its box: ink width, height and pixel count, as the working program
# shows them with the Gothic face of scripts/install-deps.
declare -A INK=([title]="152 44 1349" [開始]="49 25 636" [終了]="47 24 435")

# expect_ink <what> <text> <box colour> "<l t r b>": the ink within 2 pixels of the text's
# extent and 10 per cent of its pixel count; a mismatch says which text the ink looks like.
expect_ink() {
    local what=$1 text=$2 fill=$3 rect=$4 x y w h n ew eh en
    read -r x y w h n <<<"$(e2e_ink "$fill" $(e2e_xywh "$rect"))"
    [[ $x != none ]] || e2e_fail "$what: no ink on its box"
    read -r ew eh en <<<"${INK[$text]}"
    if ((${w#-} - ew > 2 || ew - w > 2 || h - eh > 2 || eh - h > 2 ||
        n * 10 > en * 11 || n * 10 < en * 9)); then
        local like="" k kw kh kn
        for k in "${!INK[@]}"; do
            read -r kw kh kn <<<"${INK[$k]}"
            ((w == kw && h == kh && n == kn)) && like=", which is the ink of $k"
        done
        e2e_fail "$what: ink ${w}x${h} with $n pixels, expected ${ew}x${eh} with $en for $text$like"
    fi
    # Centred in its box, give or take the glyphs' bearings.
    local l t r b
    read -r l t r b <<<"$rect"
    local dx=$((x + w / 2 - (l + r) / 2)) dy=$((y + h / 2 - (t + b) / 2))
    ((${dx#-} <= 3 && ${dy#-} <= 8)) ||
        e2e_fail "$what: ink centred at ($((x + w / 2)), $((y + h / 2))), the box at ($(((l + r) / 2)), $(((t + b) / 2)))"
    # Its darkest pixels are the deep-blue of the labels.
    local blue
    blue=$(e2e_count "$E2E_LABEL" $(e2e_xywh "$rect"))
    ((blue * 4 >= n)) || e2e_fail "$what: only $blue of its $n ink pixels are $E2E_LABEL"
}

e2e_start_pellin
e2e_expect_title_screen "at start-up" 5000
expect_ink "the title" title "$E2E_TITLE_BOX" "$E2E_TITLE"
expect_ink "the Start button" 開始 "$E2E_FIELD" "$E2E_START"
expect_ink "the Exit button" 終了 "$E2E_FIELD" "$E2E_EXIT"
e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 3000
