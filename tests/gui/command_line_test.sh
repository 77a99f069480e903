#!/usr/bin/env bash
# Starts the real program with a parameter file on its command line.
# A file of the right size: the parameter dialog shows (the main window does
# not), and closing the dialog ends the program with exit code 0; the file does
# not enter the recent-file list. A file of the wrong size: "File Error" is
# reported, no dialog shows, and the program ends by itself with exit code 1.
# usage: command_line_test.sh <kestro binary> <artifact directory>
set -euo pipefail
program=$1
artifacts=$2

mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
head -c 696 /dev/zero >settings.heb
head -c 695 /dev/zero >short.heb

# Runs the program on one file in the background; HOME keeps the profile here.
start() {
    HOME="$scratch" KESTRO_TEST_SCREENSHOT="$artifacts/unused.png" "$program" "$1" \
        >"$scratch/out.txt" 2>"$artifacts/stderr-$1.txt" &
    pid=$!
}

# Waits up to 30 s for the program to end; its exit code lands in $status.
wait_end() {
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$1: program still running"; kill -KILL "$pid"; exit 1
    fi
    status=0
    wait "$pid" || status=$?
}

fail() { echo "$1"; echo "--- stdout:"; cat "$scratch/out.txt"; exit 1; }

# A file of the right size: the dialog, and the end with it.
start settings.heb
for _ in $(seq 1 300); do
    grep -q "^dialog " out.txt && break
    kill -0 "$pid" 2>/dev/null || fail "settings.heb: program ended before its dialog"
    sleep 0.1
done
grep -qx "dialog Parameters" out.txt || { kill -KILL "$pid"; fail "settings.heb: no parameter dialog within 30 s"; }
grep -q "^message " out.txt && { kill -KILL "$pid"; fail "settings.heb: unexpected message"; }
kill -TERM "$pid"  # the test switch's way of closing the dialog
wait_end settings.heb
[ "$status" -eq 0 ] || fail "settings.heb: exit code $status after the dialog closed"
grep -qx ready out.txt && fail "settings.heb: the main window came up"
if grep -q "settings.heb" "$scratch/.Kestro" 2>/dev/null; then
    fail "settings.heb: entered the recent-file list"
fi

# A file one byte short: the error, no dialog, the end.
start short.heb
wait_end short.heb
[ "$status" -eq 1 ] || fail "short.heb: exit code $status, expected 1"
grep -qx "message File Error" out.txt || fail "short.heb: no \"File Error\" message"
grep -q "^dialog " out.txt && fail "short.heb: a dialog showed"
# Neither run made the toolkit report a fault of ours.
if grep -- '-CRITICAL \*\*' "$artifacts"/stderr-*.txt; then
    echo "the program printed toolkit criticals"; exit 1
fi
echo "ok: dialog for the right size, \"File Error\" and exit 1 for the wrong one"
