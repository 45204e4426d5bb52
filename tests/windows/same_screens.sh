#!/usr/bin/env bash
# The Linux program and pellin.exe under Wine draw the same screens: the title screen, the first
# frame of stage 1 with its caption (the same stage on both, since a new thread's generator
# starts from the same seed) and the "Game Over!!" banner that ends that game, compared pixel by
# pixel, texts included. Only the dialog's face round the playfield is set aside, whose grey each
# system chooses. The count of differing pixels may not grow past E2E_TITLE_DIFF_MAX,
# E2E_GAME_DIFF_MAX and E2E_BANNER_DIFF_MAX (0 unless set).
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
read -r bl bt br bb <<<"$(e2e_inset "$E2E_BANNER" 1)"
bw=$((br - bl)) bh=$((bb - bt))

# shoot <prefix> <program...>: the title screen, stage 1's first frame and the banner as
# <prefix>-title.png, <prefix>-game.png and <prefix>-banner.png. The stage stands still for a
# second once it is placed; a shot that came later (a busy machine) is taken again with a new
# game. The banner stays a second once the ball has left the playfield.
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
        if [[ $fallen == 0 ]]; then
            e2e_expect_count "$name: the banner box" "$E2E_BANNER_BOX" $((bw * bh * 9 / 10)) 12000 \
                $bl $bt $bw $bh
            e2e_shot "$name-banner"
        fi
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

# Left out: the dialog's face round the playfield (the systems' own greys).
read -r _ _ cw ch <<<"$E2E_CLIENT"
face="0 0 $cw $vt  0 $vb $cw $((ch - vb))  0 0 $vl $ch  $vr 0 $((cw - vr)) $ch"
for screen in title game banner; do
    n=$("$XPROBE" diff "$E2E_OUT/linux-$screen.png" "$E2E_OUT/wine-$screen.png" 0 $face) ||
        e2e_fail "cannot compare the $screen screens"
    declare "differ_$screen=$n"
done
e2e_log "pixels that differ: title screen $differ_title, stage 1's first frame $differ_game," \
    "banner $differ_banner"
((differ_title <= ${E2E_TITLE_DIFF_MAX:-0})) ||
    e2e_fail "the title screens differ in $differ_title pixels, more than ${E2E_TITLE_DIFF_MAX:-0}"
((differ_game <= ${E2E_GAME_DIFF_MAX:-0})) ||
    e2e_fail "stage 1's first frames differ in $differ_game pixels, more than ${E2E_GAME_DIFF_MAX:-0}"
((differ_banner <= ${E2E_BANNER_DIFF_MAX:-0})) ||
    e2e_fail "the banners differ in $differ_banner pixels, more than ${E2E_BANNER_DIFF_MAX:-0}"
