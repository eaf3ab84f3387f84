#!/bin/bash
# The portable zip, unpacked into a folder whose path has spaces and letters outside ASCII,
# runs from there with nothing but what it holds: the command line, and the window, with
# its caption. Under Wine, on the X server of the test run.
# Its programs are what Explorer and a console expect: vorlands.exe of the windows subsystem
# (no console window, ever), vorlands.com of the console one, both with the icon and the
# version that Explorer's properties show and a manifest, and the window's module and the
# command line's with their version, each exporting its entry point alone.
#   zip.sh ZIP CHAMPIONSHIP_LINES NAME VERSION
zip=$1 championship=$2 name=$3 version=$4
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/window.sh"
place="$work/Mes programmes/Übung ñ"
mkdir -p "$place"
/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$place"
folder=$(ls -d "$place"/vorlands-*)
[ -f "$folder/vorlands.com" ] && [ -f "$folder/vorlands.exe" ] && [ -f "$folder/platforms/qwindows.dll" ] \
    && [ -f "$folder/styles/qwindowsvistastyle.dll" ] && [ -f "$folder/translations/qtbase_de.qm" ] \
    && [ -f "$folder/LICENSE.txt" ] && [ -f "$folder/README.txt" ] \
    && [ -f "$folder/licenses/Qt/LGPL-3.0-only.txt" ] && [ -f "$folder/licenses/Qt/SOURCE.txt" ] \
    || fail "the zip lacks a file: $(cd "$folder" && find . -maxdepth 2 | sort | tr '\n' ' ')"

pe() { x86_64-w64-mingw32-objdump -p "$folder/$1"; }
pe vorlands.exe | grep -q 'Subsystem.*(Windows GUI)' || fail "vorlands.exe is not of the windows subsystem"
pe vorlands.com | grep -q 'Subsystem.*(Windows CUI)' || fail "vorlands.com is not of the console subsystem"
for program in vorlands.exe vorlands.com; do
    strings -el "$folder/$program" | grep -A 1 -x ProductName | grep -qxF "$name" || fail "$program has no product name"
    strings -el "$folder/$program" | grep -A 1 -x ProductVersion | grep -qxF "$version" || fail "$program has no version"
done
# What Windows reads before each runs: the programs are of Windows 10 and 11, aware of each
# monitor's scale, run as the user; the modules have their version.
manifest="supports {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
dpiAware true/pm
dpiAwareness PerMonitorV2
level asInvoker"
for file in "vorlands.exe program" "vorlands.com program" "vorlands-window.dll library" "vorlands-cli.dll library"; do
    read -r file type <<<"$file"
    want="type $type"$'\n'"version $version"
    [ "$type" = program ] && want+=$'\n'"$manifest"
    got=$(/usr/bin/python3 "$(dirname "$0")/resources.py" "$folder/$file" 2>&1)
    [ "$got" = "$want" ] || fail "$file's resources: $got"
done
# Each module exports its entry point alone.
for module in "vorlands-window.dll vorlands_run_window" "vorlands-cli.dll vorlands_run_command_line"; do
    read -r module entry <<<"$module"
    exports=$(pe "$module" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep -cE '^\s*\[ *[0-9]+\]')
    [ "$exports" -eq 1 ] && pe "$module" | grep -q "\] $entry\$" \
        || fail "$module exports $exports names: $(pe "$module" | grep -A 5 'Name Pointer')"
done

# The folder's README, for Notepad, with the help the program itself prints.
LC_ALL=C grep -qv $'\r$' "$folder/README.txt" && fail "README.txt: a line does not end in CR LF"
WINEDEBUG=-all wine "$folder/vorlands.com" --help >"$work/help"
cmp -s <(tr -d '\r' <"$folder/README.txt" | sed -n '/^Usage: vorlands /,/-reverse\.$/p') <(tr -d '\r' <"$work/help") \
    || fail "README.txt does not hold what vorlands --help prints"

WINEDEBUG=-all wine "$folder/vorlands.com" --holes 18 --par 72 >"$work/out" 2>"$work/err"
cmp -s <(tr -d '\r' <"$work/out") "$championship" || fail "from the zip's folder: $(head -c 300 "$work/out" "$work/err")"

if open_window "$folder/vorlands.exe"; then
    close_window
fi
finish "the zip runs from '$folder'"
