#!/usr/bin/env bash
# Formats every C++ file of the repository with its .clang-format, or with
# --check lists the files that differ from it and fails when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed (Debian: apt-get install clang-format)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  differ=()
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || differ+=("$f")
  done
  if ((${#differ[@]})); then
    printf 'not formatted: %s\n' "${differ[@]}"
    exit 1
  fi
  echo "all ${#files[@]} C++ files follow .clang-format"
  exit 0
fi
clang-format -i "${files[@]}"
