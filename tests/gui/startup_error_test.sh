#!/usr/bin/env bash
# A damaged ribbon table at start-up: the program shows a message naming the
# table's line and ends with an error code, without a main window.
# usage: startup_error_test.sh <kestro binary> <repository res folder> <artifact directory>
set -euo pipefail
program=$1
res=$2
artifacts=$3

mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Line 60 of the table becomes a control whose id is not a number.
awk 'NR == 60 { print "button 12x ID_BROKEN \"Broken\""; next } { print }' "$res/ribbon.txt" >"$scratch/ribbon.txt"

cd "$scratch"
status=0
HOME="$scratch" KESTRO_TEST_SCREENSHOT="$scratch/never.png" KESTRO_TEST_RIBBON="$scratch/ribbon.txt" \
    timeout 60 "$program" >"$scratch/out.txt" 2>"$artifacts/stderr.txt" || status=$?
cp "$scratch/out.txt" "$artifacts/stdout.txt"

if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
    echo "expected an error exit, got $status"; cat "$scratch/out.txt"; exit 1
fi
grep -q '^message The ribbon table is damaged: ribbon.txt:60: .*"12x" is not a whole number' "$scratch/out.txt" ||
    { echo "no message naming line 60:"; cat "$scratch/out.txt"; exit 1; }
if grep -qx ready "$scratch/out.txt"; then
    echo "the main window came up"; exit 1
fi
if grep -- '-CRITICAL \*\*' "$artifacts/stderr.txt"; then
    echo "the program printed toolkit criticals"; exit 1
fi
echo "ok: exit status $status, $(grep '^message' "$scratch/out.txt")"
