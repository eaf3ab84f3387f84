# Sourced by scripts/test.sh and the start-up test, for what a run wrote to a home folder.
# written_to_home HOME: each path under HOME, a line each, leaving out fontconfig's own
# caches in HOME/.cache/fontconfig. Fontconfig, for any program that uses it, writes there
# the cache of a font folder whose system cache is missing or out of date and that the user
# cannot write: on a fresh Debian 12, /usr/share/fonts/X11/Type1, whose fonts.dir the fonts'
# X11 trigger writes after fontconfig's has made the system caches.
written_to_home() {
    local caches=$1/.cache/fontconfig
    find "$1" -mindepth 1 -not -path "$1/.cache" -not -path "$caches" \
        -not \( -path "$caches/*" \( -name '*.cache-[0-9]*' -o -name CACHEDIR.TAG \) \)
}
