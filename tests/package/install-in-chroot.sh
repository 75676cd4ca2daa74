#!/usr/bin/env bash
# Installs the Debian package into a throwaway Debian root (debootstrap, the host's release), uses it there as a
# user would, then removes and purges it and checks that nothing of it is left.
#   install-in-chroot.sh PACKAGE.deb WORKDIR
#
# In the root, after apt-get has installed the package and its dependencies: lerutapho-wordlist finds "dog" in
# the installed list, man finds both manual pages, sdcv finds words in the installed StarDict dictionaries, and
# the desktop entry's Exec command, started in its Path folder on Xvfb, opens the main window and no error box.
# After purging the package and the dependencies it brought, every file outside the package manager's own
# records, caches and logs is as it was before the install.
#
# The root with the test's own tools (sdcv, Xvfb, xdotool, man-db) is kept in one place for every run on the
# machine, ./dev package's and the tests' alike, whatever the checkout: LERUTAPHO_ROOT_CACHE/base-SUITE.tar
# (default /var/cache/lerutapho), made again once it is a week old so its package lists stay current. Only
# the first run on a machine waits for debootstrap. Needs root (debootstrap, chroot and mount: without it the
# test is skipped, status 77), debootstrap and the Debian mirror (LERUTAPHO_DEBIAN_MIRROR, default
# http://deb.debian.org/debian).
set -euo pipefail
deb=$(realpath "$1")
work=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
mirror=${LERUTAPHO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
tools=(sdcv xvfb xauth xdotool man-db)
cache=${LERUTAPHO_ROOT_CACHE:-/var/cache/lerutapho}
base=$cache/base-$suite.tar
root=$work/root

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: making and entering the throwaway root needs root (debootstrap, chroot, mount)"
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

unmount() {
    local point
    for point in "$root/proc" "$root/dev/pts"; do
        ! mountpoint -q "$point" || umount -l "$point"
    done
}
cleanup() {
    unmount
    rm -rf "$root"
}
trap cleanup EXIT

in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

mkdir -p "$work" "$cache"
cleanup
mkdir -p "$root"
[ -z "$(find "$base" -mtime +6 2>/dev/null)" ] || rm -f "$base"
if [ -f "$base" ]; then
    tar -C "$root" -xf "$base"
else
    echo "Making a $suite root with debootstrap from $mirror"
    debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        fail "debootstrap: $(tail -n 20 "$work/debootstrap.log")"
    # No service of any package is started in the root.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    in_root apt-get install -y -qq --no-install-recommends "${tools[@]}" >"$work/tools.log" 2>&1 ||
        fail "apt-get install ${tools[*]}: $(tail -n 20 "$work/tools.log")"
    in_root apt-get clean
    # Under a name of its own until complete, so a run beside this one never reads half a root.
    tar -C "$root" -cf "$base.$$" . && mv "$base.$$" "$base"
fi
mount -t proc proc "$root/proc"
mkdir -p "$root/dev/pts" && mount -t devpts devpts "$root/dev/pts"

# What is there before the install, leaving out what the package manager keeps about itself.
snapshot() {
    in_root find / -xdev \( -path /proc -o -path /dev -o -path /sys -o -path /run -o -path /tmp -o \
        -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache -o -path /var/log -o -path /var/lib/systemd \
        -o -path /var/lib/man-db \) -prune -o -printf '%p %y %m %s\n' |
        awk '$2 == "d" { $4 = "" } { print }' | sort # a folder's own size grows with entries and never shrinks
}
snapshot >"$work/before.txt"
in_root dpkg-query -W -f='${Package}\n' | sort >"$work/packages-before.txt"

cp "$deb" "$root/tmp/"
echo "Installing ${deb##*/} and its dependencies in the $suite root"
in_root apt-get install -y -qq --no-install-recommends "/tmp/${deb##*/}" >"$work/install.log" 2>&1 ||
    fail "apt-get install: $(tail -n 20 "$work/install.log")"

# As a user, not root: sdcv run by root writes its index caches beside the dictionaries, where a user's go to
# the user's home.
cp "$here/../../scripts/lib/virtual-display.sh" "$here/use-installed-package.sh" "$root/tmp/"
mkdir "$root/tmp/home" && chown 65534:65534 "$root/tmp/home"
chroot --userspec=65534:65534 "$root" env -i PATH=/usr/bin:/bin HOME=/tmp/home LANG=C.UTF-8 \
    bash /tmp/use-installed-package.sh || fail "the installed package does not work in the $suite root"

# As root too: sdcv then writes its index caches beside the installed dictionaries, which the package's
# removal must take away with them.
in_root env HOME=/tmp sdcv -n -e ntja >/dev/null || fail "sdcv ntja as root" # its history goes to HOME
ls "$root"/usr/share/stardict/dic/lerutapho-*/*.oft >/dev/null 2>&1 || fail "sdcv as root wrote no index cache"

echo "Removing and purging the package"
in_root apt-get remove -y -qq lerutapho >/dev/null
[ ! -e "$root/usr/bin/lerutapho" ] || fail "apt-get remove left /usr/bin/lerutapho"
# apt no longer knows a removed package that came from a file; dpkg purges what is left of it, if anything.
if [ "$(in_root dpkg-query -W -f='${db:Status-Status}' lerutapho 2>/dev/null)" = config-files ]; then
    in_root dpkg --purge lerutapho >/dev/null
fi
# Then every package the install brought in. apt-get autoremove would keep those that something else merely
# recommends or suggests.
mapfile -t brought < <(in_root dpkg-query -W -f='${Package}\n' | sort | comm -13 "$work/packages-before.txt" -)
[ ${#brought[@]} -eq 0 ] || in_root dpkg --purge "${brought[@]}" >/dev/null
status=$(in_root dpkg-query -W -f='${db:Status-Status}' lerutapho 2>/dev/null || echo not-installed)
[ "$status" = not-installed ] || fail "after the purge dpkg still knows lerutapho as $status"
snapshot >"$work/after.txt"
if ! diff -u "$work/before.txt" "$work/after.txt" >"$work/left.diff"; then
    cat "$work/left.diff" >&2
    fail "the root differs after the purge from before the install"
fi
echo "Installed, used, removed and purged; nothing left in the $suite root"
