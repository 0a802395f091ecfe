#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, skipping those already present.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libgmp-dev
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools
    libcpp-httplib-dev libboost-dev libsqlite3-dev libsodium-dev libpqxx-dev libicu-dev postgresql
    libjemalloc-dev prometheus-cpp-dev
    fonts-nanum xvfb xauth libturbojpeg0-dev pulseaudio xdotool x11-utils imagemagick curl
    nginx-light
    # The site's web font is made at build time with fontTools; the site's tests load pages in
    # headless Chromium.
    python3-fonttools python3-brotli chromium
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
