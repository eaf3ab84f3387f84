#!/bin/bash
# The window and its menu entry agree on X11 (desktop-entry.py), on the display x-session.sh
# set up; the Wayland app id is the entry's name, checked by the window tests.
#   desktop-entry.sh PROGRAM DESKTOP_FILE
exec /usr/bin/python3 "$(dirname "$0")/desktop-entry.py" "$1" "$2"
