#!/usr/bin/env bash
# The program installed from the package opens its title screen under a private X server, and
# its window's class is the one the installed desktop entry names (StartupWMClass), so the
# desktop ties the window to the entry and its icon.
# Environment: DEB_OUT (from deb_build.sh), APP_ID, E2E_LIB the folder of the end-to-end helpers,
# XPROBE, E2E_OUT.
: "${DEB_OUT:?}" "${APP_ID:?}" "${E2E_LIB:?}"
source "$E2E_LIB/lib.sh" || exit 1
source "$E2E_LIB/layout.sh" || exit 1
source "$E2E_LIB/screens.sh" || exit 1
root=$DEB_OUT/root
desktop=$root/usr/share/applications/$APP_ID.desktop

entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_name=$(entry Exec)
PELLIN=$root/usr/games/$exec_name
[[ -x $PELLIN ]] || e2e_fail "the entry's Exec=$exec_name is not the installed program"
[[ -f $root/usr/share/icons/hicolor/48x48/apps/$(entry Icon).png ]] ||
    e2e_fail "the entry's Icon=$(entry Icon) is not an installed icon"

e2e_start_pellin
e2e_expect_title_screen "the installed program at start-up" 5000
e2e_shot installed-title

class=$(xprop -id "$E2E_WIN" WM_CLASS) || e2e_fail "xprop could not read the window's class"
want="WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\""
[[ $class == "$want" ]] || e2e_fail "the window's class is '$class', expected '$want'"
[[ $(entry StartupWMClass) == "$APP_ID" ]] ||
    e2e_fail "StartupWMClass=$(entry StartupWMClass) is not the window's class $APP_ID"

e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 3000
