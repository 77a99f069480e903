#!/usr/bin/env bash
# Installs with apt whatever the build, the program and the tests need and is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev
  libwxgtk3.2-dev libcairo2-dev libpango1.0-dev
  xvfb xauth fonts-liberation
  fonts-wqy-microhei  # the program's Chinese texts: without it they are empty boxes
  clang-format
  desktop-file-utils shared-mime-info libxml2-utils libglib2.0-bin libx11-dev
  openbox  # a window manager for the test that starts the program under one
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
