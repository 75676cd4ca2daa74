#!/usr/bin/env bash
# Builds the Debian package the way Debian builds packages (dpkg-buildpackage with debhelper's CMake support)
# from a copy of the source tree, then checks it with lintian.
#   build-debian-package.sh OUTDIR
#
# OUTDIR gets the package (lerutapho_VERSION_ARCH.deb), its debug symbols, the .changes and .buildinfo files
# and lintian.txt; the copy of the source tree and the build are made in OUTDIR/source. Fails when the build
# fails, when lintian reports any error or warning or a hardening-no-* tag (of any level), or when the
# package's version or home page is not the release version or web address of CMakeLists.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/python.sh"
out=$(realpath -m "$1")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# dpkg-buildpackage writes its results beside the source folder, so the source is copied into OUTDIR: the
# results land there and not beside the working tree. Build folders and version control stay behind.
rm -rf "$out"
mkdir -p "$out/source"
tar -C "$root" --exclude-vcs --exclude=./build --exclude='./obj-*' --exclude=./debian/.debhelper -cf - . |
    tar -C "$out/source" -xf -
(cd "$out/source" && dpkg-checkbuilddeps) || fail "install the build dependencies first (./dev package does)"

echo "Building the package in $out/source"
(cd "$out/source" && dpkg-buildpackage -us -uc -b)

# Every file was compiled with the hardening flags of dpkg-buildflags, whatever lintian can see in the binaries.
commands=$(find "$out/source" -maxdepth 2 -path '*/obj-*/compile_commands.json')
[ -n "$commands" ] || fail "the build left no compile_commands.json"
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security; do
    missing=$("$python" -c 'import json, sys
print("\n".join(entry["file"] for entry in json.load(open(sys.argv[1])) if sys.argv[2] not in entry["command"]))' \
        "$commands" "$flag")
    [ -z "$missing" ] || fail "compiled without $flag: $missing"
done

mapfile -t debs < <(find "$out" -maxdepth 1 -name 'lerutapho_*.deb')
[ ${#debs[@]} -eq 1 ] || fail "expected one lerutapho_*.deb in $out, found ${#debs[@]}"
version=$(dpkg-deb -f "${debs[0]}" Version)
release=$(sed -n 's/^ *VERSION \([0-9]*\.[0-9]*\.[0-9]*\)\(\.[0-9]*\)\{0,1\}$/\1/p' "$root/CMakeLists.txt" | head -n1)
[ "$version" = "$release" ] || fail "the package is version $version (debian/changelog), the release $release (CMakeLists.txt)"

homepage=$(dpkg-deb -f "${debs[0]}" Homepage)
web_address=$(sed -n 's/^ *HOMEPAGE_URL "\(.*\)"$/\1/p' "$root/CMakeLists.txt")
[ "$homepage" = "$web_address" ] || fail "the package's Homepage is $homepage (debian/control), the project's $web_address"

# Every tag, information and pedantic ones included, goes to lintian.txt and the output, and so do overridden
# ones (O:, from debian/*.lintian-overrides, each with its reason); only errors, warnings and missing hardening
# fail the check.
status=0
lintian --display-info --pedantic --show-overrides --fail-on error,warning "$out"/lerutapho_*.changes >"$out/lintian.txt" 2>&1 ||
    status=$?
cat "$out/lintian.txt"
[ $status -eq 0 ] || fail "lintian reports errors or warnings (exit status $status)"
! grep -q '^[EWIPX]: .*hardening-no-' "$out/lintian.txt" || fail "lintian finds hardening missing"
echo "lintian: no error, no warning, no hardening-no-* tag in ${debs[0]##*/}"
