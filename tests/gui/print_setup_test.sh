#!/usr/bin/env bash
# Starts the real program, runs Print Setup as a click on its menu item would,
# and checks that the desktop's page-setup dialog comes up and that a
# terminate request closes it (as Cancel) and then the window: exit code 0.
# usage: print_setup_test.sh <kestro binary> <artifact directory>
set -euo pipefail
program=$1
artifacts=$2

mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
shot="$artifacts/main-window.png"
cd "$scratch"
HOME="$scratch" KESTRO_TEST_SCREENSHOT="$shot" "$program" >"$scratch/out.txt" 2>"$artifacts/stderr.txt" &
pid=$!
fail() { echo "$1"; echo "--- stdout:"; cat "$scratch/out.txt"; kill -KILL "$pid" 2>/dev/null; exit 1; }

# Waits up to 30 s for a line of stdout.
wait_line() {
    for _ in $(seq 1 300); do
        grep -qx "$1" "$scratch/out.txt" && return 0
        kill -0 "$pid" 2>/dev/null || fail "program ended while waiting for \"$1\""
        sleep 0.1
    done
    fail "no \"$1\" within 30 s"
}

wait_line ready
echo 57606 >"$shot.command"  # Print Setup
kill -USR2 "$pid"
wait_line "dialog Page Setup"
kill -TERM "$pid"
for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 30 s after the terminate request"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit code $status after the terminate request"
grep -qx "ran 1" "$scratch/out.txt" || fail "Print Setup did not return"
echo "ok: the page-setup dialog came up and closed, clean exit"
