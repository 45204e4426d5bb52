#!/bin/sh
# Makes pellin.ico from the text pixel maps beside it: one 4-bit image per map, in the order
# given, with the standard 16-colour palette and an AND mask that is set where the map has '.'.
#
# Letters: K black, r dark red, g dark green, y dark yellow, b dark blue, m dark magenta,
# c dark cyan, s light grey, d dark grey, R red, G green, Y yellow, B blue, M magenta, C cyan,
# W white; '.' transparent. Lines starting with '#' are comments.
#
# Usage: make-icon.sh [out.ico [map...]]   (default: pellin.ico pellin-32.txt pellin-16.txt)
set -eu
cd "$(dirname "$0")"
out=${1:-pellin.ico}
[ $# -gt 0 ] && shift
[ $# -eq 0 ] && set -- pellin-32.txt pellin-16.txt
trap 'rm -f "$out.tmp"' EXIT

LC_ALL=C awk '
function b(v) { printf "%c", v % 256 }
function w(v) { b(v); b(int(v / 256)) }
function d(v) { w(v % 65536); w(int(v / 65536)) }
FNR == 1 { n++ }
/^#/ { next }
{
    rows[n, h[n]++] = $0
    if (length($0) != length(rows[n, 0])) { print FILENAME ": ragged row " FNR > "/dev/stderr"; bad = 1; exit 1 }
}
END {
    if (bad) exit 1
    pal = "0,0,0 128,0,0 0,128,0 128,128,0 0,0,128 128,0,128 0,128,128 192,192,192 " \
          "128,128,128 255,0,0 0,255,0 255,255,0 0,0,255 255,0,255 0,255,255 255,255,255"
    letters = "KrgybmcsdRGYBMCW"
    for (i = 1; i <= n; i++) {
        size[i] = length(rows[i, 0])
        if (size[i] != h[i] || size[i] > 255) { print "map " i " is not square" > "/dev/stderr"; exit 1 }
        xorRow[i] = int((size[i] * 4 + 31) / 32) * 4
        andRow[i] = int((size[i] + 31) / 32) * 4
        bytes[i] = 40 + 64 + (xorRow[i] + andRow[i]) * size[i]
    }
    # ICONDIR and its entries.
    w(0); w(1); w(n)
    offset = 6 + 16 * n
    for (i = 1; i <= n; i++) {
        b(size[i]); b(size[i]); b(16); b(0); w(1); w(4); d(bytes[i]); d(offset)
        offset += bytes[i]
    }
    split(pal, colours, " ")
    for (i = 1; i <= n; i++) {
        s = size[i]
        # BITMAPINFOHEADER: the height counts the colour image and the mask.
        d(40); d(s); d(2 * s); w(1); w(4); d(0); d((xorRow[i] + andRow[i]) * s); d(0); d(0); d(16); d(0)
        for (c = 1; c <= 16; c++) { split(colours[c], rgb, ","); b(rgb[3]); b(rgb[2]); b(rgb[1]); b(0) }
        # Rows bottom up: colour indices two to a byte, high nibble first.
        for (y = s - 1; y >= 0; y--) {
            row = rows[i, y]
            for (x = 0; x < xorRow[i] * 2; x += 2) {
                hi = index(letters, substr(row, x + 1, 1)); lo = index(letters, substr(row, x + 2, 1))
                b((hi ? hi - 1 : 0) * 16 + (lo ? lo - 1 : 0))
            }
        }
        for (y = s - 1; y >= 0; y--) {
            row = rows[i, y]
            for (x = 0; x < andRow[i] * 8; x += 8) {
                v = 0
                for (k = 0; k < 8; k++) {
                    ch = substr(row, x + k + 1, 1)
                    v = v * 2 + ((ch == "." || ch == "") ? 1 : 0)
                }
                b(v)
            }
        }
    }
}' "$@" > "$out.tmp"
mv "$out.tmp" "$out"
