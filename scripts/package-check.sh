#!/bin/bash
# What a packager and a user installing the package get, checked as root (it builds a
# minimal Debian root with mmdebstrap and works in it with chroot):
#   1. every route the README names: the run command's build folder and a build of one's
#      own, each installed with cmake --install; the package, in 4;
#   2. the addresses: none in a default build, each one in place when it is configured,
#      and the validators pass both ways;
#   3. two package builds of this commit are byte for byte the same;
#   4. on a bare Debian 12 root the package, installed without recommends, keeps every
#      caption whole under Xvfb (the window tests' own measure), whichever face its
#      Depends brought in, prints the ten championship lines, and on Wayland without
#      qt6-wayland says which package is missing;
#   5. two builds of the Windows zip and installer are byte for byte the same (with the
#      Qt and GMP that scripts/windows.sh builds once).
# Each step is a script of its own in scripts/package-check/, in that order, sharing a
# scratch folder. About six minutes on two cores, once Qt for Windows is built.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
no_arguments "usage: bash scripts/package-check.sh" "$@"
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}" dpkg-dev file lintian git mmdebstrap
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for step in scripts/package-check/[1-5]-*.sh; do
    bash "$step" "$work"
done
echo "package checks passed"
