#!/usr/bin/env bash
# The Windows tree's Wine prefix and its server.
#   wine.sh prefix <wine> <wineserver> [<face>=<font> ...]
#                                        makes the prefix once (WINEPREFIX names it); each
#                                        face asked for is drawn with the font named after it
#   wine.sh start <wine> <wineserver>    keeps one server running for the whole test run
#   wine.sh stop <wine> <wineserver>     ends that server
#   wine.sh headless <wine> <wineserver> gives the prefix's desktop Wine's null display driver
# The server and Wine's own service processes outlive the step that starts them, and they keep
# the output of the program that started them: it must go nowhere, or ctest would wait for it.
set -euo pipefail

mode=$1 wine=$2 wineserver=$3
: "${WINEPREFIX:?}"
unset DISPLAY WAYLAND_DISPLAY

case $mode in
prefix)
    # A prefix made with other substitutes is made again.
    wanted=$(printf '%s\n' "${@:4}")
    if [ -f "$WINEPREFIX/system.reg" ] && [ "$(cat "$WINEPREFIX/pellin-fonts" 2>/dev/null)" = "$wanted" ]; then
        exit 0
    fi
    rm -rf "$WINEPREFIX"
    log=$WINEPREFIX.log
    "$wine" wineboot --init </dev/null >"$log" 2>&1 || { cat "$log"; exit 1; }
    # Wine reads the command line in the locale's code page: UTF-8 keeps the Japanese names.
    key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    for sub in "${@:4}"; do
        LC_ALL=C.UTF-8 "$wine" reg add "$key" /v "${sub%%=*}" /d "${sub#*=}" /f \
            </dev/null >>"$log" 2>&1 || { cat "$log"; exit 1; }
    done
    "$wineserver" -w
    printf '%s\n' "$wanted" >"$WINEPREFIX/pellin-fonts"
    [ -f "$WINEPREFIX/system.reg" ] || { cat "$log"; echo "wine.sh: no prefix made" >&2; exit 1; }
    ;;
start)
    # A server left by the build's test listing ends a few seconds after its last program;
    # a persistent one replaces it.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        if "$wineserver" -p </dev/null >/dev/null 2>&1; then
            # The first program starts the service processes; here they inherit no test's pipes.
            "$wine" cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
            exit 0
        fi
        "$wineserver" -k </dev/null >/dev/null 2>&1 || true
        "$wineserver" -w </dev/null >/dev/null 2>&1 || true
    done
    echo "wine.sh: could not start the Wine server" >&2
    exit 1
    ;;
headless)
    # Windows without an X server: the unit tests' windows are real, shown and painted, on a
    # desktop that is nowhere. The desktop takes its driver when it starts, after this server.
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
        </dev/null >/dev/null 2>&1 || { echo "wine.sh: no null display driver set" >&2; exit 1; }
    "$wineserver" -w
    ;;
stop)
    "$wineserver" -k </dev/null >/dev/null 2>&1 || true
    ;;
*)
    echo "wine.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
