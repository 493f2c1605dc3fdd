#!/usr/bin/env bash
# Installs the Debian packages Spravka needs to build, run and test, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  qt6-webengine-dev
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev
  fonts-dejavu-core
  xvfb x11-xkb-utils xauth xdotool jq imagemagick poppler-utils desktop-file-utils
  clang libclang-rt-14-dev
)

# "scripts/deps.sh bench" also brings what bench/search_compare.sh compares against.
if [ "${1:-}" = bench ]; then
  packages+=(ripgrep hyperfine)
fi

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
