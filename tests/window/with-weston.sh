#!/bin/bash
# Runs the command given as a Wayland client: Weston, with its X11 backend on the display
# x-session.sh set up, is the compositor (that backend gives it a seat with a keyboard, so
# windows are activated as on a desktop). Weston's socket lives in a runtime folder of
# its own.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=wayland-test --idle-time=0 --width=1280 --height=1024 \
    >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-test" ] || { echo "weston did not start:"; cat "$XDG_RUNTIME_DIR/weston.log"; exit 1; }
WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland "$@"
status=$?
kill "$compositor" 2>/dev/null
wait "$compositor" 2>/dev/null
rm -rf "$XDG_RUNTIME_DIR"
exit "$status"
