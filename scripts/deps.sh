#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and test, or with
# arguments those packages instead (the web, Windows and package builds name
# their own): as root it installs what is missing; otherwise it prints the one
# line to run.
#   scripts/deps.sh [PACKAGE...]
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config clang-format lld
    libglm-dev nlohmann-json3-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libglib2.0-dev fonts-dejavu-core
    libbox2d-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    python3 gettext  # gettext: msgfmt checks and compiles the catalogues
    python3-numpy python3-pil  # tools/colour_blind.py
    espeak-ng  # tools/make_sounds.py speaks the voice lines
)

if [ $# -gt 0 ]; then PACKAGES=("$@"); fi

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi
