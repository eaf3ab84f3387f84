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
# Orca runs once for each user: it refuses to start beside another of the same user's. One
# test at a time for each user, then, and none beside an Orca that the user is running. The
# lock is the user's own, since another user's could not be opened; it is opened without
# truncating, whatever a file of that name is.
lock=${TMPDIR:-/tmp}/vorlands-orca-test-$(id -u).lock
if ! { exec 8>>"$lock"; } 2>/dev/null; then
    fail "cannot open the lock $lock"
    finish
fi
flock -w 300 8 || { fail "another Orca test held the lock for five minutes"; finish; }
for _ in $(seq 120); do
    pgrep -u "$(id -u)" -x orca >/dev/null || break
    sleep 1
done
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "skipped: an Orca of this user is running, and Orca runs once for each user"
    exit 77
fi
"$here/with-openbox.sh" dbus-run-session -- /usr/bin/python3 "$here/orca.py" "$program" "$championship" "$work/orca.log" \
    || fail "Orca did not say what the window found"
finish "Orca says what a press found"
