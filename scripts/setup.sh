#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev
  libgtest-dev libgmock-dev
  libcurl4-openssl-dev libsmbclient-dev libssl-dev
  fonts-dejavu-core fonts-liberation
  xvfb xauth libxcb1-dev libqt6gui6
  samba smbclient python3-aiosmtpd openssl
  poppler-utils
  libpulse-dev pulseaudio
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
