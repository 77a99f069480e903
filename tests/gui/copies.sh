# Runs copies of the program for the GUI tests' scripts: each from one scratch
# folder with HOME there, its stdout in <name>.out there, its stderr in the
# artifacts. Sourced with $program and $artifacts set; makes $scratch and kills
# every copy still running when the script ends. Every wait is bounded, so a
# copy that hangs fails the test instead of holding the run.
mkdir -p "$artifacts"
scratch=$(mktemp -d)
declare -A pids
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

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

# wait_line <name> <line> [count]: up to 60 s for a line (or that many of it)
# of that copy's stdout.
wait_line() {
    local count=${3:-1}
    for _ in $(seq 1 600); do
        [ "$(grep -cx "$2" "$scratch/$1.out" || true)" -ge "$count" ] && return 0
        kill -0 "${pids[$1]}" 2>/dev/null || fail "$1 ended while waiting for \"$2\""
        sleep 0.1
    done
    fail "$1: not $count times \"$2\" within 60 s"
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

# No copy made the toolkit report a fault of ours.
check_no_criticals() {
    if grep -- '-CRITICAL \*\*' "$artifacts"/stderr-*.txt; then
        echo "the program printed toolkit criticals"
        exit 1
    fi
}
