# What the end-to-end tests of pellin.exe add to tests/e2e's helpers, sourced after lib.sh,
# layout.sh and screens.sh: the program runs under Wine in the test's own prefix (WINEPREFIX),
# whose server is started with the program and ended with the script, so that Wine's windows
# belong to this test's display.
#
# Environment: WINE, WINESERVER, WINEPREFIX and PELLIN_EXE (required).

: "${WINE:?}" "${WINESERVER:?}" "${PELLIN_EXE:?}" "${WINEPREFIX:?}"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= WINEARCH=win64

# Wine's dialog face is its own light grey; the rest of the layout is the Linux build's, since
# the prefix draws the dialog font with the same IPA face.
E2E_FACE=${E2E_WINE_FACE:-F5F5F5}
E2E_AT_MARGIN="2 2"

wine_end_server() {
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}
trap 'rc=$?; (exit $rc); e2e_cleanup; wine_end_server; exit $rc' EXIT
wine_end_server

# Wine's X11 driver waits up to two seconds for a window manager to take back a window it
# hides, so the window is managed, as on a desktop: by openbox, with no key bindings of its
# own, so that Alt+Space opens the window's own system menu as it does on Windows.
wine_start_desktop() {
    [[ -n $E2E_WM_PID ]] && return 0
    mkdir -p "$E2E_TMP/wm-config/openbox"
    echo '<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard/></openbox_config>' \
        >"$E2E_TMP/wm-config/openbox/rc.xml"
    e2e_start_window_manager
}

# Starts pellin.exe under Wine and waits for its window, as e2e_start_pellin does for the
# Linux program.
e2e_start_pellin() {
    wine_start_desktop
    e2e_start_program "$WINE" "$PELLIN_EXE"
    e2e_expect_window Pellin 30000
    local x y w h l t r b
    read -r x y w h <<<"$(e2e_geometry)"
    read -r l t r b <<<"$E2E_CLIENT"
    ((w == r - l && h == b - t)) ||
        e2e_fail "the client area is ${w}x${h}, layout.sh expects $((r - l))x$((b - t))"
}

# Opens the about box from the window's system menu (Alt+Space; its last entry is the about
# entry, one Up from the first) and prints its window id; E2E_WIN stays the main window.
e2e_open_about_box() {
    local about
    timeout 10 xdotool windowfocus --sync "$E2E_WIN" >&2 || e2e_fail "xdotool could not focus"
    timeout 10 xdotool key alt+space >&2 || e2e_fail "xdotool could not press Alt+Space"
    # The menu drops from the window's top left corner, white over the dialog's left margin; it
    # is a window of its own, seen on the screen.
    local x y seen
    read -r x y _ _ <<<"$(e2e_geometry)"
    seen=$("$XPROBE" wait-pixel root $((x + 6)) $((y + 128)) FFFFFF "$E2E_TOL" 2000 2>/dev/null) ||
        e2e_fail "the system menu did not open: its place shows ${seen:-nothing}"
    timeout 10 xdotool key Up Return >&2 || e2e_fail "xdotool could not choose the entry"
    about=$("$XPROBE" wait-window "Pellinのﾊﾞｰｼﾞｮﾝ情報" 3000) || e2e_fail "no about box appeared"
    echo "$about"
}

# e2e_expect_box <what> <RRGGBB around it> "<l t r b>": the box's pixels, told from the colour
# round it, lie exactly on the rectangle that layout.sh gives.
e2e_expect_box() {
    local what=$1 around=$2 rect=$3 l t r b seen
    read -r l t r b <<<"$rect"
    seen=$(e2e_ink "$around" $((l - 4)) $((t - 4)) $((r - l + 8)) $((b - t + 8)))
    [[ ${seen% *} == "$l $t $((r - l)) $((b - t))" ]] ||
        e2e_fail "$what: drawn at ${seen% *} (x y w h), expected $l $t $((r - l)) $((b - t))"
}
