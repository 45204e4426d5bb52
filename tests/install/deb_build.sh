#!/usr/bin/env bash
# Builds the Debian package from the build tree into $DEB_OUT and unpacks it into
# $DEB_OUT/root, a scratch root for the tests that follow (the machine's own is not touched).
# Environment: CPACK_CONFIG the build tree's CPackConfig.cmake, DEB_OUT the folder.
set -euo pipefail
: "${CPACK_CONFIG:?}" "${DEB_OUT:?}"
rm -rf "$DEB_OUT"
mkdir -p "$DEB_OUT"
cpack -G DEB --config "$CPACK_CONFIG" -B "$DEB_OUT" >"$DEB_OUT/cpack.log" 2>&1 ||
    { cat "$DEB_OUT/cpack.log" >&2; echo "FAIL: cpack could not build the package" >&2; exit 1; }
debs=("$DEB_OUT"/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "FAIL: expected one .deb in $DEB_OUT" >&2; exit 1; }
ln -sf "$(basename "${debs[0]}")" "$DEB_OUT/pellin.deb"
dpkg-deb -x "${debs[0]}" "$DEB_OUT/root"
echo "package: ${debs[0]}"
