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

source "$(dirname "$0")/copies.sh"
mkdir "$scratch/files" "$scratch/elsewhere"
head -c 696 /dev/zero >"$scratch/files/settings.heb"
head -c 695 /dev/zero >"$scratch/files/short.heb"
place="$scratch/.Kestro-running"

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

check_no_criticals
echo "ok: files opened while the program runs go to it; stale lock and socket ignored"
