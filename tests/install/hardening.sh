#!/usr/bin/env bash
# The program is hardened as Debian builds its packages: a position-independent executable with
# its relocations read-only after start-up (GNU_RELRO, BIND_NOW), stack canaries
# (__stack_chk_fail), checked C library calls (__*_chk), the CPU's indirect-branch marks
# (endbr64 on x86), and stack-clash probes, which leave no mark of their own in the binary and
# are checked in the compile commands.
# Usage: hardening.sh <binary> [compile_commands.json]
set -uo pipefail
binary=${1:?the binary to check}
commands=${2:-}
fail() { echo "FAIL: $binary: $*" >&2; exit 1; }
[[ -f $binary ]] || fail "no such file"
command -v readelf >/dev/null || fail "readelf is not installed (package binutils)"

header=$(readelf -h "$binary") || fail "not an ELF file"
grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" || fail "not a position-independent executable"
dynamic=$(readelf -d "$binary")
grep -Eq 'FLAGS_1.*\bPIE\b' <<<"$dynamic" || fail "no PIE flag in the dynamic section"
grep -Eq '\(FLAGS\).*\bBIND_NOW\b|FLAGS_1.*\bNOW\b' <<<"$dynamic" ||
    fail "symbols are not bound at start-up (no BIND_NOW)"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "no read-only relocations (GNU_RELRO)"

symbols=$(readelf --dyn-syms -W "$binary")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector (__stack_chk_fail)"
grep -Eq '__[a-z_]+_chk\b' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
    fail "no checked C library call (__*_chk): _FORTIFY_SOURCE is off"

# -fcf-protection starts every function that may be reached indirectly with endbr64; without
# it only the C library's start-up code has a couple. The IBT and SHSTK properties that let the
# kernel enforce them need every object linked in to carry them, and the start-up files of
# Debian 12's C library (Scrt1.o, crti.o) do not, so their absence is only noted.
if [[ $(sed -n 's/^ *Machine: *//p' <<<"$header") == *X86-64* ]]; then
    command -v objdump >/dev/null || fail "objdump is not installed (package binutils)"
    marks=$(objdump -d --no-show-raw-insn "$binary" | grep -c endbr64)
    ((marks >= 100)) || fail "only $marks endbr64 marks: compiled without -fcf-protection"
    readelf -n "$binary" | grep -Eq 'x86 feature:.*IBT.*SHSTK' ||
        echo "note: $binary: no IBT and SHSTK properties (the C library's start-up files lack them)"
fi

if [[ -n $commands ]]; then
    [[ -f $commands ]] || fail "no compile commands: $commands"
    # Every command that compiles a source of the game, outside the tests and the tools.
    missing=$(grep -E '"command"' "$commands" | grep -vE '/(tests|bench|tools)/' |
        grep -v -- '-fstack-clash-protection' | head -n 3)
    [[ -z $missing ]] || fail "compiled without -fstack-clash-protection:
$missing"
    grep -q -- '-fstack-clash-protection' "$commands" || fail "no compile command at all"
fi
echo "hardened: $binary"
