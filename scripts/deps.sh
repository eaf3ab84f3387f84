# Sourced by the other scripts: installs the Debian packages named in $@ that are missing,
# with apt-get, as root or else through sudo.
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

# Configures the build folder $1, with the rest as CMake's arguments: with Ninja, or with
# the generator the folder was first made with.
configure() {
    local dir=$1
    shift
    local generator=(-G Ninja)
    [ -f "$dir/CMakeCache.txt" ] && generator=()
    cmake "${generator[@]}" -S . -B "$dir" "$@"
}

# build_folder USAGE DEFAULT [ARG]: sets build to the build folder a script was given
# (DEFAULT when none); --help prints USAGE, and an option or a second argument is refused.
build_folder() {
    local usage=$1 default=$2
    shift 2
    case ${1:-} in
        --help) echo "$usage"; exit 0 ;;
        -*) refuse "$usage" "$1" ;;
    esac
    [ $# -le 1 ] || refuse "$usage" "$2"
    build=${1:-$default}
}

# The newest release's version, from data/releases.txt, the one place that keeps it.
release_version() {
    sed -n 's/^\([0-9.]*\) .*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../data/releases.txt" | head -n 1
}

# Exports SOURCE_DATE_EPOCH for a reproducible build: as it was set, or the last commit's
# time, or outside a git checkout the newest release's date.
export_source_date_epoch() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null \
            || date -u -d "$(sed -n 's/^[0-9.]* \([0-9-]*\) .*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../data/releases.txt" | head -n 1)" +%s)
    fi
    export SOURCE_DATE_EPOCH
}

# The application id, from the one place that sets it.
app_id() {
    sed -n 's/^set(VORLANDS_APP_ID \(.*\))$/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

# To build the program: the compiler, CMake with Ninja (and make, for a build of one's own
# with CMake's default generator), pkg-config, Qt, fontconfig, GMP, the tool that makes the
# man page, bash-completion (whose pkg-config file says where completions go), the dialog
# font the window is laid out for, and Qt's translations.
BUILD_PACKAGES=(g++ cmake ninja-build make pkgconf qt6-base-dev qt6-base-dev-tools libfontconfig-dev libgmp-dev
                help2man bash-completion fonts-wine fonts-liberation qt6-translations-l10n)
# To make the icons from their drawings: Python's fontTools, the face of the digits, and
# librsvg's renderer.
ICON_PACKAGES=(python3 python3-fonttools fonts-dejavu-core librsvg2-bin)
# To build and run the tests and benchmarks as well: GoogleTest and Google Benchmark; an X
# server for the window tests, Qt's platform interface to feed it events and Xlib to hear
# its bell; valgrind; Weston for Wayland; what the scripts that drive the program from
# outside call (xdotool, xprop, ImageMagick, strace, a session bus, AT-SPI for a screen
# reader's view, GNU time, man, the desktop and AppStream validators, awk, pkill and zsh);
# what the icons are checked with; and clang-format, which holds the code to its layout.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev xvfb xauth openbox x11-utils
               qt6-base-private-dev libx11-dev valgrind xdotool imagemagick strace dbus-daemon
               at-spi2-core python3-pyatspi python3-dbus python3-xlib qt6-wayland weston time
               man-db desktop-file-utils appstream mawk procps zsh clang-format orca "${ICON_PACKAGES[@]}")
# To build and run the fuzzers: clang, its sanitizer run-time, and the symbolizer that names
# the functions in their reports.
FUZZ_PACKAGES=("${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev llvm)
# To build the program for Windows and test it there: MinGW-w64, Debian's sources of Qt and
# GMP (dpkg-dev unpacks them, GMP's build wants m4) and of GoogleTest, NSIS for the
# installer, Wine with the fonts a Wine prefix has, on an X server, Python's reader of
# Windows files, for their resources, and the locales' sources, to make a German one.
WINDOWS_PACKAGES=("${BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix dpkg-dev m4 googletest nsis wine wine64
                  xvfb xauth xdotool imagemagick python3 python3-xlib python3-pefile fonts-wine locales)
