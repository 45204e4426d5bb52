#!/usr/bin/env bash
# The installed desktop entry, AppStream metadata and the package itself pass the desktop's and
# Debian's own validators: desktop-file-validate, appstreamcli (offline) and lintian, which
# fails on any error or warning.
# Environment: DEB_OUT (from deb_build.sh), APP_ID.
set -uo pipefail
: "${DEB_OUT:?}" "${APP_ID:?}"
root=$DEB_OUT/root
status=0
check() {
    local what=$1
    shift
    local log
    if ! log=$("$@" 2>&1); then
        echo "FAIL: $what:" >&2
        echo "$log" >&2
        status=1
    else
        echo "$what: ok${log:+
$log}"
    fi
}
check desktop-file-validate desktop-file-validate "$root/usr/share/applications/$APP_ID.desktop"
check "appstreamcli validate" appstreamcli validate --no-net --no-color \
    "$root/usr/share/metainfo/$APP_ID.metainfo.xml"
# lintian says so when run as root; that line is not about the package.
lint_log=$DEB_OUT/lintian.log
if lintian --fail-on error,warning "$DEB_OUT/pellin.deb" >"$lint_log" 2>&1; then
    echo "lintian: ok"
else
    echo "FAIL: lintian:" >&2
    status=1
fi
grep -v 'running with root privileges' "$lint_log" >&2
exit $status
