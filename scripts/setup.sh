#!/usr/bin/env bash
# Installs the Debian 12 packages that building, playing and testing need. Does nothing when all are there.
set -euo pipefail

packages=(
    # Toolchain
    clang-19 libclang-rt-19-dev llvm-19 clang-format-19 clang-tidy-19 cmake ninja-build ccache mold
    # Qt
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev qt6-websockets-dev
    qt6-qpa-plugins qt6-wayland libgl-dev
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-layouts qml6-module-qtquick-shapes qml6-module-qtquick-window
    # Sound: one mixed stream to the desktop's sound server
    libsdl2-dev
    # Fonts
    fontconfig fonts-quicksand fonts-noto-core fonts-noto-color-emoji fonts-wqy-microhei
    # Libraries
    nlohmann-json3-dev libfmt-dev libcli11-dev libicu-dev libssl-dev ca-certificates tzdata
    # Server
    libboost1.81-dev libsqlite3-dev libsodium-dev
    # The gallery's contact sheets
    imagemagick fontconfig
    # Tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev iproute2
    # Playing real windows on a virtual display, with sound, as a player would, into either sound server
    xvfb xdotool pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon
)

missing=()
for package in "${packages[@]}"; do
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "Missing: ${missing[*]}" >&2
        echo "Install them as root, or install sudo (apt-get install sudo) and give this user its rights." >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends "${missing[@]}"
