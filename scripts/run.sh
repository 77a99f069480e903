#!/usr/bin/env bash
# Builds the program and starts it in the current directory (its kestro.ini lives there).
set -euo pipefail
workdir=$(pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
cd "$workdir"
exec "$repo/build/kestro" "$@"
