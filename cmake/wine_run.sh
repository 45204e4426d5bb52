#!/usr/bin/env bash
# Runs one program of a cross-built Windows tree: wine_run.sh <command...>.
# Under a busy machine Wine's loader now and then ends at once with a failure and without a word,
# before the program has run (every program of the tree says something when it fails, and every
# test program when it starts); such a start is made again, twice at most. Anything the program
# printed is passed on as it came, and its status is the command's.
set -uo pipefail

out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
for attempt in 1 2 3; do
    "$@" >"$out" 2>&1
    status=$?
    if ((status == 0)) || [[ -s $out ]] || ((attempt == 3)); then
        break
    fi
    echo "wine_run.sh: Wine ended with status $status before the program said anything; starting it again" >&2
    sleep 1
done
cat "$out"
exit "$status"
