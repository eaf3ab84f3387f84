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
# It takes about four minutes on two cores, most of it the two roots, and then ten for the
# two Windows builds.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
no_arguments "usage: bash scripts/package-check.sh" "$@"
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}" dpkg-dev file lintian git mmdebstrap
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(release_version)
id=$(app_id)

echo "== 1. the README's routes: the run command's build folder, and a build of one's own"
bash scripts/build.sh "$work/run" >/dev/null
bash tests/install/check-install.sh "$work/run" "$id" "$version" data/championship.txt
cmake -S . -B "$work/own" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/own" >/dev/null
bash tests/install/check-install.sh "$work/own" "$id" "$version" data/championship.txt

echo "== 2. addresses, when somebody owns them"
configure "$work/owned" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DVORLANDS_HOMEPAGE=https://example.org/vorlands -DVORLANDS_BUG_TRACKER=https://example.org/vorlands/issues \
      -DVORLANDS_CONTACT=vorlands@example.org -DVORLANDS_SCREENSHOT_URL=https://example.org/vorlands/window.png >/dev/null
cmake --build "$work/owned" -j "$(nproc)" >/dev/null
EXPECT_ADDRESSES="https://example.org/vorlands https://example.org/vorlands/issues vorlands@example.org https://example.org/vorlands/window.png" \
    bash tests/install/check-install.sh "$work/owned" "$id" "$version" data/championship.txt
zcat "$work/owned/data/vorlands.1.gz" | grep -q 'https://example.org/vorlands/issues' || { echo "man page lacks the bug tracker"; exit 1; }

echo "== 3. two package builds of one commit"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
for copy in first second; do
    mkdir -p "$work/$copy"
    git archive HEAD | tar -x -C "$work/$copy"
    (cd "$work/$copy" && bash scripts/package.sh >"$work/$copy.log" 2>&1) || { cat "$work/$copy.log"; exit 1; }
done
first=$(ls "$work"/first/build-package/vorlands_*.deb)
second=$(ls "$work"/second/build-package/vorlands_*.deb)
if ! cmp "$first" "$second"; then
    # Both are kept, with what tells them apart: the members and their checksums, the
    # control fields, and every installed file whose bytes differ.
    kept=build-package-check
    rm -rf "$kept" && mkdir -p "$kept/first" "$kept/second"
    cp "$first" "$kept/first/" && cp "$second" "$kept/second/"
    for copy in first second; do
        deb=$(ls "$kept/$copy"/vorlands_*.deb)
        echo "-- $copy: $deb"
        (cd "$kept/$copy" && ar x "$deb" && sha256sum debian-binary control.tar.* data.tar.*)
        dpkg-deb --info "$deb"
        mkdir -p "$kept/$copy/control" "$kept/$copy/files"
        dpkg-deb --control "$deb" "$kept/$copy/control"
        dpkg-deb --extract "$deb" "$kept/$copy/files"
    done
    diff -r "$kept/first/control" "$kept/second/control"
    diff -rq "$kept/first/files" "$kept/second/files"
    echo "the two builds differ; both are kept in $kept/"
    exit 1
fi
echo "identical: $(basename "$first"), $(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -d' ' -f1)"
# The program and its window's module, both linked with Debian's hardening: relocations
# read-only and bound at start.
mkdir "$work/files"
dpkg-deb --extract "$first" "$work/files"
for binary in "$work/files/usr/bin/vorlands" "$(find "$work/files/usr/lib" -name vorlands-window.so)"; do
    readelf -lW "$binary" | grep -q GNU_RELRO || { echo "$binary is not linked with -z relro"; exit 1; }
    readelf -dW "$binary" | grep -Eq 'FLAGS.*\b(BIND_NOW|NOW)\b' || { echo "$binary is not linked with -z now"; exit 1; }
done
echo "program and module linked with -z relro and -z now"
sed -n '/== lintian/,$p' "$work/first.log"

echo "== 4. a bare Debian 12 root, the package without recommends"
configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF >/dev/null
cmake --build build -j "$(nproc)" --target vorlands_tests >/dev/null
cp "$first" build/tests/vorlands_tests tests/x-session.sh tests/xvfb.sh data/championship.txt "$work/"
cat >"$work/inside.sh" <<'INSIDE'
set -eu
export LC_ALL=C.UTF-8
dpkg-query -W -f='${Package} ${Status}\n' fonts-wine fonts-liberation 2>/dev/null | grep 'ok installed' || true
vorlands --holes 18 --par 72 | cmp - /tmp/championship.txt
if QT_QPA_PLATFORM=wayland vorlands 2>/tmp/err; then exit 1; fi
grep -q "not installed (Debian package qt6-wayland)" /tmp/err
cat /tmp/err
QT_QPA_PLATFORM=xcb /tmp/x-session.sh /tmp/vorlands_tests startsWithTheDesignedValues captionsAreNotClipped \
    label3FitsEveryCase pressGivesTheTenChampionshipLines
# The installed program opens its window, from its module, and keeps it until closed.
/tmp/x-session.sh sh -c '
    vorlands & program=$!
    for _ in $(seq 300); do
        xwininfo -root -tree | grep -q "\"How many Vorlands?\"" && break
        sleep 0.1
    done
    xwininfo -root -tree | grep -q "\"How many Vorlands?\"" && kill -0 $program && kill $program'
echo "the installed program kept its window open"
INSIDE
for face in fonts-wine fonts-liberation; do
    echo "-- with the package's Depends met by $face"
    start=$(date +%s)
    mmdebstrap --variant=apt --include="xvfb,xauth,x11-utils,libqt6test6,$face" \
        --customize-hook="copy-in $work/$(basename "$first") $work/vorlands_tests $work/x-session.sh $work/xvfb.sh $work/championship.txt $work/inside.sh /tmp" \
        --customize-hook='chroot "$1" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/vorlands_'"$version"'_amd64.deb' \
        --customize-hook='chroot "$1" sh /tmp/inside.sh' \
        bookworm "$work/root-$face" >"$work/root-$face.log" 2>&1 \
        || { cat "$work/root-$face.log"; echo "the root with $face failed"; exit 1; }
    sed -n '/ ok installed$/,$p' "$work/root-$face.log" | grep -vE '^I: '
    echo "root with $face: $(( $(date +%s) - start )) s"
    rm -rf "$work/root-$face"
done
echo "== 5. the Windows files, built twice from this commit"
for copy in first second; do
    rm -rf "$work/windows-$copy" && mkdir -p "$work/windows-$copy"
    git archive HEAD | tar -x -C "$work/windows-$copy"
    (cd "$work/windows-$copy" && bash scripts/windows.sh --no-tests >"$work/windows-$copy.log" 2>&1) \
        || { tail -n 30 "$work/windows-$copy.log"; exit 1; }
done
for file in "vorlands-$version-windows-x86_64.zip" "vorlands-$version-windows-x86_64-setup.exe"; do
    cmp "$work/windows-first/build-windows/$file" "$work/windows-second/build-windows/$file" \
        || { echo "the two builds of $file differ"; exit 1; }
    echo "identical: $file, $(stat -c %s "$work/windows-first/build-windows/$file") bytes"
done
echo "package checks passed"
