#!/usr/bin/env bash
# pellin.exe is shipped stripped: no debug sections and no symbols, small; its debug
# information lies beside it in pellin.exe.debug, which its debug link names, with the CRC of
# that very file, so that a debugger reading a crash finds the right one.
#
# Environment: PELLIN_EXE, OBJDUMP.
set -uo pipefail
: "${PELLIN_EXE:?}" "${OBJDUMP:?}"
debug=$PELLIN_EXE.debug
fail() { echo "FAIL: $*" >&2; exit 1; }

sections=$("$OBJDUMP" -h "$PELLIN_EXE") || fail "cannot read $PELLIN_EXE"
grep -q '\.debug_' <<<"$sections" && fail "pellin.exe still has debug sections"
# GNU's objdump says "no symbols" where LLVM's prints an empty table; both list a symbol as
# "[ n](sec ...".
symbols=$("$OBJDUMP" -t "$PELLIN_EXE") || fail "cannot read the symbols of $PELLIN_EXE"
grep -q '^\[ *[0-9]*\](sec' <<<"$symbols" && fail "pellin.exe still has a symbol table"
size=$(stat -c %s "$PELLIN_EXE")
((size < 1024 * 1024)) || fail "pellin.exe is $size bytes, more than a stripped one's megabyte"

[[ -f $debug ]] || fail "no debug file beside pellin.exe"
for s in .debug_info .debug_line; do
    "$OBJDUMP" -h "$debug" | grep -q " $s " || fail "the debug file has no $s section"
done

# The link: the file's name, padding to four bytes, then the CRC-32 of the debug file, which
# gzip's trailer holds too.
link=$("$OBJDUMP" -s -j .gnu_debuglink "$PELLIN_EXE" 2>/dev/null) || fail "pellin.exe has no debug link"
name=$(grep -o 'pellin\.exe\.debug' <<<"$link" | head -n 1)
[[ $name == "pellin.exe.debug" ]] || fail "the debug link does not name pellin.exe.debug: $link"
crc=$(gzip -c "$debug" | tail -c 8 | head -c 4 | od -An -tx1 | tr -d ' \n')
hex=$(awk '/^ [0-9a-f]+ /{for (i = 2; i <= 5; i++) if (length($i) == 8 && $i ~ /^[0-9a-f]+$/) printf "%s", $i}' <<<"$link")
[[ $hex == *"$crc" ]] || fail "the debug link's CRC is not the debug file's ($crc): $link"
echo "pellin.exe: $size bytes; debug file: $(stat -c %s "$debug") bytes"
