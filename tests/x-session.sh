#!/bin/bash
# Runs the command given in a desktop session of its own: a private X server (Xvfb) on the
# first display whose sockets it could bind itself (-displayfd), the abstract one included,
# so that another root's or container's X server on this machine's network is never taken
# for it, and reached with an authority file of its own; a private runtime folder; and no
# session bus, so that a program that asks for one is refused at once instead of starting
# one through X11 autolaunch (which would outlive the test and write to the home folder).
# The server does not reset when its last client leaves: a window opened right after
# another one closed still finds it. Exits with the command's status.
#   x-session.sh COMMAND [ARG]...
runtime=$(mktemp -d)
chmod 700 "$runtime"
server=
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; }; rm -rf "$runtime"' EXIT
export XAUTHORITY=$runtime/Xauthority
source "$(dirname "$0")/xvfb.sh"
start_xvfb "$XAUTHORITY" "$runtime/Xvfb.log" -noreset -screen 0 1280x1024x24
server=$xvfb_pid display=$xvfb_display
if [ -z "$display" ]; then
    echo "x-session.sh: Xvfb did not start:"
    cat "$runtime/Xvfb.log"
    exit 1
fi
DISPLAY=:$display XDG_RUNTIME_DIR=$runtime DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" "$@"
