#!/bin/bash
# With a session bus, a screen reader reads the window and its answers: once with the
# bus's address in DBUS_SESSION_BUS_ADDRESS, once with only the per-user bus at
# $XDG_RUNTIME_DIR/bus, as systemd starts it. Runs on the X server x-session.sh set up.
#   accessibility.sh PROGRAM CHAMPIONSHIP_LINES
program=$(realpath "$1") championship=$2
here=$(dirname "$0")
source "$here/../lib.sh"
# A runtime folder whose name the program must escape in the bus's address, as D-Bus
# escapes every byte outside [-0-9A-Za-z_/.\*]: unescaped, the comma and the semicolon
# would cut the address short.
runtime="$work/run time,one;two=é"
mkdir -p "$runtime"
chmod 700 "$runtime"
bus_path=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe="-_/.\\*"))' "$runtime/bus")
# The bus launcher keeps the screen reader's flag in GSettings: in memory here, not in the
# home folder's dconf database.
export GSETTINGS_BACKEND=memory

echo "== the session bus in DBUS_SESSION_BUS_ADDRESS"
dbus-run-session -- /usr/bin/python3 "$here/accessibility.py" "$program" "$championship" || fail "with DBUS_SESSION_BUS_ADDRESS"

echo "== the per-user bus at \$XDG_RUNTIME_DIR/bus"
dbus-daemon --session --nofork --address="unix:path=$bus_path" 2>/dev/null &
daemon=$!
for _ in $(seq 300); do [ -S "$runtime/bus" ] && break; sleep 0.1; done
env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
    /usr/bin/python3 "$here/accessibility.py" "$program" "$championship" || fail "with the per-user bus"

kill "$daemon" 2>/dev/null
finish "a screen reader reads the window on both buses"
