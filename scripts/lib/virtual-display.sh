# Sourced by the scripts that run a program on an X display of their own (the run script without a display,
# the end-to-end and package tests, the start-up benchmark).
#
# start_virtual_display
#   Makes a work folder ($display_work), starts Xvfb on a free display, waits until it takes clients and
#   exports DISPLAY, with Qt set to use it. At exit, every program started on it and Xvfb itself are stopped
#   and the work folder is removed. Fails, with Xvfb's log on standard error, when the server does not come
#   up within ten seconds.
#
# start_on_display FOLDER LOG COMMAND [ARGUMENTS...]
#   Starts the command in FOLDER with its output going to LOG; its pid is left in $started_pid.
#
# wait_for_window TITLE SECONDS [PID]
#   Waits up to SECONDS for a visible window whose title matches the pattern TITLE (any title when it is
#   empty; given a PID, a window of that process, failing at once when the process ends) and prints its
#   id. It looks without pausing, so that the start-up benchmark sees the moment the window maps.

start_virtual_display() {
    display_work=$(mktemp -d)
    display_pids=()
    trap stop_virtual_display EXIT
    # Xvfb picks a free display number and writes it to fd 3 once it accepts clients. No reset when
    # the last client goes, so programs can be started on it one after another.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_work/display" 2>"$display_work/xvfb.log" &
    display_pids+=("$!")
    for _ in $(seq 100); do
        [ -s "$display_work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$display_work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$display_work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$display_work/display")"
    export DISPLAY QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

# The programs go first, Xvfb last.
stop_virtual_display() {
    local i
    for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do
        kill "${display_pids[$i]}" 2>/dev/null || true
        wait "${display_pids[$i]}" 2>/dev/null || true
    done
    rm -rf "$display_work"
}

start_on_display() {
    local folder=$1 log=$2
    shift 2
    (cd "$folder" && exec "$@") >"$log" 2>&1 &
    started_pid=$!
    display_pids+=("$started_pid")
}

wait_for_window() {
    local title=$1 seconds=$2 pid=${3:-} window= deadline
    # The title pattern is xdotool's last argument; --name only says what it is matched against.
    local criteria=(--onlyvisible --all)
    [ -z "$pid" ] || criteria+=(--pid "$pid")
    [ -z "$title" ] || criteria+=(--name "$title")
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    while [ -z "$window" ]; do
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        window=$(xdotool search "${criteria[@]}" 2>/dev/null | head -n1) || true
    done
    echo "$window"
}
