#!/usr/bin/env bash
# Runs the Win32 reference drawer under Wine without a display, in a prefix of the build tree.
#   wine.sh prefix <wine> <prefix>                      makes the prefix once, drawing the
#                                                       game's faces with the IPA fonts ours uses
#   wine.sh draw <wine> <prefix> <exe> <directory>      draws the pictures into <directory>
# Wine's output goes to a log: its server outlives the run and must not hold the test's pipes.
set -euo pipefail

mode=$1 wine=$2
export WINEPREFIX=$3 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

log=$WINEPREFIX.$mode.log
case $mode in
prefix)
    # A prefix made before the faces were substituted is made again.
    faces=("ＭＳ ゴシック=IPAGothic" "ＭＳ Ｐゴシック=IPAPGothic")
    wanted=$(printf '%s\n' "${faces[@]}")
    if [ -f "$WINEPREFIX/system.reg" ] && [ "$(cat "$WINEPREFIX/pellin-fonts" 2>/dev/null)" = "$wanted" ]; then
        exit 0
    fi
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
    # Wine reads the command line in the locale's code page: UTF-8 keeps the Japanese names.
    key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    for sub in "${faces[@]}"; do
        LC_ALL=C.UTF-8 "$wine" reg add "$key" /v "${sub%%=*}" /d "${sub#*=}" /f \
            </dev/null >>"$log" 2>&1 || { cat "$log"; exit 1; }
    done
    "$wineserver" -w
    printf '%s\n' "$wanted" >"$WINEPREFIX/pellin-fonts"
    [ -f "$WINEPREFIX/system.reg" ] || { cat "$log"; echo "wine.sh: no prefix made" >&2; exit 1; }
    ;;
draw)
    exe=$4 out=$5
    rm -rf "$out"
    mkdir -p "$out"
    cd "$out"
    "$wine" "$exe" . </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
    "$wineserver" -w
    cat "$log"
    ;;
esac
