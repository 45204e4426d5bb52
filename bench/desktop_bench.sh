#!/usr/bin/env bash
# The desktop benchmark: the real program against a plain SDL2 + FreeType + fontconfig window
# (pellin-floor-window: the same face, the same window size, one line of text), on a private
# Xvfb, timed from outside by pellin-desktop-probe in interleaved rounds. It prints a table of
# medians and ratios (each ratio taken within a round, then the median over rounds):
#   start     exec to the first frame of the title screen (or the floor's line) on the X server
#   PSS       the proportional set size right after that first paint (/proc/PID/smaps_rollup)
#   notch     a wheel notch (XTEST) to changed pixels: on the game screen the targets turn,
#             the floor refills a rectangle of the playfield's size
#   CPU       the game's threads' time on a processor over 2 s of play, scale 4 against 1
#
#     bench/desktop_bench.sh [BUILD_DIR]      (BUILD_DIR: build; BENCH_ROUNDS: 15)

set -uo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build}" && pwd) || exit 2
ROUNDS=${BENCH_ROUNDS:-15}
PELLIN=$BUILD/pellin
FLOOR=$BUILD/bench/pellin-floor-window
PROBE=$BUILD/bench/pellin-desktop-probe
export XPROBE=$BUILD/tests/e2e/xprobe
for f in "$PELLIN" "$FLOOR" "$PROBE" "$XPROBE"; do
    [[ -x $f ]] || { echo "desktop_bench: $f is not built (make build)" >&2; exit 2; }
done

# A screen that holds the window at scale 4 (1924 x 1760) whole: pixels off the screen
# cannot be read.
export E2E_SCREEN=2048x1800
# shellcheck source=../tests/e2e/lib.sh
source "$ROOT/tests/e2e/lib.sh"
source "$ROOT/tests/e2e/layout.sh"
e2e_start_xvfb

# The probe's arguments, in the client's logical pixels: the title box's fill beside the text
# and the title's ink in it mark the first paint for both programs.
read -r tl tt tr tb <<<"$E2E_TITLE"
read -r vl vt vr vb <<<"$E2E_VIEW"
read -r ax ay <<<"$E2E_AT_TITLE"
read -r sx sy <<<"$E2E_CLICK_START"
COMMON=(--ready "$ax,$ay,$E2E_TITLE_BOX" --ink "$tl,$tt,$((tr - tl)),$((tb - tt)),$E2E_LABEL"
    --view "$vl,$vt,$((vr - vl)),$((vb - vt))" --watch "$E2E_TARGET" --notches 3)
# The game: Start clicked, the notches in the stage's first second (nothing else moves a
# target then), the CPU over 2 s from 1.2 s after the game screen, while the ball still falls.
GAME=(--start "$sx,$sy" --cpu-after 1200 --cpu-span 2000)

OUT=$E2E_TMP/rounds
mkdir -p "$OUT"
configs=("pellin 1" "floor 1" "pellin 4" "floor 4")

# run <program> <scale>: one round of one program; appends its line to $OUT/<program>-<scale>.
run() {
    local line
    if [[ $1 == pellin ]]; then
        line=$("$PROBE" --scale "$2" "${COMMON[@]}" "${GAME[@]}" -- "$PELLIN" --scale "$2")
    else
        line=$("$PROBE" --scale "$2" "${COMMON[@]}" -- "$FLOOR" --scale "$2")
    fi || { echo "desktop_bench: the round of $1 at scale $2 failed" >&2; exit 1; }
    echo "$line" >>"$OUT/$1-$2"
}

# Each round runs the four in a rotating order, so that a busy moment of the machine falls on
# all of them alike. One round of warm-up first, not counted (the disk cache, fontconfig's).
for c in "${configs[@]}"; do run $c; done
rm -f "$OUT"/*
echo "desktop_bench: $ROUNDS rounds of ${configs[*]/%/,} on $DISPLAY" >&2
for ((r = 0; r < ROUNDS; r++)); do
    for ((k = 0; k < ${#configs[@]}; k++)); do
        run ${configs[$(((r + k) % ${#configs[@]}))]}
    done
done

# field <file> <key>: that figure of each round, one a line (a notch's list as one value each).
field() { grep -o "$2=[^ ]*" "$1" | cut -d= -f2 | tr ',' '\n'; }
median() { sort -g | awk '{v[NR] = $1} END {if (NR) printf "%.2f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# ratios <fileA> <fileB> <key>: A over B, round by round (a notch's list by its round's median).
ratios() {
    paste -d' ' <(per_round "$1" "$3") <(per_round "$2" "$3") | awk '{printf "%.4f\n", $1 / $2}'
}
per_round() {
    while read -r line; do
        echo "$line" | grep -o "$2=[^ ]*" | cut -d= -f2 | tr ',' '\n' | median
        echo
    done <"$1"
}

row() { # row <figure> <key> <scale> <unit> <goal>
    local a=$OUT/pellin-$3 b=$OUT/floor-$3
    printf '  %-44s %10s %10s %7s %6s\n' "$1, scale $3 ($4)" "$(field "$a" "$2" | median)" \
        "$(field "$b" "$2" | median)" "$(ratios "$a" "$b" "$2" | median)" "$5"
}

echo
echo "The program against a plain SDL2 + FreeType + fontconfig window, on Xvfb; median of $ROUNDS rounds:"
printf '  %-44s %10s %10s %7s %6s\n' figure pellin floor ratio goal
row "start to first painted window" start_ms 1 ms 1.15
row "start to first painted window" start_ms 4 ms 1.15
row "PSS after the first paint" pss_kib 1 KiB 1.25
row "PSS after the first paint" pss_kib 4 KiB 1.25
row "wheel notch to changed pixels" notch_ms 1 ms -
row "wheel notch to changed pixels" notch_ms 4 ms 1.20
printf '  %-44s %10s %10s %7s %6s\n' "CPU in 2 s of play (ms)" "scale 4" "scale 1" "4 / 1" "5"
printf '  %-44s %10s %10s %7s\n' "" "$(field "$OUT/pellin-4" cpu_ms | median)" \
    "$(field "$OUT/pellin-1" cpu_ms | median)" "$(ratios "$OUT/pellin-4" "$OUT/pellin-1" cpu_ms | median)"
