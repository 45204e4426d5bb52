#!/usr/bin/env bash
# Without a display the program says why on one line of standard error and exits with status 1,
# at once: with no display named at all, and with an X display that nobody serves.
set -u
fail() { echo "no_display: $*" >&2; exit 1; }
[[ -x ${PELLIN:-} ]] || fail "PELLIN does not name the built program"
err=$(mktemp)
trap 'rm -f "$err"' EXIT

check() {
    local what=$1
    shift
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" timeout 10 "$PELLIN" 2>"$err" </dev/null
    local status=$?
    [[ $status -eq 1 ]] || fail "$what: exit status $status, expected 1; stderr: $(cat "$err")"
    [[ $(wc -l <"$err") -eq 1 ]] || fail "$what: expected one line on stderr, got: $(cat "$err")"
    grep -q 'cannot open a window: ' "$err" || fail "$what: the line names no cause: $(cat "$err")"
}

check "no DISPLAY" -u DISPLAY
# A display number that no server on this machine answers.
for n in $(seq 150 199); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
        check "DISPLAY=:$n with no server" DISPLAY=:$n
        break
    fi
done
echo "no_display: passed"
