#!/bin/bash
# Runs the command given under the openbox window manager, on the display x-session.sh set up,
# with its log and session files in a folder of its own rather than the home folder's.
state=$(mktemp -d)
XDG_CACHE_HOME=$state XDG_CONFIG_HOME=$state openbox >/dev/null 2>&1 &
wm=$!
# openbox takes a moment to manage the screen; until then windows come up unframed.
for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || { echo "openbox did not start"; exit 1; }
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -rf "$state"
exit "$status"
