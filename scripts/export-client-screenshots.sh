#!/usr/bin/env bash
# Shows the exports in the desktop dictionary programs of Debian and takes a screenshot of each, for a
# person to look at how an article reads: GoldenDict, StarDict and QStarDict with the StarDict
# dictionaries, xfce4-dict with the DICT databases served by a dictd of the script's own. GNOME
# Dictionary is tried too, but the settings written here do not yet bring it to that server (its
# screenshot shows a failed look-up at dict.org). The headless programs (sdcv, dict) are checked by
# tests/tool/check-exports-with-clients.py.
#   scripts/export-client-screenshots.sh TOOL OUTDIR [WORD]
# Needs goldendict, stardict-gtk, qstardict, gnome-dictionary, xfce4-dict, dictd, xvfb, xdotool and
# imagemagick (for import).
set -euo pipefail
tool=$(realpath "$1")
out=$(realpath -m "$2")
word=${3:-tsamaya}
here=$(dirname "$(realpath "$0")")
mkdir -p "$out"
work=$(mktemp -d)
chmod 755 "$work" # dictd reads its files as the user it switches to
source "$here/lib/virtual-display.sh"
cleanup() {
    [ -z "${dictd_pid:-}" ] || kill "$dictd_pid" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
start_virtual_display
trap cleanup EXIT

cat >"$work/list.txt" <<'EOF'
Client test list 1.0
aunt (father's sister),rakgadi
aunt (mother's sister),mmangwane
to go away,ho tloha, ho tsamaya
to walk,ho tsamaya
some,-mmalwa
nice,-ntle
EOF
"$tool" pack "$work/list.txt" "$work/list.tlo"
home=$work/home
mkdir -p "$home/.stardict/dic" "$home/.config"
"$tool" export stardict "$work/list.tlo" "$home/.stardict/dic" >/dev/null
"$tool" export dictd "$work/list.tlo" "$work/dictd" >/dev/null

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
{
    echo "global { listen_to 127.0.0.1 }"
    for direction in en-st st-en; do
        stem=$work/dictd/lerutapho-$direction/lerutapho-$direction
        echo "database lerutapho-$direction { data \"$stem.dict.dz\" index \"$stem.index\" }"
    done
} >"$work/dictd.conf"
mkdir -m 777 "$work/logs"
/usr/sbin/dictd --config "$work/dictd.conf" --port "$port" --listen-to 127.0.0.1 --locale C.UTF-8 -d nodetach \
    --logfile "$work/logs/dictd.log" >/dev/null 2>&1 &
dictd_pid=$!

# Each program with its own settings under the script's home folder.
mkdir -p "$home/.goldendict"
cat >"$home/.goldendict/config" <<EOF
<config><paths><path recursive="1">$home/.stardict/dic</path></paths></config>
EOF
mkdir -p "$home/.config/gnome-dictionary/sources"
printf '[Dictionary Source]\nName=Lerutapho\nComment=Lerutapho\nTransport=dictd\nHostname=127.0.0.1\nPort=%s\n' "$port" \
    >"$home/.config/gnome-dictionary/sources/lerutapho.desktop"
mkdir -p "$home/.local/share/gnome-dictionary/sources"
cp "$home/.config/gnome-dictionary/sources/lerutapho.desktop" "$home/.local/share/gnome-dictionary/sources/"
mkdir -p "$home/.config/glib-2.0/settings"
printf "[org/gnome/dictionary]\nsource-name='Lerutapho'\n" >"$home/.config/glib-2.0/settings/keyfile"
mkdir -p "$home/.config/xfce4-dict"
printf 'server=127.0.0.1\nport=%s\ndict=*\n' "$port" >"$home/.config/xfce4-dict/xfce4-dict.rc"

export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share GSETTINGS_BACKEND=keyfile LANG=C.UTF-8 NO_AT_BRIDGE=1

# Runs a program, types the word into its window when asked to, and takes a screenshot.
shoot() {
    local name=$1 type_word=$2
    shift 2
    start_on_display "$work" "$out/$name.log" "$@"
    sleep 8
    if [ "$type_word" = yes ]; then
        local window
        window=$(xdotool search --onlyvisible --pid "$started_pid" 2>/dev/null | tail -n1 || true)
        [ -z "$window" ] || xdotool windowactivate --sync "$window" 2>/dev/null || true
        xdotool type --delay 40 "$word"
        xdotool key Return
        sleep 3
    fi
    import -window root "$out/$name.png"
    kill "$started_pid" 2>/dev/null || true
    wait "$started_pid" 2>/dev/null || true
    echo "$out/$name.png"
}
if [ -z "${only:-}" ]; then
    shoot goldendict no goldendict "$word"
    shoot stardict yes stardict
    shoot qstardict yes qstardict
fi
shoot gnome-dictionary no gnome-dictionary --look-up="$word"
shoot xfce4-dict no xfce4-dict -i -d "$word"
