#!/usr/bin/env bash
# The built program as a user runs it, on a virtual X display: type a query, click Search, click a
# result row, press Alt+C and read the clipboard.  copy-end-to-end.sh <lerutapho> <screenshot dir>
set -euo pipefail

program=$1
shots=$2
for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"
start_virtual_display || { echo "FAIL: no virtual display" >&2; exit 1; }
work=$display_work
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    exit 1
}

# A word list of three entries, each stored with a filler byte ahead of every byte; \232 is the
# code page byte of "š".
mkdir "$work/list"
printf 'E2E list\r\n-d-o-g-,-n-t-j-a\r\n-p-o-t-,-p-i-t-s-a\r\n-p-o-\232-,-k-g-o-m-o\r\n' >"$work/list/mantswe.tlo"
expected='poš - kgomo   {From: Lerutapho, 2004}'

start_on_display "$work/list" "$work/program.log" "$program"
window=$(wait_for_window '^LERUTAPHO Sesotho Dictionary$' 30 "$started_pid") || fail "the window did not appear"
xdotool windowfocus --sync "$window"
sleep 0.3

# Positions in the window: the page starts 2 pixels right of the page control (4, 72) and 24 below
# it, under the tabs. The Search button lies at (152, 24) on the page, the result list at (10, 89)
# with rows 16 pixels high.
page_x=$((4 + 2))
page_y=$((72 + 24))
xdotool key --clearmodifiers Tab
xdotool type --delay 30 'po'
xdotool mousemove --window "$window" $((page_x + 152 + 37)) $((page_y + 24 + 12)) click 1
sleep 0.3
xdotool mousemove --window "$window" $((page_x + 10 + 100)) $((page_y + 89 + 1 + 16 + 8)) click 1
sleep 0.2
xdotool key --clearmodifiers alt+c

copied=
for _ in $(seq 50); do
    copied=$(xclip -selection clipboard -o -t UTF8_STRING 2>/dev/null) && [ -n "$copied" ] && break
    sleep 0.1
done
mkdir -p "$shots"
import -window "$window" "$shots/end-to-end.png" 2>/dev/null || true

# Compare bytes exactly: no line end may follow the closing brace.
xclip -selection clipboard -o -t UTF8_STRING >"$work/clipboard" 2>/dev/null || fail "nothing on the clipboard"
printf '%s' "$expected" >"$work/expected"
cmp -s "$work/clipboard" "$work/expected" || fail "clipboard holds '$(cat "$work/clipboard")', expected '$expected'"
echo "PASS: the clipboard holds '$expected'"
