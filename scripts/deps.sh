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

# To build the program: the compiler, CMake, Qt, fontconfig, GMP, the tools that make the
# icons and the man page, the dialog font the window is laid out for, and Qt's translations.
BUILD_PACKAGES=(g++ cmake make qt6-base-dev qt6-base-dev-tools libfontconfig-dev libgmp-dev librsvg2-bin
                help2man fonts-wine fonts-liberation qt6-translations-l10n)
# To build and run the tests and benchmarks as well: the window tests need an X server,
# Qt's platform interface to feed it events, Xlib to hear its bell, and the tools that
# drive the program from outside (xdotool, xprop, ImageMagick, strace, a session bus with
# dbus-launch, and AT-SPI for a screen reader's view).
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils
               qt6-base-private-dev libx11-dev xdotool imagemagick strace dbus-daemon dbus-bin dbus-x11
               at-spi2-core python3 python3-pyatspi python3-dbus python3-xlib qt6-wayland weston time desktop-file-utils appstream)
