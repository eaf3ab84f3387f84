"""The window belongs to its menu entry, as an X11 desktop sees it.

Launches the program as a desktop does for an entry with StartupNotify=true (with
DESKTOP_STARTUP_ID set), then checks from the X server: the launch's startup
notification is ended by the program ("remove: ID=..." in _NET_STARTUP_INFO messages on
the root window), the window's WM_CLASS class is the entry's StartupWMClass, and the
window carries its icon (_NET_WM_ICON, with the sizes it was given).
    desktop-entry.py PROGRAM DESKTOP_FILE
"""
import os
import select
import subprocess
import sys
import time

from Xlib import X, Xatom, display

LAUNCH_ID = "vorlands-test-launch_TIME0"


def entry(path):
    values = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            key, value = line.rstrip("\n").split("=", 1)
            values[key] = value
    return values


def find_window(d, root, title):
    name = d.intern_atom("_NET_WM_NAME")
    utf8 = d.intern_atom("UTF8_STRING")
    stack = [root]
    while stack:
        window = stack.pop()
        try:
            value = window.get_full_property(name, utf8)
            if value is not None and value.value.decode() == title:
                return window
            stack.extend(window.query_tree().children)
        except Exception:
            continue
    return None


def main():
    program, desktop_file = sys.argv[1], sys.argv[2]
    wanted = entry(desktop_file)
    failures = []
    d = display.Display()
    root = d.screen().root
    root.change_attributes(event_mask=X.PropertyChangeMask)
    begin = d.intern_atom("_NET_STARTUP_INFO_BEGIN")
    more = d.intern_atom("_NET_STARTUP_INFO")
    d.sync()

    process = subprocess.Popen([program], env=dict(os.environ, DESKTOP_STARTUP_ID=LAUNCH_ID, LC_ALL="C.UTF-8"))
    try:
        messages, current = [], b""
        window = None
        deadline = time.monotonic() + 60
        icon_atom = d.intern_atom("_NET_WM_ICON")
        icon = None
        while time.monotonic() < deadline and not (window and messages and icon):
            if window is None:
                window = find_window(d, root, wanted["Name"])
            elif icon is None:
                # The icon comes once the window is painted.
                icon = window.get_full_property(icon_atom, Xatom.CARDINAL)
            while d.pending_events():
                event = d.next_event()
                if event.type == X.ClientMessage and event.client_type in (begin, more):
                    if event.client_type == begin:
                        current = b""
                    current += bytes(event.data[1])
                    if b"\0" in current:
                        messages.append(current.split(b"\0")[0].decode())
                        current = b""
            select.select([d.fileno()], [], [], 0.1)

        if window is None:
            sys.exit("FAIL: the window never came up")
        removed = [m for m in messages if m.startswith("remove:") and f'ID={LAUNCH_ID}' in m]
        if not removed:
            failures.append(f"no startup notification ended for {LAUNCH_ID} (messages: {messages})")
        instance, klass = window.get_wm_class()
        if klass != wanted["StartupWMClass"]:
            failures.append(f"WM_CLASS class {klass!r}, the entry says StartupWMClass={wanted['StartupWMClass']}")
        sizes = []
        data = list(icon.value) if icon is not None else []
        while len(data) >= 2:
            width, height = data[0], data[1]
            sizes.append((width, height))
            data = data[2 + width * height:]
        if not sizes:
            failures.append("no _NET_WM_ICON on the window")
        print(f"WM_CLASS {instance!r}, {klass!r}; startup notification {removed}; icon sizes {sizes}")
    finally:
        process.terminate()
        process.wait()
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
