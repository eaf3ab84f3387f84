# Sourced by the Windows checks: starting the program's window under Wine and waiting for it.

# Starts the Windows program $1 (more arguments go to it) without any DLL but its own
# folder's and Wine's, and leaves its window's X id in $window, or fails when none with the
# design's caption comes within a minute.
open_window() {
    WINEDEBUG=-all wine "$@" >"$work/window.log" 2>&1 &
    window_pid=$!
    window=$(window_of -)
    [ -n "$window" ] && return 0
    fail "no window came up: $(cat "$work/window.log")"
    return 1
}

# Closes the window as a desktop's close button does (WM_DELETE_WINDOW, which Wine turns
# into the window's SC_CLOSE), and waits for the program to end.
close_window() {
    /usr/bin/python3 - "$window" <<'CLOSE'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0])))
d.flush()
CLOSE
    for _ in $(seq 300); do
        kill -0 "$window_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$window_pid" 2>/dev/null && { fail "the program kept running after its window was closed"; kill "$window_pid"; }
    wait "$window_pid" 2>/dev/null
}
