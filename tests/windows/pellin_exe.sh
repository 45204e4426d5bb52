#!/usr/bin/env bash
# pellin.exe under Wine on a private Xvfb: the window "Pellin" appears with the title screen
# painted, and Escape ends the program with status 0. The test has a Wine prefix of its own
# (WINEPREFIX), whose server this script starts with the program and ends, so that Wine's
# desktop belongs to this test's display; the tree's other tests run without one.
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e/lib.sh" || exit 1
: "${WINE:?}" "${WINESERVER:?}" "${PELLIN_EXE:?}" "${WINEPREFIX:?}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEARCH=win64

end_wine() {
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}
trap 'rc=$?; (exit $rc); e2e_cleanup; end_wine; exit $rc' EXIT
end_wine

e2e_start_xvfb
e2e_start_program "$WINE" "$PELLIN_EXE"
e2e_expect_window "Pellin" 30000
# The playfield's dark background, drawn by the game through the system's GDI.
"$XPROBE" wait-count "$E2E_WIN" 262626 "$E2E_TOL" 20000 10000 >/dev/null ||
    e2e_fail "the title screen was not painted"
e2e_shot title
e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 5000
