# Where the main dialog's boxes lie in its client area, in pixels, for the end-to-end tests.
# This file is the one place that knows them. The dialog template gives the boxes in dialog
# units; the window layer turns them into pixels with the base units of the dialog font
# (9 point IPAPGothic standing in for the template's face: 7 by 13 pixels), as
# x = MulDiv(du, 7, 4) and y = MulDiv(du, 13, 8), rounding half away from zero; a box's position
# and its size are converted apart, and its right and bottom are position plus size. The numbers
# below are what the program computes; tests/app checks the same rectangles from the template.
#
# Override from the environment: E2E_BASE_UNITS="<x> <y>" to derive every box from other base
# units, or any box directly as E2E_VIEW / E2E_TITLE / E2E_START / E2E_EXIT / E2E_CLIENT="<left>
# <top> <right> <bottom>".

# MulDiv for non-negative numbers: a * b / c rounded to the nearest, halves upward.
e2e_muldiv() { echo $((($1 * $2 * 2 + $3) / ($3 * 2))); }

# e2e_du_rect <x> <y> <w> <h> (dialog units): prints "left top right bottom" in pixels.
e2e_du_rect() {
    local l t
    l=$(e2e_muldiv "$1" "$E2E_BASE_X" 4)
    t=$(e2e_muldiv "$2" "$E2E_BASE_Y" 8)
    echo "$l $t $((l + $(e2e_muldiv "$3" "$E2E_BASE_X" 4))) $((t + $(e2e_muldiv "$4" "$E2E_BASE_Y" 8)))"
}

if [[ -n ${E2E_BASE_UNITS:-} ]]; then
    read -r E2E_BASE_X E2E_BASE_Y <<<"$E2E_BASE_UNITS"
    : "${E2E_VIEW:=$(e2e_du_rect 7 7 261 257)}"
    : "${E2E_TITLE:=$(e2e_du_rect 47 65 182 37)}"
    : "${E2E_START:=$(e2e_du_rect 50 137 72 24)}"
    : "${E2E_EXIT:=$(e2e_du_rect 143 137 72 24)}"
    : "${E2E_CLIENT:=$(e2e_du_rect 0 0 275 271)}"
fi

: "${E2E_VIEW:=12 11 469 429}"    # the playfield: 7, 7, 261 x 257 dialog units
: "${E2E_TITLE:=82 106 401 166}"  # the title box: 47, 65, 182 x 37
: "${E2E_START:=88 223 214 262}"  # the drawn Start button: 50, 137, 72 x 24
: "${E2E_EXIT:=250 223 376 262}"  # the drawn Exit button: 143, 137, 72 x 24
: "${E2E_CLIENT:=0 0 481 440}"    # the whole client area: 275 x 271

# Colours as the screen shows them (RRGGBB).
E2E_BACKGROUND=262626   # the playfield's background on both screens
E2E_FIELD=FAFAFA        # the game screen's disc, and the buttons' fill
E2E_TITLE_BOX=FFF0F0    # the title box
E2E_TARGET=CC0000       # the targets
E2E_FACE=C0C0C0         # the dialog's own face, around the playfield
E2E_LABEL=0C00CC        # the title text and the buttons' labels
E2E_BANNER_BOX=EF7598   # the banner's pink box
E2E_BANNER_LINE=8C8C8C  # the banner box's outline

# The banner box: 10 pixels in from the playfield's sides, 60 high about its middle line.
read -r _l _t _r _b <<<"$E2E_VIEW"
E2E_BANNER="$((_l + 10)) $(((_t + _b) / 2 - 30)) $((_r - 10)) $(((_t + _b) / 2 + 30))"
unset _l _t _r _b

# Probe points kept clear of the labels: the title text and the button labels are centred, so
# a point an eighth of the width in from a side, at half height, shows the box's fill.
E2E_AT_TITLE=$(e2e_at "$E2E_TITLE" 1 8 1 2)
E2E_AT_TITLE_RIGHT=$(e2e_at "$E2E_TITLE" 7 8 1 2)
E2E_AT_START=$(e2e_at "$E2E_START" 1 8 1 2)
E2E_AT_EXIT=$(e2e_at "$E2E_EXIT" 7 8 1 2)
E2E_AT_CORNER=$(e2e_at "$(e2e_inset "$E2E_VIEW" 4)" 0 1 0 1)   # just inside the top left corner
E2E_AT_MARGIN="2 2"                                            # the dialog face, off the playfield
# Where clicks land: the middle of each button.
E2E_CLICK_START=$(e2e_at "$E2E_START" 1 2 1 2)
E2E_CLICK_EXIT=$(e2e_at "$E2E_EXIT" 1 2 1 2)
