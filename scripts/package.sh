#!/bin/bash
# Builds the Debian package in a build folder (default build-package/) and checks it with
# lintian, which must find no error and no warning:
#   bash scripts/package.sh [BUILD_DIR]
# Reproducible: the files' times are SOURCE_DATE_EPOCH, taken from the last commit when it
# is not set, so two builds of one commit give the same bytes. The package's maintainer is
# DEBFULLNAME <DEBEMAIL>, as Debian's tools take it.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
source scripts/deps.sh
build_folder "usage: bash scripts/package.sh [BUILD_DIR]" build-package "$@"
ensure_packages "${BUILD_PACKAGES[@]}" dpkg-dev file lintian git

export_source_date_epoch
# Debian's own hardening and optimisation flags, as its packages are built with, for the
# program and its window's module alike; they map the build folder out of the binary too.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
ldflags=$(dpkg-buildflags --get LDFLAGS)
configure "$build" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
      "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
      "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags"
cmake --build "$build" -j "$(nproc)"
(cd "$build" && rm -f vorlands_*.deb && cpack -G DEB)
deb=$(ls "$PWD/$build"/vorlands_*.deb)
dpkg-deb --info "$deb"
echo "== lintian"
lintian --fail-on error,warning "$deb"
echo "lintian: no errors, no warnings"
echo "built $deb"
