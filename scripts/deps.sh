# Sourced by the other scripts: installs the Debian packages named in $@ that are missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# To build the program: the compiler, CMake, Qt, the tools that make the icons and the man
# page, and the dialog font the window is laid out for.
BUILD_PACKAGES=(g++ cmake make qt6-base-dev qt6-base-dev-tools librsvg2-bin help2man fonts-wine fonts-liberation)
# To build and run the tests and benchmarks as well; the window tests need an X server.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils
               desktop-file-utils appstream)
