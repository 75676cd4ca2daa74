#!/usr/bin/env bash
# Starts the dictionary in the word list folder: scripts/run-window.sh <build dir> <data dir>
# With no display it starts the window on a virtual X display (Xvfb), saves a screenshot of each page
# under <build dir>/screenshots/ and closes it again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

build=$(cd "$1" && pwd)
data=$2
program="$build/src/lerutapho"
[ -x "$program" ] || { echo "run-window: $program is not built" >&2; exit 1; }
cd "$data"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "run-window: no display, and $tool is missing for a virtual one" >&2; exit 1; }
done

source "$here/lib/virtual-display.sh"
start_virtual_display
echo "No display found: started the dictionary on the virtual display $DISPLAY."

start_on_display . /dev/stderr "$program"
window=$(wait_for_window '^LERUTAPHO Sesotho Dictionary$' 20 "$started_pid") ||
    { echo "run-window: the window did not appear" >&2; exit 1; }

shots="$build/screenshots"
mkdir -p "$shots"
# The page tabs hold the focus at start: Right shows the next page.
xdotool windowfocus --sync "$window"
for page in search classes sources; do
    sleep 0.5
    import -window "$window" "$shots/run-$page.png"
    echo "Saved the ${page^} page: $shots/run-$page.png"
    xdotool key --clearmodifiers Right
done
echo "Closed the dictionary again: with no display there is nobody to use it."
