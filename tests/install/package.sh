#!/usr/bin/env bash
# `cpack -G DEB` from the build: the package holds the programs, the desktop
# entry, the AppStream component, the icons, the manual pages, the licence
# and the sample book, its changelog made from NEWS, depends once on each
# library the programs link, and lintian finds nothing but what
# docs/development.md lists.
set -euo pipefail
build=$1 cpack=$2 source=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# With no maintainer configured nor in the environment, cpack says what it needs.
if grep -qx 'SPRAVKA_MAINTAINER:STRING=' "$build/CMakeCache.txt"; then
  status=0
  (cd "$build" && env -u DEBEMAIL -u DEBFULLNAME "$cpack" -G DEB -B "$scratch/none" >"$scratch/none.log" 2>&1) || status=$?
  if [ "$status" -eq 0 ] || ! grep -q 'needs a maintainer' "$scratch/none.log"; then
    echo "cpack without a maintainer: exit status $status, $(grep -m1 -i maint "$scratch/none.log")" >&2
    exit 1
  fi
  rm -rf "$scratch/none"
fi
# A configured maintainer comes first; else the packager's, as Debian's tools take it.
export DEBFULLNAME=${DEBFULLNAME:-Spravka package test} DEBEMAIL=${DEBEMAIL:-package-test@example.org}
(cd "$build" && "$cpack" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(find "$scratch" -maxdepth 1 -name 'spravka_*.deb')
[ -n "$deb" ] || { echo "no package made" >&2; exit 1; }

fail=0
problem() { echo "$*" >&2; fail=1; }
id=org.spravka.Spravka
files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/spravka ./usr/bin/spravka-cli \
    "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/symbolic/apps/$id-symbolic.svg" \
    "./usr/share/icons/hicolor/48x48/apps/$id.png" "./usr/share/icons/hicolor/512x512/apps/$id.png" \
    ./usr/share/man/man1/spravka.1.gz ./usr/share/man/man1/spravka-cli.1.gz \
    ./usr/share/bash-completion/completions/spravka ./usr/share/bash-completion/completions/spravka-cli \
    ./usr/share/zsh/vendor-completions/_spravka-cli ./usr/share/fish/vendor_completions.d/spravka-cli.fish \
    ./usr/share/doc/spravka/copyright ./usr/share/doc/spravka/changelog.gz \
    ./usr/share/spravka/book/Data/Shared/config.ini; do
  grep -qxF -- "$path" <<<"$files" || problem "the package lacks $path"
done
# Nothing of the build or the tests comes along, and nothing outside /usr.
stray=$(grep -vxE '\./|\./usr/|\./usr/bin/(spravka|spravka-cli)?|\./usr/share/|\./usr/share/(applications|metainfo|icons|man|doc|spravka|bash-completion|zsh|fish)/.*' <<<"$files" || true)
[ -z "$stray" ] || problem "the package holds more than it should: $(head -n3 <<<"$stray")"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
# The renderer's process is a package of its own, named by the engine's shlibs.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6webenginecore6-bin hunspell-ru; do
  grep -qxF "$library" <<<"$names" || problem "Depends lacks $library: $depends"
done
twice=$(sort <<<"$names" | uniq -d)
[ -z "$twice" ] || problem "Depends names $twice more than once: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends | sed 's/ *([^)]*)//g; s/, */\n/g')
for package in qt6-translations-l10n fonts-dejavu-core qt6-wayland; do
  grep -qxF "$package" <<<"$recommends" || problem "Recommends lacks $package"
done
[ "$(dpkg-deb -f "$deb" Package)" = spravka ] || problem "the package is not named spravka"
[ "$(dpkg-deb -f "$deb" Version)" = "$("$build/src/spravka-cli" --version | head -n1 | cut -d' ' -f2)" ] ||
  problem "the package's version is not the program's"

# What it installs validates as it is.
dpkg-deb -x "$deb" "$scratch/root"
# The changelog's newest entry is this version, made by the package's maintainer.
changelog=$scratch/root/usr/share/doc/spravka/changelog.gz
if [ -f "$changelog" ]; then
  zcat "$changelog" >"$scratch/changelog"
  [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$(dpkg-deb -f "$deb" Version)" ] ||
    problem "the changelog's newest entry is not the package's version"
  [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
    problem "the changelog's newest entry is not signed by the package's maintainer"
  first_item=$(grep -m1 '^  \* ' "$source/NEWS")
  grep -qxF -- "$first_item" "$scratch/changelog" || problem "the changelog lacks NEWS's first item: $first_item"
fi
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$id.metainfo.xml" >&2 ||
  problem "the packaged AppStream component does not validate"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop" || problem "the desktop entry does not validate"
fi
# The packaged tool finds the packaged sample book (/usr/bin/../share/spravka/book).
out=$("$scratch/root/usr/bin/spravka-cli" check 2>&1) || problem "the packaged spravka-cli check: $out"

# lintian as a distribution checks its packages: no error, no warning, and
# of the notes only those docs/development.md gives reasons for.
# A sanitizer or fuzz build leaves the hardening flags out on purpose.
hardened=1
grep -qxE 'SPRAVKA_(SANITIZE|FUZZ):BOOL=ON|SPRAVKA_HARDENING:BOOL=OFF' "$build/CMakeCache.txt" && hardened=0
if command -v lintian >/dev/null; then
  status=0
  lintian -EvIL +pedantic --no-tag-display-limit "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" || status=$?
  [ "$status" -eq 0 ] || problem "lintian: exit status $status: $(tail -n3 "$scratch/lintian.err")"
  unexplained=$(grep -E '^[A-Z]: ' "$scratch/lintian" | grep -vE \
    -e '^I: spravka: package-contains-documentation-outside-usr-share-doc \[usr/share/spravka/book/' \
    -e '^I: spravka: hardening-no-fortify-functions \[usr/bin/spravka-cli\]$' |
    { if [ "$hardened" -eq 1 ]; then cat; else grep -vE '^I: spravka: hardening-no-[a-z-]+ \[usr/bin/spravka(-cli)?\]$'; fi; } || true)
  [ -z "$unexplained" ] || problem "lintian: $unexplained"
else
  problem "lintian is missing (scripts/deps.sh test installs it)"
fi

[ "$fail" -eq 0 ] && echo "package ok: $(basename "$deb"), Depends: $depends"
exit "$fail"
