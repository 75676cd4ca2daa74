#!/usr/bin/env bash
# Validates a desktop entry and an AppStream metainfo file the way a desktop and a software centre read them,
# and checks that they name each other and an icon we ship.
#   validate-desktop-files.sh DESKTOP_FILE METAINFO_FILE ICON_THEME_FOLDER
set -euo pipefail
desktop=$1 metainfo=$2 icons=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

desktop-file-validate "$desktop"
appstreamcli validate --no-net --explain "$metainfo"

# Software centres find the launcher through the metainfo's launchable, and the desktop through the icon name.
desktop_id=$(basename "$desktop")
app_id=${desktop_id%.desktop}
grep -q "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $desktop_id"
grep -q "<id>$app_id</id>" "$metainfo" || fail "$metainfo does not carry the id $app_id"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$app_id" ] || fail "Icon=$icon, expected $app_id"
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$icons/$size/apps/$icon.png" ] || fail "no $size icon $icons/$size/apps/$icon.png"
done
[ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon $icons/scalable/apps/$icon.svg"
echo "desktop entry and metainfo are valid"
