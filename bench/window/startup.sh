#!/usr/bin/env bash
# Start-up time (process start to window mapped) and memory after start, of the dictionary against a
# bare Qt Widgets window, on a virtual X display, alternating runs. Then, up to the moment each asks
# for its window to be mapped, the CPU time it has used and (with valgrind) the instructions it has
# run: the clock swings with other work on the machine, CPU time less, the instruction count not.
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

# The preloaded library ends the program when it asks for its window to be mapped, after printing the
# CPU milliseconds used so far. Under callgrind the count of instructions run up to there follows.
map_clock=$build/bench/window/libmap_clock.so
measure_cpu() {
    (cd "$data" && LD_PRELOAD=$map_clock exec "$1") 2>&1 >/dev/null | awk '$1 == "map-clock" { print $3 }'
}
measure_instructions() {
    (cd "$data" && LD_PRELOAD=$map_clock exec valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1") \
        2>&1 >/dev/null | awk '/Collected :/ { print $NF }'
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

# Prints each program's figure (one a line on standard input, in the programs' order), then the
# dictionary's against each bare window.
report() {
    local what=$1 unit=$2 figures i
    mapfile -t figures
    for i in "${!programs[@]}"; do echo "$(basename "${programs[$i]}"): $what ${figures[$i]}$unit"; done
    for i in 1 2; do
        awk -v a="${figures[0]}" -v b="${figures[$i]}" -v name="$(basename "${programs[$i]}")" -v what="$what" \
            'BEGIN { printf "against %s: %s ratio %.2f\n", name, what, a / b }'
    done
}

[ -f "$map_clock" ] || exit 0
for _ in $(seq "$runs"); do
    for i in "${!programs[@]}"; do measure_cpu "${programs[$i]}" >>"$work/cpu$i"; done
done
for i in "${!programs[@]}"; do median <"$work/cpu$i"; done | report "CPU time to mapped (median)" " ms"

command -v valgrind >/dev/null || exit 0
for i in "${!programs[@]}"; do measure_instructions "${programs[$i]}"; done | report "instructions to mapped" ""
