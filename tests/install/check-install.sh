#!/bin/bash
# Installs the build into a scratch DESTDIR and checks what a desktop and a terminal need:
# the files in their places, the validators, one story of what the program is and which
# version, no address that nobody owns, and the installed program's command line (with no
# display at all).
#   check-install.sh BUILD_DIR APP_ID VERSION CHAMPIONSHIP_LINES
set -uo pipefail
build=$1 id=$2 version=$3 championship=$4
source "$(dirname "$0")/../lib.sh"
root=$work

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
share=$root/usr/share
for file in usr/bin/vorlands \
            usr/share/applications/$id.desktop \
            usr/share/icons/hicolor/scalable/apps/$id.svg \
            usr/share/metainfo/$id.metainfo.xml \
            usr/share/man/man1/vorlands.1.gz \
            usr/share/bash-completion/completions/vorlands \
            usr/share/zsh/vendor-completions/_vorlands \
            usr/share/doc/vorlands/copyright \
            usr/share/doc/vorlands/changelog.gz; do
    [ -s "$root/$file" ] || fail "missing $file"
done
[ -x "$root/usr/bin/vorlands" ] || fail "usr/bin/vorlands is not executable"
# The window's module and the command line's, where the program looks for them: beside
# it, in lib/<arch>/vorlands.
for name in window cli; do
    modules=$(find "$root/usr/lib" -path "*/vorlands/vorlands-$name.so" -type f)
    [ "$(wc -w <<<"$modules")" -eq 1 ] || fail "the $name module is not installed once: $modules"
done

# The icon at every size a desktop asks for; a PNG's width and height are the big-endian
# words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -s "$png" ] || { fail "missing the ${size} px icon"; continue; }
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims, not ${size}x${size}"
done

desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
for key in 'Name=How many Vorlands?' "Icon=$id" 'Exec=vorlands' 'TryExec=vorlands' 'StartupNotify=true' \
           'StartupWMClass=vorlands' 'Categories=Education;Math;'; do
    grep -qxF "$key" "$desktop" || fail "desktop file lacks $key"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
grep -q '<category>Education</category>' "$metainfo" && grep -q '<category>Math</category>' "$metainfo" \
    || fail "AppStream categories are not Education and Math"
grep -q "<release version=\"$version\" date=\"" "$metainfo" || fail "AppStream has no release $version"
zcat "$share/doc/vorlands/changelog.gz" | head -n 1 | grep -q "^vorlands ($version) " || fail "changelog does not start at $version"
man=$(MANWIDTH=80 man -l "$share/man/man1/vorlands.1.gz" 2>/dev/null)
for section in SYNOPSIS WINDOW 'EXIT STATUS' ENVIRONMENT EXAMPLES COPYRIGHT 'SEE ALSO'; do
    grep -qx "$section" <<<"$man" || fail "man page lacks $section"
done
grep -q -- '--holes H --par P \[--summary\]' <<<"$man" && grep -q 'vorlands \[QT-OPTION\]' <<<"$man" \
    || fail "man SYNOPSIS lacks a way to run it"
for name in LC_NUMERIC QT_QPA_PLATFORM XDG_RUNTIME_DIR; do
    sed -n '/^ENVIRONMENT$/,/^[A-Z]/p' <<<"$man" | grep -q "$name" || fail "man ENVIRONMENT lacks $name"
done
# Each example's output is indented alike, deeper than the example's command.
indent() { sed -n '/^EXAMPLES$/,/^[A-Z]/p' <<<"$man" | grep -E "^ +$1" | head -n 1 | awk '{print index($0, $1) - 1}'; }
csv_indent=$(indent 36,0,36) summary_indent=$(indent '18 holes, par 72:') command_indent=$(indent 'vorlands --holes 18')
[ -n "$csv_indent" ] && [ "$csv_indent" = "$summary_indent" ] && [ "$csv_indent" -gt "$command_indent" ] \
    || fail "man examples are not indented alike: ${csv_indent:-none}, ${summary_indent:-none}, ${command_indent:-none}"
# The sign is "(C)" where the locale has no ©.
grep -qE '^ +Copyright (©|\(C\)) [0-9]{4} The Vorlands developers$' <<<"$man" || fail "man COPYRIGHT runs the licence on"
tail -n 1 <<<"$man" | grep -q "^vorlands $version " || fail "man page footer lacks the version: $(tail -n 1 <<<"$man")"
[ "$(wc -L <<<"$man")" -le 80 ] || fail "man page is wider than 80 columns"
# Addresses appear only when configured (VORLANDS_HOMEPAGE and the rest).
if [ -z "${EXPECT_ADDRESSES:-}" ]; then
    # Only the copyright file's format and the licence, both published by their owners.
    addresses=$(cat "$desktop" "$metainfo" "$share/doc/vorlands/copyright" <(zcat "$share/man/man1/vorlands.1.gz") \
                | grep -oE 'https?://[^ <>")]+|[[:alnum:]._-]+@[[:alnum:]-]+\.[[:alnum:].-]+|REPORTING BUGS' \
                | grep -vxF -e 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
                            -e 'https://opensource.org/license/mit')
    [ -z "$addresses" ] || fail "addresses that nobody owns: $addresses"
else
    for address in $EXPECT_ADDRESSES; do
        grep -qF "$address" "$metainfo" || fail "AppStream lacks $address"
    done
fi

# bash completes the options, each once, and --format's values; zsh reads its completion.
completes() { # line expected...
    local line=$1 got
    shift
    got=$(bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        COMP_LINE=$2 COMP_POINT=${#2} COMP_WORDS=()
        # As readline splits the line: at blanks, with "=" a word of its own.
        for word in $(sed "s/=/ = /g" <<<"$COMP_LINE"); do COMP_WORDS+=("$word"); done
        [[ $COMP_LINE == *" " || $COMP_LINE == *= ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        complete -p vorlands >/dev/null || exit 1
        _vorlands vorlands "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$share/bash-completion/completions/vorlands" "$line" | sort | xargs)
    [ "$got" = "$(printf '%s\n' "$@" | sort | xargs)" ] || fail "bash completes '$line' to '$got', not '$*'"
}
completes 'vorlands --' --holes --par --summary --format --threads --help --version
completes 'vorlands --h' --holes --help
completes 'vorlands --format ' lines csv
completes 'vorlands --format=c' csv
completes 'vorlands --holes 18 --' --par --summary --format --threads
completes 'vorlands --holes=18 --summary --par 72 --' --format --threads
completes 'vorlands --threads '
completes 'vorlands --holes '
completes 'vorlands --help --'
# zsh finds its completion where the install put it, under /usr (as above) and under a
# prefix of one's own, and completes as bash does, in a zsh whose fpath starts there.
DESTDIR="$root/local" cmake --install "$build" --prefix /usr/local >/dev/null || fail "cmake --install --prefix /usr/local"
zsh_path=$(zsh -fc 'print -rl -- $fpath')
for prefix in /usr /usr/local; do
    [ "$prefix" = /usr ] && dest=$root || dest=$root/local
    found=$(cd "$dest" && find ".$prefix/share/zsh" -name _vorlands -printf '%h\n' 2>/dev/null)
    grep -qxF "${found#.}" <<<"$zsh_path" \
        || fail "the zsh completion under $prefix went to '${found#.}', where zsh does not look"
done
# In an empty folder, so that a word zsh would complete as a file name offers nothing.
tests=$(realpath "$(dirname "$0")")
mkdir "$root/empty"
zsh_completes() { # line expected...
    local line=$1 got
    shift
    got=$(cd "$root/empty" && timeout 60 zsh -f "$tests/zsh-complete.zsh" "$root/local/usr/local/share/zsh/site-functions" "$line" | xargs)
    [ "$got" = "$(printf '%s\n' "$@" | sort | xargs)" ] || fail "zsh completes '$line' to '$got', not '$*'"
}
zsh_completes 'vorlands --' --format --help --holes --par --summary --threads --version
zsh_completes 'vorlands --format ' csv lines
zsh_completes 'vorlands --format=c' csv
zsh_completes 'vorlands --format=x'
zsh_completes 'vorlands --holes '

# The installed program, its output and status, with no display to fall back on.
program=$root/usr/bin/vorlands
run() { # expected-status expected-stdout-file-or-- args...
    local status=$1 expected=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL="${LOCALE:-C.UTF-8}" "$program" "$@" >"$root/out" 2>"$root/err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "vorlands $*: exit status $got, not $status"
    if [ "$expected" != "--" ]; then
        diff -u "$expected" "$root/out" || fail "vorlands $*: standard output differs"
    fi
}

run 0 -- --version
# The GNU form: name and version, a copyright line, the licence.
sed -n 1p "$root/out" | grep -qx "vorlands $version" || fail "--version printed: $(cat "$root/out")"
sed -n 2p "$root/out" | grep -q '^Copyright (C) [0-9]\{4\} ' || fail "--version has no copyright line"
grep -q '^License MIT' "$root/out" || fail "--version has no licence line"
[ -s "$root/err" ] && fail "--version wrote to stderr"
run 0 -- --help
grep -q -- '--holes H' "$root/out" && grep -q -- '--par P' "$root/out" || fail "--help lacks the options"

run 0 "$championship" --holes 18 --par 72
run 0 "$championship" --par=72 --holes=18
: >"$root/nothing"
run 0 "$root/nothing" --holes 1 --par 1
run 0 "$root/nothing" --holes 18 --par 144

sed 's/,/./g; s/five\. /five, /; s/three\. /three, /; s/four\. /four, /' "$championship" >"$root/german"
LOCALE=de_DE.UTF-8 run 0 "$root/german" --holes 18 --par 72
grep -q '17\.153\.136' "$root/out" || fail "de_DE does not use the full stop"

# Bad command lines: status 2, one line on stderr, nothing on stdout.
while IFS= read -r line; do
    eval "set -- $line"
    run 2 "$root/nothing" "$@"
    [ "$(wc -l <"$root/err")" -eq 1 ] || fail "vorlands $line: stderr has $(wc -l <"$root/err") lines"
done <<'BAD'
--bogus
-x
--holes
--holes 18
--par 72
--holes 18 --par
--holes x --par 72
--holes 1.5 --par 72
--holes '' --par 72
--holes ' 18' --par 72
--holes 0x12 --par 72
--holes 0 --par 72
--holes 1000001 --par 72
--holes -1 --par 72
--holes 99999999999 --par 72
--holes 18 --par 0
--holes 18 --par 5000001
--holes 18 --par 72 extra
stray --holes 18 --par 72
--holes 18 --holes 17 --par 72
BAD

finish "install checks passed"
