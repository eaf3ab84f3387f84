#!/bin/bash
# On bare Debian 12 roots the package from WORK/first/build-package/, installed without
# recommends, keeps every caption whole under Xvfb (the window tests' own measure),
# whichever face its Depends brought in, prints the ten championship lines, and on Wayland
# without qt6-wayland says which package is missing.
#   bash scripts/package-check/4-bare-roots.sh WORK    (from scripts/package-check.sh, as root)
source "$(dirname "$0")/step.sh" "$@"

echo "== 4. a bare Debian 12 root, the package without recommends"
first=$(ls "$work"/first/build-package/vorlands_*.deb)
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
