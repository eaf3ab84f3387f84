#!/bin/bash
# Which Debian mirror apt-get source can use, read from apt configurations of every form
# (one-line, deb822, both, none), each laid out in a folder of its own: deb_src_plan's
# answer for bookworm, row by row.
#   apt-sources.sh SCRIPTS_DIR
source "$(dirname "$0")/../lib.sh"
source "$1/apt-sources.sh"

# etc NAME: a fresh apt configuration folder, its sources then written by the row.
etc() {
    mkdir -p "$work/$1/sources.list.d"
    echo "$work/$1"
}
# row NAME WANT: the plan for the folder NAME is WANT.
row() {
    local got
    got=$(deb_src_plan "$work/$1" bookworm)
    if [ "$got" = "$2" ]; then echo "ok: $1: $got"; else fail "$1: got '$got', want '$2'"; fi
}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg

d=$(etc one-line)
cat >"$d/sources.list" <<'LIST'
# deb http://commented.example/debian bookworm main
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian-security bookworm-security main
LIST
row one-line "add http://deb.debian.org/debian -"

d=$(etc one-line-options)
echo "deb [ arch=amd64 signed-by=$keyring ] http://ftp.de.debian.org/debian/ bookworm main contrib" >"$d/sources.list"
row one-line-options "add http://ftp.de.debian.org/debian/ $keyring"

d=$(etc one-line-with-src)
printf 'deb http://deb.debian.org/debian bookworm main\ndeb-src http://deb.debian.org/debian bookworm main\n' >"$d/sources.list"
row one-line-with-src present

d=$(etc list-file)
echo "deb [arch=amd64] http://mirror.example/debian bookworm main" >"$d/sources.list.d/mirror.list"
row list-file "add http://mirror.example/debian -"

d=$(etc deb822)
cat >"$d/sources.list.d/debian.sources" <<SOURCES
Types: deb
# a snapshot of the archive
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: $keyring

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: $keyring
SOURCES
row deb822 "add http://deb.debian.org/debian $keyring"

d=$(etc deb822-with-src)
printf 'Types: deb deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
    >"$d/sources.list.d/debian.sources"
row deb822-with-src present

d=$(etc deb822-disabled)
printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nEnabled: no\n\nTypes: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n -----END PGP PUBLIC KEY BLOCK-----\n' \
    >"$d/sources.list.d/debian.sources"
row deb822-disabled "add http://deb.debian.org/debian -"

d=$(etc both)
echo "deb http://one-line.example/debian bookworm main" >"$d/sources.list"
printf 'Types: deb\nURIs: http://deb822.example/debian\nSuites: bookworm\nComponents: main\n' >"$d/sources.list.d/a.sources"
row both "add http://one-line.example/debian -"

d=$(etc both-src-in-deb822)
echo "deb http://one-line.example/debian bookworm main" >"$d/sources.list"
printf 'Types: deb-src\nURIs: http://deb822.example/debian\nSuites: bookworm\nComponents: main\n' >"$d/sources.list.d/a.sources"
row both-src-in-deb822 present

d=$(etc other-release-only)
echo "deb http://deb.debian.org/debian-security bookworm-security main" >"$d/sources.list"
row other-release-only none

etc empty-folder >/dev/null
row empty-folder none

mkdir -p "$work/no-folder"
row no-folder none

finish "apt's sources read in every form"
