# The helpers of the window-scale tests (scale.sh, scale_fraction.sh, scale_fit.sh), sourced
# after lib.sh.

# scaled <quarters> "<l t r b>": the box in the pixels of a window at a scale of that many
# quarters (6 is 1.5), each edge at its place times the scale, rounded half up.
scaled() {
    local q=$1 l t r b
    read -r l t r b <<<"$2"
    echo "$(((q * l + 2) / 4)) $(((q * t + 2) / 4)) $(((q * r + 2) / 4)) $(((q * b + 2) / 4))"
}

# double "<l t r b>": the box in the pixels of a window at scale 2.
double() { scaled 8 "$1"; }

# expect_client <what> <"l t r b">: the current window's client area has that box's size.
expect_client() {
    local x y w h l t r b
    read -r x y w h <<<"$(e2e_geometry)"
    read -r l t r b <<<"$2"
    ((w == r - l && h == b - t)) || e2e_fail "$1: the client area is ${w}x${h}, expected $((r - l))x$((b - t))"
}

# title_ink <"l t r b">: "x y w h count" of the title text's ink in the title box.
title_ink() {
    local l t r b
    read -r l t r b <<<"$1"
    e2e_ink "$E2E_TITLE_BOX" $l $t $((r - l)) $((b - t))
}

# end_program <what>: Escape ends the program.
end_program() {
    e2e_key Escape
    e2e_expect_exit "$1: Escape" 0 3000
}
