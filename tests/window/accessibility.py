"""A screen reader's view of the window, over AT-SPI on the session bus.

Turns the screen reader flag on as Orca does, starts the program, finds its window's
label and button among the desktop's applications, presses "Solve it" through the
button's accessible action and reads what the label says then.
    accessibility.py PROGRAM
"""
import os
import subprocess
import sys
import time

import dbus
import pyatspi

HINT = "Enter the holes and the total par, then press Solve it."
SAID = "18 holes, par 72: 10 mixes,\n44,152,809 arrangements."


def wait_for(what, find, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what}")


def named(application, role, name):
    return pyatspi.findDescendant(application, lambda a: a.getRole() == role and a.name == name)


def main():
    program = sys.argv[1]
    status = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
    status.Set("org.a11y.Status", "ScreenReaderEnabled", True, dbus_interface=dbus.PROPERTIES_IFACE)
    desktop = pyatspi.Registry.getDesktop(0)
    process = subprocess.Popen([program], env=dict(os.environ, LC_ALL="C.UTF-8"))
    try:
        application = wait_for("the program never showed up on the accessibility bus",
                               lambda: next((a for a in desktop if a is not None and a.name == "vorlands"), None))
        label = wait_for("no label with the hint", lambda: named(application, pyatspi.ROLE_LABEL, HINT))
        button = wait_for("no 'Solve it' button", lambda: named(application, pyatspi.ROLE_PUSH_BUTTON, "Solve it"))
        action = button.queryAction()
        action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press", "click")))
        wait_for(f"the label never said what the press found (it says {label.name!r})",
                 lambda: True if label.name == SAID else None)
        print(f"a screen reader reads: {label.name!r}")
    finally:
        process.terminate()
        process.wait()


if __name__ == "__main__":
    main()
