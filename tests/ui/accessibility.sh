#!/usr/bin/env bash
# The built program as a screen reader meets it: on a virtual X display, with a private session bus
# and accessibility bus of its own, accessibility.py reads the window over AT-SPI and presses Tab.
#   accessibility.sh <lerutapho>
set -euo pipefail

program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "SKIP: $*"
    exit 77
}

# The Debian packages put the AT-SPI bindings in the system's Python, which may not be first on PATH.
source "$here/../../scripts/lib/python.sh"
[ -x "$python" ] || skip "$python is not installed"
for tool in Xvfb xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || skip "the AT-SPI bindings for Python (python3-gi, gir1.2-atspi-2.0) are not installed"

# Everything below runs on a session bus of its own, which starts the accessibility bus on demand
# and ends when this script does.
if [ -z "${LERUTAPHO_PRIVATE_BUS:-}" ]; then
    LERUTAPHO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

source "$here/../../scripts/lib/virtual-display.sh"
start_virtual_display || { echo "FAIL: no virtual display" >&2; exit 1; }

# A word list of two entries, each stored with a filler byte ahead of every byte.
mkdir "$display_work/list"
printf 'Test list\r\n-d-o-g-,-n-t-j-a\r\n-p-o-t-,-p-i-t-s-a\r\n' >"$display_work/list/mantswe.tlo"
log=$display_work/program.log
fail() {
    echo "FAIL: $*" >&2
    cat "$log" >&2
    exit 1
}

start_on_display "$display_work/list" "$log" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
window=$(wait_for_window '^LERUTAPHO Sesotho Dictionary$' 30 "$started_pid") || fail "the window did not appear"

timeout 90 "$python" "$here/accessibility.py" "$window" || fail "see above"
