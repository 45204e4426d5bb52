#!/usr/bin/env bash
# With no font at all (fontconfig configured with no font folders), the program says so on one
# line of standard error, naming the faces it looked for and the Debian package that has them,
# keeps its window's layout (the client area of 481 by 440 that layout.sh knows) and stays
# playable: Start begins a game, Escape ends the program.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1

fonts=$E2E_TMP/fonts.conf
cat >"$fonts" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$E2E_TMP/fontconfig-cache</cachedir></fontconfig>
XML

e2e_start_xvfb
e2e_start_program /usr/bin/env FONTCONFIG_FILE="$fonts" "${PELLIN:?PELLIN names the program under test}"
e2e_expect_window Pellin 15000
read -r x y w h <<<"$(e2e_geometry)"
((w == 481 && h == 440)) || e2e_fail "without fonts the client area is ${w}x${h}, expected 481x440"
e2e_expect_title_screen "without fonts, at start-up" 5000
e2e_click $E2E_CLICK_START
e2e_expect_game_screen "without fonts, after a click on Start" 5000
e2e_key Escape
e2e_expect_exit "without fonts, Escape during a game" 0 "${E2E_SIGNAL_MS:-3000}"
faults_expect_no_report "without fonts"
faults_expect_one_line "without fonts" \
    '^pellin: no font found .*IPAPGothic.*ＭＳ Ｐゴシック.*fonts-ipafont-gothic$'
e2e_log "passed"
