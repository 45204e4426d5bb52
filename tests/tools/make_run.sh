#!/usr/bin/env bash
# `make run` builds the program and what it links, and nothing of the tests, benchmarks or
# tools: asked for a dry run, the Makefile's build step names only the `pellin` target, and
# that target's build in this tree goes through no folder but the game's layers.
# Environment: SOURCE_DIR, BUILD_DIR, GENERATOR (CMake's, for the second check).
set -uo pipefail
: "${SOURCE_DIR:?}" "${BUILD_DIR:?}" "${GENERATOR:?}"
fail() { echo "FAIL: $*" >&2; exit 1; }

plan=$(make -n -C "$SOURCE_DIR" run 2>&1) || fail "make -n run failed:
$plan"
builds=$(grep -E '^cmake --build ' <<<"$plan")
[[ -n $builds ]] || fail "make run builds nothing:
$plan"
while IFS= read -r line; do
    [[ $line =~ --target\ pellin$ ]] || fail "make run builds more than the program: $line"
done <<<"$builds"
grep -qx './build/pellin' <<<"$plan" || fail "make run does not start ./build/pellin:
$plan"
echo "make run builds only the pellin target: ok"

if [[ $GENERATOR != "Unix Makefiles" ]]; then
    echo "the $GENERATOR tree is not checked for the pellin target's folders"
    exit 0
fi
# Each target the build goes through is made from <folder>/CMakeFiles/<target>.dir/build.make.
steps=$(make -n -C "$BUILD_DIR" pellin 2>&1) || fail "make -n pellin failed:
$steps"
folders=$(grep -oE '[^ ]*/CMakeFiles/[^/ ]+\.dir/build\.make' <<<"$steps" |
    sed -E 's#^'"$BUILD_DIR"'/?##; s#/?CMakeFiles/.*##' | sort -u)
[[ -n $folders ]] || fail "the pellin target's build names no targets:
$steps"
while IFS= read -r folder; do
    case $folder in
    tests* | bench* | tools*) fail "the pellin target builds $folder" ;;
    esac
done <<<"$folders"
echo "the pellin target builds only: $(tr "\n" " " <<<"$folders")"
