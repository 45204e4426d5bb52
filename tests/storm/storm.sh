#!/usr/bin/env bash
# The input storm: xstorm drives the real program under a private Xvfb for STORM_SECONDS
# seconds with a seed (STORM_SEED, or a new one, printed either way), restarting it each time
# it ends. Environment: PELLIN, XSTORM, XPROBE, E2E_OUT as for the end-to-end tests; the
# sanitizer builds pass a longer STORM_PING_MS and a larger STORM_RSS_KIB; STORM_SIGNALS=0
# leaves the signals out of the storm, STORM_OTHER_CLIENTS=0 the drag messages, drops and the
# window's destruction.
here=$(dirname "${BASH_SOURCE[0]}")
e2e=$here/../e2e
source "$e2e/lib.sh" || exit 1
source "$e2e/layout.sh" || exit 1

[[ -n ${XSTORM:-} && -x $XSTORM ]] || e2e_fail "XSTORM does not name the xstorm binary: '${XSTORM:-}'"
e2e_start_xvfb

args=(--program "${PELLIN:?PELLIN names the program under test}"
    --seconds "${STORM_SECONDS:-20}"
    --out "$E2E_OUT"
    --ping-timeout "${STORM_PING_MS:-5000}"
    --rss-bound "${STORM_RSS_KIB:-32768}"
    --start "$E2E_START" --exit "$E2E_EXIT")
[[ -n ${STORM_SEED:-} ]] && args+=(--seed "$STORM_SEED")
[[ -n ${STORM_SIGNALS:-} ]] && args+=(--signals "$STORM_SIGNALS")
[[ -n ${STORM_OTHER_CLIENTS:-} ]] && args+=(--other-clients "$STORM_OTHER_CLIENTS")
"$XSTORM" "${args[@]}"
