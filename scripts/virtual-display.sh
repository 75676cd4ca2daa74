# Sourced by the scripts that need an X display of their own (run without one, tests, benchmarks).
#
# start_virtual_display WORK_DIR
#   Starts Xvfb on a free display, waits until it takes clients, and exports DISPLAY. The server's
#   pid is left in virtual_display_pid for the caller's clean-up. Fails, with Xvfb's log on standard
#   error, when the server does not come up within ten seconds.
start_virtual_display() {
    local work=$1
    # Xvfb picks a free display number and writes it to fd 3 once it accepts clients. No reset when
    # the last client goes, so programs can be started on it one after another.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    virtual_display_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}
