#!/bin/bash
# Runs the README's test command as a new user would meet it: in a bare Debian 12 root
# made with mmdebstrap that holds only g++, cmake, git and ca-certificates, on a fresh
# clone of this repository's last commit, with no display and no standard input. As root
# (mmdebstrap, mount and chroot); takes as long as the test command plus a minute.
#   bash scripts/fresh-root-test.sh [ROOT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages mmdebstrap git
# A root of one's own is kept for a look inside; a temporary one is removed.
root=${1:-$(mktemp -d)}
keep=${1:+yes}
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" 2>/dev/null || true; done
    [ -n "$keep" ] || rm -rf "$root"
}
trap cleanup EXIT

echo "== a bare Debian 12 root in $root"
rm -rf "$root"
mmdebstrap --quiet --variant=apt --include=g++,cmake,git,ca-certificates bookworm "$root"
git clone --quiet --no-local . "$root/root/vorlands"
for point in proc sys dev dev/pts; do
    mount --bind "/$point" "$root/$point"
    mounted+=("$root/$point")
done
mount -t tmpfs tmpfs "$root/tmp" && mounted+=("$root/tmp")
mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")

echo "== bash scripts/test.sh in the root"
start=$(date +%s)
chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    bash -c 'cd /root/vorlands && bash scripts/test.sh' </dev/null
echo "the test command passed in the bare root in $(($(date +%s) - start)) s"
