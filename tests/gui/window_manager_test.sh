#!/usr/bin/env bash
# The program under a window manager (openbox), on a display of its own:
# the window comes up and closes without a critical or a layout warning from
# the toolkit. Without a window manager (as under xvfb-run) the first show
# takes another path, so the other GUI tests do not see this one.
# usage: window_manager_test.sh <kestro binary> <artifact directory>
# Exits 77 (skipped) when openbox is not installed.
set -euo pipefail
program=$1
artifacts=$2

if ! command -v openbox >/dev/null || ! command -v Xvfb >/dev/null; then
    echo "skipped: openbox or Xvfb is not installed"
    exit 77
fi

mkdir -p "$artifacts"
scratch=$(mktemp -d)
xvfb=""
wm=""
kestro=""
cleanup() {
    for pid in $kestro $wm $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a display number nobody uses and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >"$artifacts/xvfb.txt" 2>&1 &
xvfb=$!
read -r -t 30 -u "$displayfd" number || { echo "Xvfb did not start"; exit 1; }
exec {displayfd}<&-
export DISPLAY=":$number"

openbox --startup "touch $scratch/wm-up" >"$artifacts/openbox.txt" 2>&1 &
wm=$!
for _ in $(seq 150); do
    [ -e "$scratch/wm-up" ] && break
    sleep 0.1
done
[ -e "$scratch/wm-up" ] || { echo "openbox did not start"; cat "$artifacts/openbox.txt"; exit 1; }

cd "$scratch"
HOME="$scratch" KESTRO_TEST_SCREENSHOT="$artifacts/window.png" \
    timeout 60 "$program" >"$scratch/out.txt" 2>"$artifacts/stderr.txt" &
kestro=$!
for _ in $(seq 300); do
    grep -qx ready "$scratch/out.txt" && break
    sleep 0.1
done
cp "$scratch/out.txt" "$artifacts/stdout.txt"
grep -qx ready "$scratch/out.txt" || { echo "the window did not come up"; cat "$artifacts/stderr.txt"; exit 1; }

kill -TERM "$kestro"
status=0
wait "$kestro" || status=$?
kestro=""
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$artifacts/stderr.txt"; exit 1; }

if grep -e '-CRITICAL \*\*' -e 'Negative content width' "$artifacts/stderr.txt"; then
    echo "the toolkit reported the lines above"; exit 1
fi
echo "ok: started and closed under openbox on $DISPLAY"
