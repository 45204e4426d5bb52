#!/usr/bin/env bash
# The package holds exactly the game's files where Debian wants them, under the application
# id; its version is the resource script's, and it depends on SDL (found from the binary) and
# on the Japanese Gothic fonts the game draws with.
# Environment: DEB_OUT (from deb_build.sh), APP_ID, VERSION.
set -uo pipefail
: "${DEB_OUT:?}" "${APP_ID:?}" "${VERSION:?}"
deb=$DEB_OUT/pellin.deb
fail() { echo "FAIL: $*" >&2; exit 1; }

expected=$(sort <<EOF2
usr/games/pellin
usr/share/applications/$APP_ID.desktop
usr/share/metainfo/$APP_ID.metainfo.xml
usr/share/icons/hicolor/16x16/apps/$APP_ID.png
usr/share/icons/hicolor/32x32/apps/$APP_ID.png
usr/share/icons/hicolor/48x48/apps/$APP_ID.png
usr/share/icons/hicolor/64x64/apps/$APP_ID.png
usr/share/icons/hicolor/128x128/apps/$APP_ID.png
usr/share/icons/hicolor/256x256/apps/$APP_ID.png
usr/share/icons/hicolor/scalable/apps/$APP_ID.svg
usr/share/man/man6/pellin.6.gz
usr/share/doc/pellin/copyright
usr/share/doc/pellin/changelog.gz
EOF2
)
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's#^\./##' | sort)
[[ $actual == "$expected" ]] || fail "the package's files differ:
$(diff <(echo "$expected") <(echo "$actual"))"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == pellin ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$VERSION" ]] || fail "Version: $(field Version), expected $VERSION"
[[ $(field Section) == games ]] || fail "Section: $(field Section)"
depends=$(field Depends)
for dep in fonts-ipafont-gothic libsdl2-2.0-0 libc6; do
    [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends does not name $dep: $depends"
done

# The manual page is section 6 and its heading carries the version.
zcat "$DEB_OUT/root/usr/share/man/man6/pellin.6.gz" | grep -q "^\.TH PELLIN 6 .*$VERSION" ||
    fail "pellin.6 has no .TH line for section 6 with version $VERSION"
echo "package contents: ok"
