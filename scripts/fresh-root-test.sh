#!/bin/bash
# Runs the README's test command as a new user meets it: in a bare Debian 12 root made with
# mmdebstrap that holds only g++, cmake, git and ca-certificates, on a fresh clone of this
# repository's last commit, with no display and no standard input. The root's apt sources
# come in either of their forms: one-line, in /etc/apt/sources.list, as mmdebstrap,
# debootstrap and an upgraded Debian 11 have them; or deb822, in
# /etc/apt/sources.list.d/debian.sources, as Debian's cloud and container images have them.
# As root (mmdebstrap, mount and chroot); each form takes as long as the test command from
# nothing, Qt for Windows included, plus a minute.
#   bash scripts/fresh-root-test.sh [--form one-line|deb822|both] [ROOT_DIR]
# Both forms by default, one after the other. A ROOT_DIR of one's own is kept for a look
# inside (with both forms, as ROOT_DIR/one-line and ROOT_DIR/deb822); a temporary one is
# removed.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
source scripts/deps.sh
usage="usage: bash scripts/fresh-root-test.sh [--form one-line|deb822|both] [ROOT_DIR]"
forms=(one-line deb822)
root_dir=
while [ $# -gt 0 ]; do
    case $1 in
        --help) echo "$usage"; exit 0 ;;
        --form)
            case ${2:-} in
                one-line | deb822) forms=("$2") ;;
                both) forms=(one-line deb822) ;;
                *) refuse "$usage" "$1 ${2:-}" ;;
            esac
            shift ;;
        -*) refuse "$usage" "$1" ;;
        *) [ -z "$root_dir" ] || refuse "$usage" "$1"; root_dir=$1 ;;
    esac
    shift
done
ensure_packages mmdebstrap git

mounted=()
removed=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
    for i in "${removed[@]}"; do rm -rf "$i"; done
}
trap cleanup EXIT

# fresh_root FORM ROOT: the test command in a new root at ROOT whose apt sources are of FORM.
fresh_root() {
    local form=$1 root=$2 start point
    echo "== a bare Debian 12 root in $root, its apt sources $form"
    rm -rf "$root"
    mmdebstrap --quiet --variant=apt --include=g++,cmake,git,ca-certificates bookworm "$root"
    if [ "$form" = deb822 ]; then
        rm "$root/etc/apt/sources.list"
        cat >"$root/etc/apt/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    fi
    git clone --quiet --no-local . "$root/root/vorlands"
    for point in proc sys dev dev/pts; do
        mount --bind "/$point" "$root/$point"
        mounted+=("$root/$point")
    done
    mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")
    mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")

    echo "== bash scripts/test.sh in the root ($form)"
    local before
    before=$(packages "$root")
    start=$(date +%s)
    chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
        bash -c 'cd /root/vorlands && bash scripts/test.sh' </dev/null
    echo "the test command passed in the bare root ($form) in $(($(date +%s) - start)) s"
    echo "it installed $(packages "$root" "$before") and left a cache of $(du -sh "$root/root/.cache/vorlands" | cut -f1)"
}

# packages ROOT [BEFORE]: the count and installed size of ROOT's packages ("N KiB"), or
# with BEFORE (an earlier answer) how many were added since and their size.
packages() {
    chroot "$1" dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size}\n' \
        | awk -v before="${2:-}" '/^ii/ { n++; kib += $2 }
            END { if (before == "") { print n, kib; exit }
                  split(before, b, " "); printf "%d packages (%.1f GB)\n", n - b[1], (kib - b[2]) / 1048576 }'
}

for form in "${forms[@]}"; do
    if [ -z "$root_dir" ]; then
        root=$(mktemp -d)
        removed+=("$root")
    elif [ ${#forms[@]} -gt 1 ]; then
        root=$root_dir/$form
    else
        root=$root_dir
    fi
    fresh_root "$form" "$root"
    # The next root starts from nothing: this one's mounts go now.
    cleanup
    mounted=()
    removed=()
done
