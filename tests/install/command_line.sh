#!/usr/bin/env bash
# The program's command line, without a display: --version prints the name and version that
# the build read from the resource script, --help how to play and the options, and an unknown
# option, a stray argument or a bad scale one line, the hint and status 2.
# Environment: PELLIN the program, PELLIN_EXPECT_VERSION the line --version must print.
set -uo pipefail
: "${PELLIN:?}" "${PELLIN_EXPECT_VERSION:?}"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
out=$(mktemp -d "${TMPDIR:-/tmp}/pellin-cli.XXXXXX")
trap 'rm -rf "$out"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# run <args...>: runs the program; leaves stdout, stderr and the status in $out.
run() {
    timeout 10 "$PELLIN" "$@" >"$out/stdout" 2>"$out/stderr"
    echo $? >"$out/status"
}
status() { cat "$out/status"; }

for opt in --version -V; do
    run "$opt"
    [[ $(status) == 0 ]] || fail "$opt: status $(status)"
    [[ $(cat "$out/stdout") == "$PELLIN_EXPECT_VERSION" ]] ||
        fail "$opt printed '$(cat "$out/stdout")', expected '$PELLIN_EXPECT_VERSION'"
    [[ ! -s $out/stderr ]] || fail "$opt wrote to stderr: $(cat "$out/stderr")"
done

for opt in --help -h; do
    run "$opt"
    [[ $(status) == 0 ]] || fail "$opt: status $(status)"
    for want in '^Usage: pellin ' 'mouse wheel' '開始' '終了' '--help' '--version' 'Escape' \
        '--scale N' 'PELLIN_SCALE'; do
        grep -q -- "$want" "$out/stdout" || fail "$opt: no line matches /$want/ in:
$(cat "$out/stdout")"
    done
done

# <args> <the error line's text after "pellin: ">
while IFS='|' read -r args message; do
    read -ra argv <<<"$args"
    run "${argv[@]}"
    [[ $(status) == 2 ]] || fail "'$args': status $(status), expected 2"
    [[ ! -s $out/stdout ]] || fail "'$args' wrote to stdout: $(cat "$out/stdout")"
    expected="pellin: $message
Try 'pellin --help' for more information."
    [[ $(cat "$out/stderr") == "$expected" ]] ||
        fail "'$args' said:
$(cat "$out/stderr")
expected:
$expected"
done <<'CASES'
--bogus|unknown option '--bogus'
-x --help|unknown option '-x'
--version=2|option '--version' takes no value
level1|unexpected argument 'level1'
--scale 5|invalid scale '5': a number from 1 to 4 in steps of 0.25
--scale|option '--scale' needs a value
CASES
echo "command line: ok"
