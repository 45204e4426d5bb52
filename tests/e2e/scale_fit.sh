#!/usr/bin/env bash
# A scale whose window, frame included, does not fit the usable area of the screen is lowered to
# the largest that fits, with one line on standard error when the scale was asked for and none
# when the desktop's density chose it; the window then lies wholly inside the usable area. The
# steps are quarters. On a 1280x890 screen: scale 3 is lowered to 2 without a window manager;
# scale 2 to 1.75 where a panel takes part of the screen, under a manager that does not say how
# large its frame is, and under openbox, whose frame makes the 962x880 window too tall; 1.25 to 1
# where a panel leaves too little for it.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/lib.sh" || exit 1
source "$here/layout.sh" || exit 1
source "$here/screens.sh" || exit 1
source "$here/scaled.sh" || exit 1

SCALE1_CLIENT=$E2E_CLIENT
SCALE175_CLIENT=$(scaled 7 "$E2E_CLIENT")
SCALE2_CLIENT=$(double "$E2E_CLIENT")

export E2E_SCREEN=1280x890
e2e_start_xvfb
PROGRAM=${PELLIN:?PELLIN names the program under test}
ENV=$(command -v env)

# expect_inside <what> <"x y w h">: the current window, with the frame the window manager says
# it drew (_NET_FRAME_EXTENTS, none without one), lies inside that area.
expect_inside() {
    local x y w h ax ay aw ah left=0 right=0 top=0 bottom=0 extents
    read -r x y w h <<<"$(e2e_geometry)"
    read -r ax ay aw ah <<<"$2"
    extents=$(xprop -id "$E2E_WIN" -notype _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS = //p')
    [[ -n $extents ]] && IFS=', ' read -r left right top bottom <<<"$extents"
    ((x - left >= ax && y - top >= ay && x + w + right <= ax + aw && y + h + bottom <= ay + ah)) ||
        e2e_fail "$1: the window's frame ($((x - left)), $((y - top))) $((w + left + right))x$((h + top + bottom)) is not inside the usable area ($ax, $ay) ${aw}x${ah}"
}

# expect_said <what> <extended regex>: standard error holds exactly one line about the scale's
# fit, and it matches.
expect_said() {
    e2e_expect_output "$1" "$2" 3000
    local lines
    lines=$(grep -c "drawing at scale" "$E2E_OUT/program.$E2E_RUN.err")
    ((lines == 1)) || e2e_fail "$1: $lines lines about the scale on standard error"
}

# --scale 3 makes 1443x1320; scale 2 fits the screen and draws the doubled title screen.
e2e_start_program "$PROGRAM" --scale 3
e2e_expect_window Pellin 15000
expect_client "--scale 3" "$SCALE2_CLIENT"
expect_said "--scale 3" "^pellin: scale 3 makes a window of 1443x1320 with its frame, larger than the 1280x890 the screen leaves for windows; drawing at scale 2$"
read -r l t r b <<<"$(double "$E2E_TITLE")"
e2e_expect_pixel "--scale 3 lowered to 2: the title box" $((l + (r - l) / 8)) $(((t + b) / 2)) "$E2E_TITLE_BOX" 5000
expect_inside "--scale 3" "0 0 1280 890"
end_program "--scale 3"

# A panel of 32 pixels at the top leaves 1280x858 (the desktop says so in the root's
# _NET_WORKAREA, which a window manager keeps): scale 2's 880 rows no longer fit, 1.75's 770 do.
timeout 10 xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA 0,32,1280,858 ||
    e2e_fail "xprop could not set the work area"
e2e_start_program "$ENV" PELLIN_SCALE=2 "$PROGRAM"
e2e_expect_window Pellin 15000
expect_client "PELLIN_SCALE=2 below a panel" "$SCALE175_CLIENT"
expect_said "PELLIN_SCALE=2 below a panel" "larger than the 1280x858 the screen leaves for windows; drawing at scale 1.75$"
expect_inside "PELLIN_SCALE=2 below a panel" "0 32 1280 858"
end_program "PELLIN_SCALE=2 below a panel"

# A panel that leaves 500 rows: --scale 1.25 makes 550, and there is no step below it but 1.
timeout 10 xprop -root -format _NET_WORKAREA 32c -set _NET_WORKAREA 0,0,1280,500 ||
    e2e_fail "xprop could not set the work area"
e2e_start_program "$PROGRAM" --scale 1.25
e2e_expect_window Pellin 15000
expect_client "--scale 1.25 above a tall panel" "$SCALE1_CLIENT"
expect_said "--scale 1.25 above a tall panel" "^pellin: scale 1.25 makes a window of 601x550 with its frame, larger than the 1280x500 the screen leaves for windows; drawing at scale 1$"
end_program "--scale 1.25 above a tall panel"
timeout 10 xprop -root -remove _NET_WORKAREA || e2e_fail "xprop could not remove the work area"

# A window manager that says it estimates frames but never answers (its marks on the root, and
# no manager behind them): the window still comes, with room kept for a frame of 40 + 8 rows
# and 8 + 8 columns, so that scale 2 no longer fits the 890 rows and 1.75 does.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
timeout 10 xprop -root -f _NET_SUPPORTING_WM_CHECK 32x -set _NET_SUPPORTING_WM_CHECK "$root" &&
    timeout 10 xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_REQUEST_FRAME_EXTENTS ||
    e2e_fail "xprop could not mark the root"
e2e_start_program "$ENV" PELLIN_SCALE=2 "$PROGRAM"
e2e_expect_window Pellin 5000
expect_client "PELLIN_SCALE=2 under a silent manager" "$SCALE175_CLIENT"
expect_said "PELLIN_SCALE=2 under a silent manager" "^pellin: scale 2 makes a window of 978x928 with its frame, larger than the 1280x890 "
end_program "PELLIN_SCALE=2 under a silent manager"
timeout 10 xprop -root -remove _NET_SUPPORTING_WM_CHECK && timeout 10 xprop -root -remove _NET_SUPPORTED ||
    e2e_fail "xprop could not clear the root's marks"

# Under openbox the frame counts: 962x880 fits the screen, but not with the title bar.
e2e_start_window_manager
e2e_start_program "$ENV" PELLIN_SCALE=2 "$PROGRAM"
e2e_expect_window Pellin 15000
expect_client "PELLIN_SCALE=2 under openbox" "$SCALE175_CLIENT"
expect_said "PELLIN_SCALE=2 under openbox" "^pellin: scale 2 makes a window of 9[6-9][0-9]x(8[89][0-9]|9[0-9][0-9]) with its frame, larger than the 1280x890 .*; drawing at scale 1.75$"
expect_inside "PELLIN_SCALE=2 under openbox" "0 0 1280 890"
e2e_expect_pixel "PELLIN_SCALE=2 under openbox, lowered to 1.75: the title box" \
    $(e2e_at "$(scaled 7 "$E2E_TITLE")" 1 8 1 2) "$E2E_TITLE_BOX" 5000
end_program "PELLIN_SCALE=2 under openbox"

# A scale the desktop's density chose (192 dpi: 2) is lowered as well, without a word.
timeout 10 xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192" ||
    e2e_fail "xprop could not set the X resources"
e2e_start_program "$ENV" -u PELLIN_SCALE -u GDK_SCALE "$PROGRAM"
e2e_expect_window Pellin 15000
expect_client "Xft.dpi: 192 under openbox" "$SCALE175_CLIENT"
end_program "Xft.dpi: 192 under openbox"
! grep -q "scale" "$E2E_OUT/program.$E2E_RUN.err" ||
    e2e_fail "the density's scale was lowered with a word: $(cat "$E2E_OUT/program.$E2E_RUN.err")"
