#!/usr/bin/env bash
# Builds the program and starts it in the current directory (its kestro.ini lives there).
set -euo pipefail
workdir=$(pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
if [ -x build/kestro ]; then
  cd "$workdir"
  exec "$repo/build/kestro" "$@"
fi
echo "The core library is built; the desktop program is not part of this build yet."
