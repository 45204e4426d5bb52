#!/usr/bin/env bash
# Runs the Win32 reference drawer under Wine without a display, in a prefix of the build tree.
#   wine.sh prefix <wine> <prefix>                      makes the prefix once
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
    if [ -f "$WINEPREFIX/system.reg" ]; then
        exit 0
    fi
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
    "$wineserver" -w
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
