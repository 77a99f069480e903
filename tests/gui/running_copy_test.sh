#!/usr/bin/env bash
# A parameter file opened while the program runs goes to the running copy.
# All copies share one HOME here. In order:
# - a copy with a window is killed, leaving its lock and socket behind;
# - with those left, a copy started on a file shows its own dialog, and a
#   second copy started on a file while only that dialog runs does not hand
#   its file to it (it reports "File Error" itself and ends with exit code 1);
# - a copy with a window starts all the same; copies started on a file now
#   end at once with exit code 0, showing nothing, and the running copy shows
#   "File Error" for a file of the wrong size and the dialog for a good one;
# - a copy started without a file while one runs starts its own window.
# usage: running_copy_test.sh <kestro binary> <artifact directory>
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
mkdir "$scratch/files" "$scratch/elsewhere"
head -c 696 /dev/zero >"$scratch/files/settings.heb"
head -c 695 /dev/zero >"$scratch/files/short.heb"
place="$scratch/.Kestro-running"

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

# wait_line <name> <line>: up to 60 s for a line of that copy's stdout.
wait_line() {
    for _ in $(seq 1 600); do
        grep -qx "$2" "$scratch/$1.out" && return 0
        kill -0 "${pids[$1]}" 2>/dev/null || fail "$1 ended while waiting for \"$2\""
        sleep 0.1
    done
    fail "$1: no \"$2\" within 60 s"
}

# wait_end <name> <expected exit code>: up to 60 s for the copy to end.
wait_end() {
    local pid=${pids[$1]} status=0
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "$1 still runs after 60 s"
    wait "$pid" || status=$?
    unset "pids[$1]"
    [ "$status" -eq "$2" ] || fail "$1 ended with exit code $status, expected $2"
}

# close <name>: a terminate request ends the dialog and the window; exit code 0.
close() {
    kill -TERM "${pids[$1]}"
    wait_end "$1" 0
}

# A copy that crashes leaves its lock file and its socket.
start crashed
wait_line crashed ready
kill -KILL "${pids[crashed]}"
wait "${pids[crashed]}" || true
unset "pids[crashed]"
[ -S "$place/open.socket" ] || fail "the crashed copy left no socket to test with"

# No copy runs: a copy on a file shows its own dialog, as from the command line.
start alone files/settings.heb
wait_line alone "dialog Parameters"
grep -qx ready "$scratch/alone.out" && fail "alone: the main window came up"
# That dialog takes no files: the next copy reports its own file's error.
start beside files/short.heb
wait_end beside 1
grep -qx "message File Error" "$scratch/beside.out" || fail "beside: no \"File Error\" of its own"
grep -q "^message" "$scratch/alone.out" && fail "alone: took a file handed over"
close alone

# A copy with a window starts over what the crashed one left, and takes the
# files of copies started on one, from any folder, by their absolute paths.
start running
wait_line running ready
(cd "$scratch/elsewhere" && HOME="$scratch" KESTRO_TEST_SCREENSHOT="$artifacts/short.png" \
    exec "$program" ../files/short.heb >"$scratch/short.out" 2>"$artifacts/stderr-short.txt") &
pids[short]=$!
wait_end short 0
[ -s "$scratch/short.out" ] && fail "short: showed something of its own"
wait_line running "message File Error"
grep -q "^dialog" "$scratch/running.out" && fail "running: a dialog for a file of the wrong size"

start settings "$scratch/files/settings.heb"
wait_end settings 0
[ -s "$scratch/settings.out" ] && fail "settings: showed something of its own"
wait_line running "dialog Parameters"

# A copy started without a file never hands anything over: it has its window.
start another
wait_line another ready
close another
close running

# No copy made the toolkit report a fault of ours.
if grep -- '-CRITICAL \*\*' "$artifacts"/stderr-*.txt; then
    echo "the program printed toolkit criticals"; exit 1
fi
echo "ok: files opened while the program runs go to it; stale lock and socket ignored"
