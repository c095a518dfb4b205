#!/usr/bin/env bash
# Installs, from Debian 12's packages, whatever the build, the program and
# its tests need and the machine does not have yet.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev lld make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev
  qt6-image-formats-plugins qt6-translations-l10n libgl-dev libgl1-mesa-dri fonts-noto-cjk libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils libxcb1-dev libxcb-xtest0-dev
  gcc-avr avr-libc avrdude simavr
  poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
