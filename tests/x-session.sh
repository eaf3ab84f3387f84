#!/bin/bash
# Runs the command given in a desktop session of its own: a private X server (Xvfb, found
# free by xvfb-run), a private runtime folder, and no session bus, so that a program that
# asks for one is refused at once instead of starting one through X11 autolaunch (which
# would outlive the test and write to the home folder). The server does not reset when its
# last client leaves: a window opened right after another one closed still finds it.
#   x-session.sh COMMAND [ARG]...
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus" \
    xvfb-run -a -s "-noreset -nolisten tcp -screen 0 1280x1024x24" "$@"
