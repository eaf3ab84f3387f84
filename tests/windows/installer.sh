#!/bin/bash
# The installer, run silently (/S) as a user without administrator rights: the program in
# the user's programs folder, a Start-menu entry, an entry in Apps & Features, the folder
# at the end of the user's PATH, where a new console finds "vorlands"; the installed
# program opens its window, and while it runs, neither the installer nor the uninstaller
# touches its files (status 2); the uninstaller, run silently too, leaves nothing of it,
# the PATH as it was; and run by keys, the installer's last page starts the program. Under Wine, in the prefix and on the X server of the test run.
#   installer.sh SETUP APP_ID VERSION NAME
setup=$1 id=$2 version=$3 name=$4
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/window.sh"
export WINEDEBUG=-all
# A folder of the user's, as Windows names it ($windows) and as a Unix path ($unix). Once,
# a run's first question got no answer from Wine, and every check after it failed for
# that: a question is asked three times at most, and the test ends at once without an answer.
windows_folder() {
    for _ in 1 2 3; do
        windows=$(wine cmd /c echo "%$1%" | tr -d '\r')
        unix=
        [ -n "$windows" ] && [ "${windows:0:1}" != % ] && unix=$(winepath -u "$windows")
        [ -n "$unix" ] && return
    done
    fail "Wine gives no folder for %$1%: '$windows'"
    finish
}
windows_folder LOCALAPPDATA
instdir="$windows\\Programs\\Vorlands"
folder="$unix/Programs/Vorlands"
windows_folder APPDATA
shortcut="$unix/Microsoft/Windows/Start Menu/Programs/${name//\?/}.lnk"
key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$id"
user_path() { wine reg query 'HKCU\Environment' /v Path 2>/dev/null | tr -d '\r' | sed -n 's/^    Path    REG_EXPAND_SZ    //p'; }
installed_files() { find "$folder" -type f -exec md5sum {} + | sort; }
# A user's PATH with a variable, a folder that only starts like the program's, the same
# folder in other letters, and a last semicolon. (Wine's cmd stops its search at an empty
# entry, so there is none.)
before="C:\\tools;%USERPROFILE%\\bin;$instdir\\old;C:\\TOOLS;"
wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$before" /f >/dev/null

wine "$setup" /S || fail "the installer failed: status $?"
for file in vorlands.exe vorlands.com vorlands-window.dll vorlands-cli.dll Qt6Core.dll platforms/qwindows.dll \
            styles/qwindowsvistastyle.dll translations/qtbase_de.qm LICENSE.txt README.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry at $shortcut"
registered=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    $name" "DisplayVersion    REG_SZ    $version" "QuietUninstallString"; do
    grep -qF "$value" <<<"$registered" || fail "Apps & Features lacks $value: $registered"
done

[ "$(user_path)" = "$before$instdir" ] || fail "the user's PATH after installing: $(user_path)"
found=$(wine cmd /c vorlands --version | head -n 1 | tr -d '\r')
[ "$found" = "vorlands $version" ] || fail "a new console does not find vorlands: '$found'"

# Over the running program both refuse, silently with status 2, and leave its files as they
# are (LICENSE.txt marked, to tell a file written again from one left alone).
if open_window "$folder/vorlands.exe"; then
    echo "changed after installing" >>"$folder/LICENSE.txt"
    files=$(installed_files)
    wine "$setup" /S
    status=$?
    [ "$status" -eq 2 ] || fail "installing over the running program: status $status, not 2"
    # In its folder (_?=), so that its status is its own rather than its copy's.
    wine "$folder/uninstall.exe" /S "_?=$instdir"
    status=$?
    [ "$status" -eq 2 ] || fail "uninstalling the running program: status $status, not 2"
    # Run by a user, the installer asks for the program to be closed; Cancel ends it so too.
    wine "$setup" &
    setup_pid=$!
    if timeout 60 xdotool search --sync --name "^${name//\?/\\?} Setup\$" >/dev/null; then
        for _ in $(seq 60); do
            kill -0 "$setup_pid" 2>/dev/null || break
            xdotool key Escape
            sleep 0.5
        done
        kill -0 "$setup_pid" 2>/dev/null && { fail "the installer stayed after Cancel"; kill "$setup_pid"; }
    else
        fail "the installer showed nothing over the running program"
        kill "$setup_pid"
    fi
    wait "$setup_pid"
    status=$?
    [ "$status" -eq 2 ] || fail "the installer, cancelled over the running program: status $status, not 2"
    [ "$(installed_files)" = "$files" ] || fail "the running program's files changed"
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
[ "$(user_path)" = "$before" ] || fail "the user's PATH after uninstalling: $(user_path)"

# Installed by keys, as a user would: Install, then Finish, with "Run" ticked on the last
# page, starts the program.
wine "$setup" &
setup_pid=$!
# The wizard's title ends in a space.
if timeout 60 xdotool search --sync --name "^${name//\?/\\?} Setup \$" >/dev/null; then
    xdotool key Return
    (
        for _ in $(seq 30); do
            sleep 2
            kill -0 "$setup_pid" 2>/dev/null || break
            xdotool key Return
        done
    ) &
    window=$(window_of -)
    [ -n "$window" ] || fail "the installer's last page did not start the program"
    wait "$setup_pid" || fail "the installer, run by keys: status $?"
    wine taskkill /im vorlands.exe >/dev/null 2>&1
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name '^How many Vorlands\?$' >/dev/null || break
        sleep 0.1
    done
else
    fail "the installer showed no window"
    kill "$setup_pid"
fi
wine "$folder/uninstall.exe" /S "_?=$instdir"

# A user without a PATH of their own gets one of the folder alone, and none again after.
wine reg delete 'HKCU\Environment' /v Path /f >/dev/null
wine "$setup" /S || fail "the installer failed without a PATH: status $?"
[ "$(user_path)" = "$instdir" ] || fail "a PATH of its own after installing: $(user_path)"
wine "$folder/uninstall.exe" /S "_?=$instdir"
wine reg query 'HKCU\Environment' /v Path >/dev/null 2>&1 && fail "a PATH after uninstalling: $(user_path)"
finish "the installer puts it in place and the uninstaller takes it all away"
