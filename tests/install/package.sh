#!/usr/bin/env bash
# `cpack -G DEB` from the build: the package holds the programs, the desktop
# entry, the AppStream component, the icons, the manual pages, the licence
# and the sample book, and depends on the libraries the programs link.
set -euo pipefail
build=$1 cpack=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && "$cpack" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(find "$scratch" -maxdepth 1 -name 'spravka_*.deb')
[ -n "$deb" ] || { echo "no package made" >&2; exit 1; }

fail=0
problem() { echo "$*" >&2; fail=1; }
id=org.spravka.Spravka
files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/spravka ./usr/bin/spravka-cli \
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/48x48/apps/$id.png" \
    ./usr/share/man/man1/spravka.1.gz ./usr/share/man/man1/spravka-cli.1.gz \
    ./usr/share/doc/spravka/copyright ./usr/share/spravka/book/Data/Shared/config.ini; do
  grep -qxF -- "$path" <<<"$files" || problem "the package lacks $path"
done
# Nothing of the build or the tests comes along, and nothing outside /usr.
stray=$(grep -vxE '\./|\./usr/|\./usr/bin/(spravka|spravka-cli)?|\./usr/share/|\./usr/share/(applications|metainfo|icons|man|doc|spravka)/.*' <<<"$files" || true)
[ -z "$stray" ] || problem "the package holds more than it should: $(head -n3 <<<"$stray")"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  grep -qxF "$library" <<<"$names" || problem "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = spravka ] || problem "the package is not named spravka"
[ "$(dpkg-deb -f "$deb" Version)" = "$("$build/src/spravka-cli" --version | head -n1 | cut -d' ' -f2)" ] ||
  problem "the package's version is not the program's"

# What it installs validates as it is.
dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$id.metainfo.xml" >&2 ||
  problem "the packaged AppStream component does not validate"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop" || problem "the desktop entry does not validate"
fi
# The packaged tool finds the packaged sample book (/usr/bin/../share/spravka/book).
out=$("$scratch/root/usr/bin/spravka-cli" check 2>&1) || problem "the packaged spravka-cli check: $out"

[ "$fail" -eq 0 ] && echo "package ok: $(basename "$deb"), Depends: $depends"
exit "$fail"
