#!/usr/bin/env bash
# Renders the icon and the logo from their SVG sources in resources/. The PNGs are committed, so only whoever
# changes the artwork runs this; the build never does.
#   scripts/render-artwork.sh
set -euo pipefail
source "$(dirname "$0")/lib/packages.sh"
cd "$(dirname "$0")/../resources"

# The desktop files, the package and the icon names share this id (cmake/Packaging.cmake has the same one).
app_id=org.example.lerutapho

need librsvg2-bin imagemagick

# The window wants plain 24-bit pictures: flatten onto white, drop the alpha channel and the time stamps, so
# that rendering the same source twice gives the same bytes.
render_opaque() {
    local source=$1 width=$2 height=$3 output=$4
    rsvg-convert --width "$width" --height "$height" --background-color white "$source" |
        convert png:- -background white -alpha remove -alpha off -type TrueColor -strip \
            -define png:exclude-chunks=date,time "PNG24:$output"
}

render_opaque icon.svg 40 40 icon-40.png
render_opaque logo.svg 62 57 logo.png

# The desktop's icon theme keeps the transparency, so the icon sits on any panel colour.
for size in 16 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" icon.svg --output "hicolor/${size}x${size}/apps/$app_id.png"
done
mkdir -p hicolor/scalable/apps
cp icon.svg "hicolor/scalable/apps/$app_id.svg"

echo "Rendered icon-40.png, logo.png and the hicolor icons in $PWD"
