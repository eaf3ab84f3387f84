#!/bin/bash
# Two package builds of this commit are byte for byte the same (when they differ, both
# are kept in build-package-check/, with what tells them apart), and the program and its
# window's module are linked with Debian's hardening. Leaves the package in
# WORK/first/build-package/ for the bare roots.
#   bash scripts/package-check/3-reproducible-deb.sh WORK    (from scripts/package-check.sh, as root)
source "$(dirname "$0")/step.sh" "$@"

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
# The program and its two modules, all linked with Debian's hardening: relocations
# read-only and bound at start.
mkdir "$work/files"
dpkg-deb --extract "$first" "$work/files"
for binary in "$work/files/usr/bin/vorlands" $(find "$work/files/usr/lib" -name 'vorlands-*.so'); do
    readelf -lW "$binary" | grep -q GNU_RELRO || { echo "$binary is not linked with -z relro"; exit 1; }
    readelf -dW "$binary" | grep -Eq 'FLAGS.*\b(BIND_NOW|NOW)\b' || { echo "$binary is not linked with -z now"; exit 1; }
done
echo "program and modules linked with -z relro and -z now"
sed -n '/== lintian/,$p' "$work/first.log"
