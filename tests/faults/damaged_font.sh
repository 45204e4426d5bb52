#!/usr/bin/env bash
# A damaged copy of the dialog's font that fontconfig still offers, its glyph advances all one
# wrong value: the dialog's base units it would give are not used, the fixed ones of the
# no-font case are, so the window keeps its layout (the client area of 481 by 440 that
# layout.sh knows) and Start's click lands on Start; one line on standard error names the file.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/faults.sh" || exit 1
[[ -n ${FONTDAMAGE:-} && -x $FONTDAMAGE ]] ||
    e2e_fail "FONTDAMAGE does not name the fontdamage binary: '${FONTDAMAGE:-}'"

original=$(fc-match -f '%{file}' IPAPGothic)
[[ $(fc-match -f '%{family}' IPAPGothic) == *IPAPGothic* && -r $original ]] ||
    e2e_fail "IPAPGothic is not installed; scripts/install-deps installs fonts-ipafont-gothic"

# advance (font units of its 2048 em)  what it did to the dialog at a 12 pixel em
damages=(
    "0     every letter 0 wide: base units 0 by 13, a window 1 pixel wide"
    "683   every letter 4 wide: base units 4 by 13, Start's click on Exit"
    "30000 every letter 176 wide: a window far wider than any screen"
)

e2e_start_xvfb
for row in "${damages[@]}"; do
    read -r advance what <<<"$row"
    fonts=$E2E_TMP/fonts.$advance
    mkdir -p "$fonts"
    "$FONTDAMAGE" "$original" "$fonts/ipagp.ttf" "$advance" || e2e_fail "fontdamage failed"
    cat >"$fonts/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$fonts</dir><cachedir>$fonts/cache</cachedir></fontconfig>
XML
    e2e_start_program /usr/bin/env FONTCONFIG_FILE="$fonts/fonts.conf" "${PELLIN:?PELLIN names the program under test}"
    e2e_expect_window Pellin 15000
    read -r x y w h <<<"$(e2e_geometry)"
    ((w == 481 && h == 440)) || e2e_fail "advance $advance ($what): the client area is ${w}x${h}, expected 481x440"
    e2e_expect_title_screen "advance $advance: at start-up" 5000
    e2e_click $E2E_CLICK_START
    e2e_expect_game_screen "advance $advance: after a click on Start" 5000
    e2e_key Escape
    e2e_expect_exit "advance $advance: Escape during a game" 0 "${E2E_SIGNAL_MS:-3000}"
    faults_expect_no_report "advance $advance"
    faults_expect_one_line "advance $advance" "^pellin: .*$fonts/ipagp.ttf"
    e2e_log "advance $advance: passed"
done
