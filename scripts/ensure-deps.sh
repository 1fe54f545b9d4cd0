#!/usr/bin/env bash
# Installs the Debian packages Orvalis needs to build, run and test, when any is missing.
# Usage: scripts/ensure-deps.sh [extra-package ...]
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6 libicu-dev libstemmer-dev
    libhunspell-dev hunspell-en-us hunspell-de-de hunspell-es hunspell-ru
    fonts-dejavu-core locales
    xvfb xauth dbus-daemon at-spi2-core
    desktop-file-utils appstream dpkg-dev
    python3
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "ensure-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
