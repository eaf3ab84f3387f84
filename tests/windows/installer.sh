#!/bin/bash
# The installer, run silently (/S) as a user without administrator rights: the program in
# the user's programs folder, a Start-menu entry, an entry in Apps & Features; the installed
# program opens its window; and the uninstaller, run silently too, leaves nothing of it.
# Under Wine, in the prefix and on the X server of the test run.
#   installer.sh SETUP APP_ID VERSION NAME
setup=$1 id=$2 version=$3 name=$4
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/window.sh"
export WINEDEBUG=-all
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')"; }
folder="$(windows_folder LOCALAPPDATA)/Programs/Vorlands"
shortcut="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/${name//\?/}.lnk"
key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$id"

wine "$setup" /S || fail "the installer failed: status $?"
for file in vorlands.exe vorlands.com vorlands-window.dll Qt6Core.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll LICENSE.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    $name" "DisplayVersion    REG_SZ    $version" "QuietUninstallString"; do
    grep -qF "$value" <<<"$registered" || fail "Apps & Features lacks $value: $registered"
done

if open_window "$folder/vorlands.exe"; then
    close_window
fi

# The uninstaller copies itself away and runs from there, so it is waited for by its work.
wine "$folder/uninstall.exe" /S
for _ in $(seq 600); do
    [ -e "$folder" ] || break
    sleep 0.1
done
[ -e "$folder" ] && fail "left behind: $(find "$folder" | head -n 5 | tr '\n' ' ')"
[ -e "$shortcut" ] && fail "the Start-menu entry is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "Apps & Features still has it"
finish "the installer puts it in place and the uninstaller takes it all away"
