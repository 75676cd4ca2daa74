#!/usr/bin/env bash
# Start-up time (process start to window mapped) and memory after start, of the dictionary against a
# bare Qt Widgets window, on a virtual X display, alternating runs.
#   bench/window/startup.sh <build dir> <word list folder> [runs]
set -euo pipefail

build=$(cd "$1" && pwd)
data=$(cd "$2" && pwd)
runs=${3:-15}
programs=("$build/src/lerutapho" "$build/bench/window/bare_window" "$build/bench/window/bare_window_with_label")

source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"
start_virtual_display
work=$display_work

# Prints "<milliseconds to mapped> <RSS kB one second later>".
measure() {
    local program=$1 start pid
    start=$(date +%s%N)
    start_on_display "$data" /dev/null "$program"
    pid=$started_pid
    wait_for_window '' 20 "$pid" >/dev/null || { echo "$program showed no window in 20 s, or ended" >&2; exit 1; }
    local mapped
    mapped=$(date +%s%N)
    sleep 1
    local rss
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$(((mapped - start) / 1000000)) $rss"
}

# One untimed run of each warms the page cache.
for program in "${programs[@]}"; do measure "$program" >/dev/null; done
for _ in $(seq "$runs"); do
    for i in "${!programs[@]}"; do measure "${programs[$i]}" >>"$work/run$i"; done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for i in "${!programs[@]}"; do
    ms[$i]=$(cut -d' ' -f1 "$work/run$i" | median)
    kb[$i]=$(cut -d' ' -f2 "$work/run$i" | median)
    echo "$(basename "${programs[$i]}"): start-up median ${ms[$i]} ms (runs: $(cut -d' ' -f1 "$work/run$i" | tr '\n' ' ')), RSS median ${kb[$i]} kB"
done
for i in 1 2; do
    awk -v a="${ms[0]}" -v b="${ms[$i]}" -v ka="${kb[0]}" -v kb="${kb[$i]}" -v name="$(basename "${programs[$i]}")" \
        'BEGIN { printf "against %s: start-up ratio %.2f, memory difference %.1f MB\n", name, a / b, (ka - kb) / 1024 }'
done
