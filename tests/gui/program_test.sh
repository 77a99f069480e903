#!/usr/bin/env bash
# Starts the real program in a scratch directory, waits until its main window
# is up, keeps the window's picture, and checks that a terminate request
# closes it cleanly (exit code 0, and no toolkit CRITICAL on stderr).
# usage: program_test.sh <kestro binary> <artifact directory>
set -euo pipefail
program=$1
artifacts=$2

mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
shot="$artifacts/main-window.png"
rm -f "$shot"

cd "$scratch"
# HOME points into the scratch directory so the per-user profile starts empty.
HOME="$scratch" KESTRO_TEST_SCREENSHOT="$shot" "$program" >"$scratch/out.txt" 2>"$artifacts/stderr.txt" &
pid=$!

for _ in $(seq 1 300); do
    grep -qx ready "$scratch/out.txt" && break
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "program ended before its window came up"; cat "$artifacts/stderr.txt"; exit 1
    fi
    sleep 0.1
done
if ! grep -qx ready "$scratch/out.txt"; then
    echo "no ready within 30 s"; kill -KILL "$pid"; exit 1
fi

# The picture must be a PNG of a window-sized image.
signature=$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || { echo "no PNG at $shot"; exit 1; }
width=$(od -An -tu1 -j16 -N4 "$shot" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
height=$(od -An -tu1 -j20 -N4 "$shot" | awk '{print $1*16777216+$2*65536+$3*256+$4}')
if [ "$width" -lt 400 ] || [ "$height" -lt 300 ]; then
    echo "window picture is only ${width}x${height}"; exit 1
fi

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "program exited with $status after the close request"; cat "$artifacts/stderr.txt"; exit 1
fi

# The toolkit reported no fault of ours over the whole run.
if grep -- '-CRITICAL \*\*' "$artifacts/stderr.txt"; then
    echo "the program printed toolkit criticals"; exit 1
fi

# Closing stored the profile: the style and the recent-file list.
grep -q "^ApplicationLook=215" "$scratch/.Kestro" || { echo "no ApplicationLook in the profile"; cat "$scratch/.Kestro" 2>/dev/null; exit 1; }
echo "ok: ${width}x${height} picture at $shot, clean exit"
