#!/bin/bash
# Builds the Debian package in build-package/ and checks it with lintian:
#   bash scripts/package.sh            # makes build-package/vorlands_*.deb
#   bash scripts/package.sh --try      # also installs it with apt-get, checks, removes it
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file lintian

# Debian's own hardening and optimisation flags, as its packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
      "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-package -j "$(nproc)"
(cd build-package && rm -f vorlands_*.deb && cpack -G DEB)
deb=$(ls "$PWD"/build-package/vorlands_*.deb)
dpkg-deb --info "$deb"
echo "== lintian"
lintian "$deb" || { echo "lintian found errors"; exit 1; }

if [ "${1:-}" = "--try" ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
    files=$(dpkg-query -L vorlands | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done)
    echo "$files"
    vorlands --holes 18 --par 72 | sed -n 7p
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y vorlands
    left=$(for f in $files; do if [ -e "$f" ]; then echo "$f"; fi; done)
    [ -z "$left" ] || { echo "left behind after removal:"; echo "$left"; exit 1; }
    echo "installed, ran and removed cleanly"
fi
