#!/bin/bash
# Debian's screen reader, Orca, on the window: a session bus of its own with the
# accessibility bus, under openbox on the X server x-session.sh set up, and Orca's settings
# and debug file in a folder of the test's own (orca.py says what it checks).
#   orca.sh PROGRAM CHAMPIONSHIP_LINES
program=$(realpath "$1") championship=$2
here=$(dirname "$0")
source "$here/../lib.sh"
export GSETTINGS_BACKEND=memory HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
"$here/with-openbox.sh" dbus-run-session -- /usr/bin/python3 "$here/orca.py" "$program" "$championship" "$work/orca.log" \
    || fail "Orca did not say what the window found"
finish "Orca says what a press found"
