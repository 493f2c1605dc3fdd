#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where: both
# programs in bin, the desktop entry, its AppStream component (valid) and
# its icons, the manual pages, the sample book under share/spravka/book,
# and that spravka-cli, started with no book
# beside it, finds and checks that installed book.
set -euo pipefail
build=$1 cmake=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
scratch=$(cd "$scratch" && pwd -P)
prefix=$scratch/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail=0
problem() { echo "$*" >&2; fail=1; }
for program in spravka spravka-cli; do
  [ -x "$prefix/bin/$program" ] || problem "not installed: bin/$program"
done
id=org.spravka.Spravka
entry=$prefix/share/applications/$id.desktop
[ -f "$entry" ] || problem "not installed: share/applications/$id.desktop"
icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/$id.svg" ] || problem "not installed: the scalable icon"
symbolic=$icons/symbolic/apps/$id-symbolic.svg
if [ ! -f "$symbolic" ]; then
  problem "not installed: the symbolic icon"
else
  # One colour on the 16 px grid, as desktops recolour it.
  grep -q 'viewBox="0 0 16 16"' "$symbolic" || problem "the symbolic icon is not on the 16 px grid"
  colours=$(grep -oiE '#[0-9a-f]{6}\b' "$symbolic" | sort -u)
  [ "$colours" = "#2e3436" ] || problem "the symbolic icon has other colours than #2e3436: $colours"
fi
for size in 16 24 32 48 64 128 256 512; do
  png=$icons/${size}x${size}/apps/$id.png
  if [ ! -f "$png" ]; then
    problem "not installed: the ${size}x${size} icon"
  elif command -v identify >/dev/null; then
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || problem "the ${size}x${size} icon has another size"
  fi
done
if [ -f "$entry" ]; then
  # The entry starts the installed program by name and names the installed icon.
  grep -qx 'Exec=spravka' "$entry" || problem "the desktop entry does not start spravka"
  grep -qx "Icon=$id" "$entry" || problem "the desktop entry does not name the installed icon"
  grep -qx 'Type=Application' "$entry" || problem "the desktop entry is not an application"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || problem "the desktop entry does not validate"
  fi
fi
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ ! -f "$metainfo" ]; then
  problem "not installed: share/metainfo/$id.metainfo.xml"
elif command -v appstreamcli >/dev/null; then
  # Pedantic too; only the note on the ID's capitals stays (renaming it
  # would orphan what desktops have pinned).
  notes=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
    problem "the AppStream component does not validate: $notes"
  other=$(grep -E '^[A-Z]: ' <<<"$notes" | grep -v ': cid-contains-uppercase-letter ' || true)
  [ -z "$other" ] || problem "appstreamcli validate --pedantic: $other"
  grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    problem "the AppStream component does not launch the desktop entry"
  grep -qF "<release version=\"$("$prefix/bin/spravka-cli" --version | head -n1 | cut -d' ' -f2)\"" "$metainfo" ||
    problem "the AppStream component does not name this release"
  for control in keyboard pointing; do
    grep -qF "<control>$control</control>" "$metainfo" || problem "the AppStream component does not say it supports $control"
  done
  # Each list item of the description has its Russian one.
  english=$(grep -c '^ *<li>' "$metainfo" || true)
  russian=$(grep -c '^ *<li xml:lang="ru">' "$metainfo" || true)
  release_items=$(sed -n '/<releases>/,/<\/releases>/p' "$metainfo" | grep -c '^ *<li>' || true)
  [ "$russian" -eq $((english - release_items)) ] && [ "$russian" -gt 0 ] ||
    problem "the description has $((english - release_items)) list items and $russian in Russian"
  # No link to nowhere: an empty element, or the placeholder domain of old.
  bad=$(grep -nE '<(url[^>]*|image|update_contact)>[[:space:]]*<|spravka\.org' "$metainfo" || true)
  [ -z "$bad" ] || problem "the AppStream component links to nowhere: $bad"
else
  problem "appstreamcli is missing (scripts/test.sh installs it)"
fi
for completion in bash-completion/completions/spravka bash-completion/completions/spravka-cli \
    zsh/vendor-completions/_spravka-cli fish/vendor_completions.d/spravka-cli.fish; do
  [ -s "$prefix/share/$completion" ] || problem "not installed: share/$completion"
done
for page in spravka spravka-cli; do
  man=$prefix/share/man/man1/$page.1.gz
  if [ ! -f "$man" ]; then
    problem "not installed: share/man/man1/$page.1.gz"
  else
    # groff's warnings, and not one line wider than the terminal.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man" 2>&1 >/dev/null)
    [ -z "$warnings" ] || problem "man $page: $warnings"
    wide=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$man" 2>/dev/null | awk 'length($0) > 80' | head -n1)
    [ -z "$wide" ] || problem "man $page: a line wider than 80 columns: $wide"
  fi
done

book=$prefix/share/spravka/book
[ -n "$(find "$book" -ipath '*/data/shared/config.ini' 2>/dev/null)" ] || problem "the sample book is not installed"

# With no book beside it, the installed tool takes the installed book, from
# any working directory and through a link to it from elsewhere.
mkdir "$scratch/links"
ln -s "$prefix/bin/spravka-cli" "$scratch/links/spravka-cli"
for cli in "$prefix/bin/spravka-cli" "$scratch/links/spravka-cli"; do
  status=0
  out=$(cd / && "$cli" check 2>"$scratch/err") || status=$?
  if [ "$status" -ne 0 ]; then
    problem "$cli check: exit status $status"
    cat "$scratch/err" >&2
  elif [ "$out" != "ok: $book" ]; then
    problem "$cli check: '$out', expected 'ok: $book'"
  fi
done

# A copy of the tool away from the installation has no book to fall back on.
mkdir "$scratch/away"
cp "$prefix/bin/spravka-cli" "$scratch/away/"
if (cd / && "$scratch/away/spravka-cli" check >/dev/null 2>&1); then
  problem "a copy away from the installation still found a book"
fi

[ "$fail" -eq 0 ] && echo "installed layout ok: $prefix"
exit "$fail"
