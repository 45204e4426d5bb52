#!/usr/bin/env bash
# The Linux program and pellin.exe under Wine draw the same screens: the title screen, and the
# first frame of stage 1 (the same stage on both, since a new thread's generator starts from the
# same seed), compared pixel by pixel outside the texts, whose glyphs FreeType and Wine's
# rasteriser smooth differently. The count of differing pixels may not grow past what the two
# GDIs are known to differ by (E2E_TITLE_DIFF_MAX, E2E_GAME_DIFF_MAX).
#
# Environment: PELLIN is the Linux program, besides what wine_lib.sh needs.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
linux_face=$E2E_FACE
source "$here/wine_lib.sh" || exit 1
wine_face=$E2E_FACE
: "${PELLIN:?PELLIN names the Linux program}"
[[ -x $PELLIN ]] || { echo "SKIP: no Linux program at $PELLIN; build the Linux tree first" >&2; exit 77; }

read -r vl vt vr vb <<<"$E2E_VIEW"
E2E_BALL=8C8C8C

# shoot <prefix> <program...>: the title screen and stage 1's first frame as <prefix>-title.png
# and <prefix>-game.png. The stage stands still for a second once it is placed; a shot that
# came later (a busy machine) is taken again with a new game.
shoot() {
    local name=$1 try
    shift
    for try in 1 2 3; do
        e2e_start_program "$@"
        e2e_expect_window Pellin 30000
        e2e_expect_title_screen "$name: at start-up" 20000
        e2e_shot "$name-title"
        e2e_click $E2E_CLICK_START
        e2e_expect_count "$name: the first stage's targets" "$E2E_TARGET" 300 3000 \
            $(e2e_xywh "$E2E_VIEW")
        e2e_shot "$name-game"
        # The ball, 10 pixels lower with each step, still at the top after the shot: it was
        # there in the shot too.
        local fallen
        fallen=$(e2e_count "$E2E_BALL" $(((vl + vr) / 2 - 15)) $((vt + 16)) 30 90)
        e2e_key Escape
        e2e_expect_exit "$name: Escape" 0 3000
        [[ $fallen == 0 ]] && return 0
        e2e_log "$name: the ball had fallen when the shot was taken; again"
    done
    e2e_fail "$name: no shot of stage 1's first frame in three games"
}

wine_start_desktop
E2E_FACE=$linux_face
shoot linux "$PELLIN"
E2E_FACE=$wine_face
shoot wine "$WINE" "$PELLIN_EXE"

# Left out: the dialog's face round the playfield (the systems' own greys), the title's and the
# buttons' labels, and the stage caption at the playfield's top centre.
read -r _ _ cw ch <<<"$E2E_CLIENT"
face="0 0 $cw $vt  0 $vb $cw $((ch - vb))  0 0 $vl $ch  $vr 0 $((cw - vr)) $ch"
labels="$(e2e_xywh "$(e2e_inset "$E2E_TITLE" 2)") $(e2e_xywh "$(e2e_inset "$E2E_START" 2)")"
labels+=" $(e2e_xywh "$(e2e_inset "$E2E_EXIT" 2)")"
caption="$(((vl + vr) / 2 - 60)) $vt 120 30"

title=$("$XPROBE" diff "$E2E_OUT/linux-title.png" "$E2E_OUT/wine-title.png" 0 $face $labels) ||
    e2e_fail "cannot compare the title screens"
game=$("$XPROBE" diff "$E2E_OUT/linux-game.png" "$E2E_OUT/wine-game.png" 0 $face $caption) ||
    e2e_fail "cannot compare the game screens"
e2e_log "pixels that differ outside the texts: title screen $title, stage 1's first frame $game"
((title <= ${E2E_TITLE_DIFF_MAX:-0})) ||
    e2e_fail "the title screens differ in $title pixels, more than ${E2E_TITLE_DIFF_MAX:-0}"
((game <= ${E2E_GAME_DIFF_MAX:-0})) ||
    e2e_fail "stage 1's first frames differ in $game pixels, more than ${E2E_GAME_DIFF_MAX:-0}"
