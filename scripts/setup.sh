#!/usr/bin/env bash
# Installs the Debian packages that are missing, but only those.
#   scripts/setup.sh --play   what building and playing the game need
#   scripts/setup.sh          that and what the tests, the sanitizer build
#                             and the package checks need
set -euo pipefail

PLAY=(
  build-essential cmake pkg-config
  libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libfreetype-dev fonts-dejavu-core zlib1g-dev
)
DEVELOP=(
  ccache
  googletest libgtest-dev
  xvfb xauth xdotool x11-utils imagemagick xfonts-base
  clang libclang-rt-14-dev
  dpkg-dev lintian appstream desktop-file-utils
)

PACKAGES=("${PLAY[@]}")
if [ "${1:-}" != "--play" ]; then PACKAGES+=("${DEVELOP[@]}"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -q >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi
