#!/usr/bin/env bash
# A desktop at 150 percent (Xft.dpi 144 in the X resources) draws the window at scale 1.5: the
# client area is 481x440 times 1.5, rounded (722x660), the title screen's colours sit at the
# layout's boxes times 1.5, its text is drawn finer rather than enlarged, and a click on Start at
# its scaled place starts the game. --scale 1.5 and PELLIN_SCALE=1.5 give the same window, and
# Xft.dpi 120 and 168 give 1.25 and 1.75.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1
source "$here/scaled.sh" || exit 1

SCALE1_TITLE=$E2E_TITLE
UNSCALED_CLIENT=$E2E_CLIENT

E2E_VIEW=$(scaled 6 "$E2E_VIEW")
E2E_TITLE=$(scaled 6 "$E2E_TITLE")
E2E_START=$(scaled 6 "$E2E_START")
E2E_EXIT=$(scaled 6 "$E2E_EXIT")
E2E_CLIENT=$(scaled 6 "$E2E_CLIENT")
# Again, so that the probe and click points follow the scaled boxes.
source "$here/layout.sh" || exit 1

export E2E_SCREEN=1280x1024
e2e_start_xvfb
PROGRAM=${PELLIN:?PELLIN names the program under test}
ENV=$(command -v env)

# with_xft_dpi <dpi>: the X resources say that density, as xrdb leaves them.
with_xft_dpi() {
    timeout 10 xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1" ||
        e2e_fail "xprop could not set the X resources"
}

# The title's ink at scale 1, which the scaled one is measured by.
e2e_start_program "$PROGRAM" --scale 1
e2e_expect_window Pellin 15000
expect_client "--scale 1" "$UNSCALED_CLIENT"
e2e_expect_pixel "--scale 1: title box" $(e2e_at "$SCALE1_TITLE" 1 8 1 2) "$E2E_TITLE_BOX" 5000
read -r x1 y1 w1 h1 n1 <<<"$(title_ink "$SCALE1_TITLE")"
[[ $n1 =~ ^[0-9]+$ ]] || e2e_fail "no title text at scale 1"
end_program "--scale 1"

with_xft_dpi 144
e2e_start_program "$ENV" -u PELLIN_SCALE -u GDK_SCALE "$PROGRAM"
e2e_expect_window Pellin 15000
read -r _ _ w h <<<"$(e2e_geometry)"
((w == 722 && h == 660)) || e2e_fail "Xft.dpi: 144: the client area is ${w}x${h}, expected 722x660"
e2e_expect_title_screen "Xft.dpi: 144, at start-up" 5000
e2e_shot title-scale1.5
# The title text is half as large again, in its place, and drawn at the finer resolution: its
# ink is not the scale-1 ink with every pixel grown to a 1.5 pixel block.
read -r x2 y2 w2 h2 n2 <<<"$(title_ink "$E2E_TITLE")"
[[ $n2 =~ ^[0-9]+$ ]] || e2e_fail "no title text at scale 1.5"
for d in $((2 * x2 - 3 * x1)) $((2 * y2 - 3 * y1)) $((2 * w2 - 3 * w1)) $((2 * h2 - 3 * h1)); do
    ((${d#-} <= 6)) || e2e_fail "the title's ink at scale 1.5 ($x2 $y2 $w2 $h2) is not that at scale 1 ($x1 $y1 $w1 $h1) times 1.5"
done
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "Xft.dpi: 144, after a click on the scaled Start"
end_program "Xft.dpi: 144"

# The option and the environment give the same window.
for run in "--scale 1.5" "PELLIN_SCALE=1.5"; do
    if [[ $run == --* ]]; then
        e2e_start_program "$PROGRAM" $run
    else
        e2e_start_program "$ENV" "$run" "$PROGRAM"
    fi
    e2e_expect_window Pellin 15000
    expect_client "$run" "$E2E_CLIENT"
    e2e_expect_title_screen "$run" 5000
    end_program "$run"
done

# The desktop's other fractional factors.
for dpi_quarters in "120 5" "168 7"; do
    read -r dpi q <<<"$dpi_quarters"
    with_xft_dpi "$dpi"
    e2e_start_program "$ENV" -u PELLIN_SCALE -u GDK_SCALE "$PROGRAM"
    e2e_expect_window Pellin 15000
    expect_client "Xft.dpi: $dpi" "$(scaled "$q" "$UNSCALED_CLIENT")"
    e2e_expect_pixel "Xft.dpi: $dpi: title box" \
        $(e2e_at "$(scaled "$q" "$SCALE1_TITLE")" 1 8 1 2) "$E2E_TITLE_BOX" 5000
    end_program "Xft.dpi: $dpi"
done
