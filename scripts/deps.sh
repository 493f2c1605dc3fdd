#!/usr/bin/env bash
# Installs the Debian packages Spravka needs, when missing:
#   scripts/deps.sh run     what building and running the viewer needs
#   scripts/deps.sh test    that, and the test, fuzz and packaging tools (the default)
#   scripts/deps.sh bench   that, and what bench/search_compare.sh compares against
set -euo pipefail
what=${1:-test}

# Building and running.
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  qt6-webengine-dev libqt6webenginecore6-bin qt6-webchannel-dev
  qt6-pdf-dev
  libx11-dev libicu-dev
  hunspell-ru
  fonts-dejavu-core
)

case $what in
  run) ;;
  test | bench)
    packages+=(
      # unit, widget and benchmark tests
      libgtest-dev libgmock-dev libbenchmark-dev
      # real-window tests
      xvfb x11-xkb-utils xauth xdotool jq imagemagick poppler-utils
      # the window as a screen reader sees it, on the accessibility bus
      at-spi2-core dbus-daemon python3-pyatspi
      # the install and package tests
      desktop-file-utils appstream dpkg-dev man-db lintian
      # the shell completions
      zsh fish
      # the page script's syntax check
      nodejs
      # the fuzz targets
      clang libclang-rt-14-dev
      # the code's form
      clang-format clang-tidy
    )
    [ "$what" = bench ] && packages+=(ripgrep hyperfine)
    ;;
  *)
    echo "usage: scripts/deps.sh [run | test | bench]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
