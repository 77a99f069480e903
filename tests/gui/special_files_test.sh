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

source "$(dirname "$0")/copies.sh"
mkfifo "$scratch/p.heb"
ln -s /dev/zero "$scratch/zero.heb"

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
wait_line running ready
for file in p.heb zero.heb; do
    start "handed-$file" "$file"
    wait_end "handed-$file" 0
done
wait_line running "message File Error" 2
grep -q "^dialog " "$scratch/running.out" && fail "running: a dialog showed"
close running

check_no_criticals
echo "ok: a FIFO and /dev/zero are \"File Error\" at once on the command line and handed over"
