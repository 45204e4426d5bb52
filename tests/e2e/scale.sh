#!/usr/bin/env bash
# At scale 2 the window is twice the size and the title screen's colours sit where the layout
# puts them, doubled, its text drawn finer rather than enlarged; a click on Start at the doubled
# place starts the game. PELLIN_SCALE and the X resources' Xft.dpi give the same window; a bad
# PELLIN_SCALE warns and draws at scale 1.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1
source "$here/scaled.sh" || exit 1

# The layout at scale 1, kept for the run that falls back to it.
SCALE1_CLIENT=$E2E_CLIENT
SCALE1_TITLE=$E2E_TITLE

E2E_VIEW=$(double "$E2E_VIEW")
E2E_TITLE=$(double "$E2E_TITLE")
E2E_START=$(double "$E2E_START")
E2E_EXIT=$(double "$E2E_EXIT")
E2E_CLIENT=$(double "$E2E_CLIENT")
# Again, so that the probe and click points follow the doubled boxes.
source "$here/layout.sh" || exit 1

# A screen that holds the doubled window.
export E2E_SCREEN=1280x1024
e2e_start_xvfb
PROGRAM=${PELLIN:?PELLIN names the program under test}
ENV=$(command -v env)

# A bad PELLIN_SCALE says so and draws at scale 1: the picture the scale-2 one is measured by.
e2e_start_program "$ENV" PELLIN_SCALE=7 "$PROGRAM"
e2e_expect_window Pellin 15000
e2e_expect_output "PELLIN_SCALE=7" "PELLIN_SCALE='7' is not a scale from 1 to 4 in steps of 0.25"
expect_client "PELLIN_SCALE=7" "$SCALE1_CLIENT"
e2e_expect_pixel "PELLIN_SCALE=7: title box" $(e2e_at "$SCALE1_TITLE" 1 8 1 2) "$E2E_TITLE_BOX" 5000
read -r x1 y1 w1 h1 n1 <<<"$(title_ink "$SCALE1_TITLE")"
[[ $n1 =~ ^[0-9]+$ ]] || e2e_fail "no title text at scale 1"
end_program "PELLIN_SCALE=7"

# --scale 2: the doubled layout, then a game from a click at the doubled Start.
PELLIN="$PROGRAM --scale 2"
e2e_start_program $PELLIN
e2e_expect_window Pellin 15000
expect_client "--scale 2" "$E2E_CLIENT"
e2e_expect_title_screen "--scale 2, at start-up" 5000
e2e_shot title-scale2
# The title text is twice the size, in its place, and drawn at the finer resolution: not the
# scale-1 picture doubled, which would have exactly the doubled box and four times the ink.
read -r x2 y2 w2 h2 n2 <<<"$(title_ink "$E2E_TITLE")"
[[ $n2 =~ ^[0-9]+$ ]] || e2e_fail "no title text at scale 2"
for d in $((x2 - 2 * x1)) $((y2 - 2 * y1)) $((w2 - 2 * w1)) $((h2 - 2 * h1)); do
    ((${d#-} <= 3)) || e2e_fail "the title's ink at scale 2 ($x2 $y2 $w2 $h2) is not that at scale 1 ($x1 $y1 $w1 $h1) doubled"
done
[[ "$x2 $y2 $w2 $h2 $n2" != "$((2 * x1)) $((2 * y1)) $((2 * w1)) $((2 * h1)) $((4 * n1))" ]] ||
    e2e_fail "the title text at scale 2 is the scale-1 text enlarged"
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "--scale 2, after a click on the doubled Start"
end_program "--scale 2"

# PELLIN_SCALE=2 alone does the same.
e2e_start_program "$ENV" PELLIN_SCALE=2 "$PROGRAM"
e2e_expect_window Pellin 15000
expect_client "PELLIN_SCALE=2" "$E2E_CLIENT"
e2e_expect_title_screen "PELLIN_SCALE=2" 5000
end_program "PELLIN_SCALE=2"

# So does a desktop that says 192 dpi in its X resources, as xrdb leaves it.
timeout 10 xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192" ||
    e2e_fail "xprop could not set the X resources"
e2e_start_program "$ENV" -u PELLIN_SCALE -u GDK_SCALE "$PROGRAM"
e2e_expect_window Pellin 15000
expect_client "Xft.dpi: 192" "$E2E_CLIENT"
e2e_expect_title_screen "Xft.dpi: 192" 5000
end_program "Xft.dpi: 192"

