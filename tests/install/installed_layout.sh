#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what lands where: both
# programs in bin, the desktop entry and its icons in share, the sample book
# under share/spravka/book, and that spravka-cli, started with no book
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
entry=$prefix/share/applications/spravka.desktop
[ -f "$entry" ] || problem "not installed: share/applications/spravka.desktop"
icons=$prefix/share/icons/hicolor
[ -f "$icons/scalable/apps/spravka.svg" ] || problem "not installed: the scalable icon"
for size in 16 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/spravka.png
  if [ ! -f "$png" ]; then
    problem "not installed: the ${size}x${size} icon"
  elif command -v identify >/dev/null; then
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || problem "the ${size}x${size} icon has another size"
  fi
done
if [ -f "$entry" ]; then
  # The entry starts the installed program by name and names the installed icon.
  grep -qx 'Exec=spravka' "$entry" || problem "the desktop entry does not start spravka"
  grep -qx 'Icon=spravka' "$entry" || problem "the desktop entry does not name the spravka icon"
  grep -qx 'Type=Application' "$entry" || problem "the desktop entry is not an application"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || problem "the desktop entry does not validate"
  fi
fi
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
