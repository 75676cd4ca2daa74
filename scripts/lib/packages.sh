# Sourced by the scripts that install what they need from Debian's packages.
#
# need PACKAGE...
#   Installs whichever of the named packages are not installed yet, with apt-get, as root or through sudo.
need() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# need_build_depends SOURCE
#   Installs the build dependencies that SOURCE/debian/control names and that are missing, with apt-get.
need_build_depends() {
    (cd "$1" && dpkg-checkbuilddeps 2>/dev/null) && return
    echo "Installing the build dependencies of debian/control"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 build-dep -y -qq --no-install-recommends "$1" >/dev/null
}
