#!/usr/bin/env bash
# A FIFO, or a link to /dev/zero, where a parameter file is named: given on the
# command line it is reported as "File Error" at once and the program ends with
# exit code 1; handed to the running copy, that copy reports "File Error" for
# each and goes on. A fault would leave the program in open() for good: every
# wait here is bounded and the copies are killed after it, so the test fails
# instead of hanging.
# usage: special_files_test.sh <kestro binary> <artifact directory>
set -euo pipefail
program=$1
artifacts=$2

mkdir -p "$artifacts"
scratch=$(mktemp -d)
declare -A pids
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
mkfifo "$scratch/p.heb"
ln -s /dev/zero "$scratch/zero.heb"

# start <name> [file]: runs a copy from the scratch folder, output in <name>.out.
start() {
    local name=$1
    shift
    (cd "$scratch" && HOME="$scratch" KESTRO_TEST_SCREENSHOT="$artifacts/$name.png" \
        exec "$program" "$@" >"$scratch/$name.out" 2>"$artifacts/stderr-$name.txt") &
    pids[$name]=$!
}

fail() {
    echo "FAIL: $1"
    for out in "$scratch"/*.out; do echo "--- $(basename "$out"):"; cat "$out"; done
    exit 1
}

# wait_count <name> <line> <count>: up to 30 s for that many such lines of the copy's stdout.
wait_count() {
    for _ in $(seq 1 300); do
        [ "$(grep -cx "$2" "$scratch/$1.out" || true)" -ge "$3" ] && return 0
        kill -0 "${pids[$1]}" 2>/dev/null || fail "$1 ended while waiting for \"$2\""
        sleep 0.1
    done
    fail "$1: not $3 times \"$2\" within 30 s"
}

# wait_end <name> <expected exit code>: up to 30 s for the copy to end.
wait_end() {
    local pid=${pids[$1]} status=0
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$1 still runs after 30 s"
    wait "$pid" || status=$?
    unset "pids[$1]"
    [ "$status" -eq "$2" ] || fail "$1 ended with exit code $status, expected $2"
}

# On the command line, with no copy running.
for file in p.heb zero.heb; do
    start "command-line-$file" "$file"
    wait_end "command-line-$file" 1
    grep -qx "message File Error" "$scratch/command-line-$file.out" ||
        fail "$file on the command line: no \"File Error\""
    grep -q "^dialog " "$scratch/command-line-$file.out" && fail "$file: a dialog showed"
done

# Handed to the running copy, which reports each and runs on.
start running
wait_count running ready 1
for file in p.heb zero.heb; do
    start "handed-$file" "$file"
    wait_end "handed-$file" 0
done
wait_count running "message File Error" 2
grep -q "^dialog " "$scratch/running.out" && fail "running: a dialog showed"
kill -TERM "${pids[running]}"
wait_end running 0

if grep -- '-CRITICAL \*\*' "$artifacts"/stderr-*.txt; then
    echo "the program printed toolkit criticals"; exit 1
fi
echo "ok: a FIFO and /dev/zero are \"File Error\" at once on the command line and handed over"
