#!/usr/bin/env bash
# pellin.exe at 96, 120, 144 and 192 DPI (the LogPixels of the test's own prefix), one program
# start each: the client area is 481 by 440 times d/96; the title screen's colours and boxes sit
# at the 96-DPI layout scaled, to the pixel; a click on the scaled Start starts the game, whose
# stage 1 is the one of 96 DPI drawn larger (the targets' red grows with the area); the stage
# caption is as high as at 96 DPI scaled, not cut by its strip; and the field disc's edge is
# drawn at the device's resolution, finer than the 96-DPI edge enlarged.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/wine_lib.sh" || exit 1

export E2E_SCREEN=1280x1024
E2E_GOLD=E5D100 # the stage caption
base_view=$E2E_VIEW base_title=$E2E_TITLE base_start=$E2E_START base_exit=$E2E_EXIT
base_client=$E2E_CLIENT

# scaled <dpi> "<l t r b>": the box at that DPI, each edge rounded to the nearest pixel.
scaled() {
    local dpi=$1 v out=()
    for v in $2; do out+=($(e2e_muldiv "$v" "$dpi" 96)); done
    echo "${out[*]}"
}

# The first pixel from the playfield's left that is not its background, in each of the rows
# from y0 to y1: the disc's left edge, where it runs flatter than 45 degrees.
edge_columns() {
    local y l t r b seen
    read -r l t r b <<<"$E2E_VIEW"
    for ((y = $1; y < $2; y++)); do
        seen=$(e2e_ink "$E2E_BACKGROUND" "$l" "$y" $(((r - l) / 2)) 1)
        echo "${seen%% *}"
    done
}

# Wine's own processes, started by reg, belong to the test's display.
wine_start_desktop
red96=""
for dpi in 96 120 144 192; do
    # Layout and probe points at this DPI.
    E2E_VIEW=$(scaled $dpi "$base_view") E2E_TITLE=$(scaled $dpi "$base_title")
    E2E_START=$(scaled $dpi "$base_start") E2E_EXIT=$(scaled $dpi "$base_exit")
    E2E_CLIENT=$(scaled $dpi "$base_client")
    source "$here/../e2e/layout.sh" || exit 1
    E2E_FACE=F5F5F5

    wine_end_server
    "$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f \
        </dev/null >/dev/null 2>&1 || e2e_fail "$dpi dpi: could not set LogPixels"
    wine_start_desktop
    e2e_start_program "$WINE" "$PELLIN_EXE"
    e2e_expect_window Pellin 30000
    read -r _ _ w h <<<"$(e2e_geometry)"
    read -r _ _ cw ch <<<"$E2E_CLIENT"
    ((${w} - cw <= 1 && cw - w <= 1 && h - ch <= 1 && ch - h <= 1)) ||
        e2e_fail "$dpi dpi: the client area is ${w}x${h}, expected ${cw}x${ch}"
    e2e_expect_title_screen "$dpi dpi, title screen" 20000
    e2e_shot "title-$dpi"
    # The boxes to the pixel: their outlines inside them, as at 96 DPI, not centred on the edge.
    e2e_expect_box "$dpi dpi, the title box" "$E2E_BACKGROUND" "$E2E_TITLE"
    e2e_expect_box "$dpi dpi, the Start button" "$E2E_BACKGROUND" "$E2E_START"
    e2e_expect_box "$dpi dpi, the Exit button" "$E2E_BACKGROUND" "$E2E_EXIT"

    e2e_click $E2E_CLICK_START
    e2e_expect_game_screen "$dpi dpi, after a click on the scaled Start"
    e2e_shot "game-$dpi"
    read -r vl vt vr vb <<<"$E2E_VIEW"

    # Stage 1 is placed as at 96 DPI: its targets' red grows with the scale squared.
    red=$(e2e_count "$E2E_TARGET" $(e2e_xywh "$E2E_VIEW"))
    if [[ -z $red96 ]]; then
        red96=$red
    else
        want=$((red96 * dpi * dpi / (96 * 96)))
        ((red * 10 >= want * 9 && red * 10 <= want * 11)) ||
            e2e_fail "$dpi dpi: the targets have $red red pixels, expected about $want (those of 96 dpi, $red96, scaled)"
    fi

    # The caption's ink is as high as at 96 DPI scaled: drawn in a strip that grows with it, so
    # that its top half is not cut off.
    strip_bottom=$(e2e_muldiv 35 $dpi 96)
    first="" last=""
    for ((y = vt; y < strip_bottom; y++)); do
        (($(e2e_count "$E2E_GOLD" "$vl" "$y" $((vr - vl)) 1) > 0)) || continue
        first=${first:-$y} last=$y
    done
    [[ -n $first ]] || e2e_fail "$dpi dpi: no caption in its strip"
    ink=$((last - first + 1))
    if ((dpi == 96)); then
        ink96=$ink
    else
        want=$((ink96 * dpi / 96))
        ((ink - want <= 2 && want - ink <= 2)) ||
            e2e_fail "$dpi dpi: the caption's ink is $ink pixels high, expected about $want (that of 96 dpi, $ink96, scaled)"
    fi

    # Below the caption, where the disc's edge runs flatter than 45 degrees, a picture drawn at
    # the device's resolution moves the edge in every row; the 96-DPI picture enlarged would
    # repeat each column over d/96 rows.
    if ((dpi != 96)); then
        y0=$(e2e_muldiv 36 $dpi 96) y1=$((vt + (vb - vt) / 5))
        rows=$((y1 - y0))
        distinct=$(edge_columns "$y0" "$y1" | sort -u | grep -c '^[0-9]')
        enlarged=$((rows * 96 / dpi + 1))
        e2e_log "$dpi dpi: the disc's edge takes $distinct columns over $rows rows (enlarged: $enlarged)"
        ((distinct * 2 > rows + enlarged)) ||
            e2e_fail "$dpi dpi: the disc's edge takes $distinct columns over $rows rows, as the 96-dpi edge enlarged ($enlarged) would"
    fi

    e2e_key Escape
    e2e_expect_exit "$dpi dpi: Escape" 0 3000
done
