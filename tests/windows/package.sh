#!/usr/bin/env bash
# What a Windows user downloads, checked under Wine in a prefix made fresh for the test: the zip
# holds the stripped pellin.exe and the README; the installer, run silently, installs for the
# current user (and with /AllUsers for everyone) the program, a Start-menu shortcut and the
# entry of the installed programs list with the version block's name and version; the installed
# program shows its title screen; the silent uninstaller leaves no file, shortcut or key.
#
# Environment: as for pellin_exe.sh, with PELLIN_ZIP, PELLIN_INSTALLER, PELLIN_NAME,
# PELLIN_VERSION and PELLIN_APP_ID; WINE_SH is cmake/wine.sh, which makes the prefix.
here=$(dirname "${BASH_SOURCE[0]}")
: "${PELLIN_ZIP:?}" "${PELLIN_INSTALLER:?}" "${PELLIN_NAME:?}" "${PELLIN_VERSION:?}" \
    "${PELLIN_APP_ID:?}" "${WINE_SH:?}"
PELLIN_EXE=unset
source "$here/../e2e/lib.sh" || exit 1
source "$here/../e2e/layout.sh" || exit 1
source "$here/../e2e/screens.sh" || exit 1
source "$here/wine_lib.sh" || exit 1

# The zip: exactly the program and the README, the program without its symbols.
mkdir -p "$E2E_TMP/zip"
(cd "$E2E_TMP/zip" && cmake -E tar xf "$PELLIN_ZIP") || e2e_fail "cannot unpack $PELLIN_ZIP"
listing=$(cd "$E2E_TMP/zip" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $listing == "./README.txt ./pellin.exe " ]] || e2e_fail "the zip holds: $listing"
grep -a -q '\.debug_info\|\.symtab' "$E2E_TMP/zip/pellin.exe" && e2e_fail "the zip's pellin.exe is not stripped"
grep -q "^$PELLIN_NAME $PELLIN_VERSION"$'\r'"\$" "$E2E_TMP/zip/README.txt" ||
    e2e_fail "README.txt does not begin with the name and version in Windows lines"

# A fresh prefix, with the IPA faces for the Japanese ones, as the end-to-end tests draw them.
rm -rf "$WINEPREFIX"
bash "$WINE_SH" prefix "$WINE" "$WINESERVER" "ＭＳ ゴシック=IPAGothic" "ＭＳ Ｐゴシック=IPAPGothic" ||
    e2e_fail "no Wine prefix"
drive=$WINEPREFIX/drive_c
user=$(ls "$drive/users" | grep -v -x -i public | head -n 1)
home=$drive/users/$user
wine_files() { (cd "$drive" && find . -path "./users/$user/Temp" -prune -o -print | sort); }
wine_quiet() { "$WINE" "$@" </dev/null >>"$E2E_OUT/wine.log" 2>&1; }
before=$(wine_files)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\'$PELLIN_APP_ID

# reg_value <root> <name>: the value of the uninstall entry, or nothing.
reg_value() {
    "$WINE" reg query "$1\\$uninstall_key" /v "$2" </dev/null 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# expect_installed <root> <folder as Unix path> <folder as Windows path> <shortcut>
expect_installed() {
    local root=$1 dir=$2 windir=$3 lnk=$4 f value
    for f in pellin.exe README.txt uninstall.exe; do
        [[ -f $dir/$f ]] || e2e_fail "$root install: no $dir/$f"
    done
    cmp -s "$dir/pellin.exe" "$E2E_TMP/zip/pellin.exe" || e2e_fail "$root install: another pellin.exe"
    [[ -f $lnk ]] || e2e_fail "$root install: no shortcut $lnk"
    strings -a -e l "$lnk" | grep -q -i 'pellin\.exe' || strings -a "$lnk" | grep -q -i 'pellin\.exe' ||
        e2e_fail "$root install: the shortcut does not name pellin.exe"
    local -A want=(
        [DisplayName]=$PELLIN_NAME
        [DisplayVersion]=$PELLIN_VERSION
        [DisplayIcon]="$windir\\pellin.exe,0"
        [InstallLocation]=$windir
        [UninstallString]="\"$windir\\uninstall.exe\""
        [QuietUninstallString]="\"$windir\\uninstall.exe\" /S"
    )
    for f in "${!want[@]}"; do
        value=$(reg_value "$root" "$f")
        [[ $value == "${want[$f]}" ]] || e2e_fail "$root install: $f is '$value', expected '${want[$f]}'"
    done
    value=$(reg_value "$root" EstimatedSize)
    ((value > 100)) || e2e_fail "$root install: EstimatedSize is '$value' KiB"
}

# expect_gone <root> <install folder>: no file, shortcut or key is left. The uninstaller runs
# from a copy in Temp, which the system deletes at its next start; Wine's restart does it here
# and leaves the copy's empty folder, which the comparison leaves out with the rest of Temp.
expect_gone() {
    local root=$1 windir=$2
    wine_quiet "$windir\\uninstall.exe" /S || e2e_fail "$root uninstall: the uninstaller failed"
    "$WINESERVER" -w
    wine_quiet wineboot -r
    "$WINESERVER" -w
    local left
    left=$(diff <(echo "$before") <(wine_files))
    [[ -z $left ]] || e2e_fail "$root uninstall: the files differ from before the install: $left"
    "$WINE" reg query "$root\\$uninstall_key" </dev/null >/dev/null 2>&1 &&
        e2e_fail "$root uninstall: the key $root\\$uninstall_key is still there"
    find "$home/Temp" -mindepth 2 -print | grep . && e2e_fail "$root uninstall: files left in Temp"
    return 0
}

# For the current user: no rights asked, the user's own folders and key.
wine_quiet "$PELLIN_INSTALLER" /S || e2e_fail "the installer failed"
"$WINESERVER" -w
dir=$home/AppData/Local/Programs/$PELLIN_NAME
expect_installed HKCU "$dir" "C:\\users\\$user\\AppData\\Local\\Programs\\$PELLIN_NAME" \
    "$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$PELLIN_NAME.lnk"

# The installed program starts on its title screen and ends with Escape, under a server of the
# test's display.
"$WINESERVER" -w
PELLIN_EXE=$dir/pellin.exe
e2e_start_pellin
e2e_expect_title_screen "the installed program at start-up" 20000
e2e_key Escape
e2e_expect_exit "Escape on the title screen" 0 5000
wine_end_server

expect_gone HKCU "C:\\users\\$user\\AppData\\Local\\Programs\\$PELLIN_NAME"

# For all users: the system's program folder, the shared Start menu, the machine's key.
wine_quiet "$PELLIN_INSTALLER" /S /AllUsers || e2e_fail "the installer failed for all users"
"$WINESERVER" -w
expect_installed HKLM "$drive/Program Files/$PELLIN_NAME" "C:\\Program Files\\$PELLIN_NAME" \
    "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$PELLIN_NAME.lnk"
[[ -z $(reg_value HKCU DisplayName) ]] || e2e_fail "the install for all users wrote the user's key"
expect_gone HKLM "C:\\Program Files\\$PELLIN_NAME"
