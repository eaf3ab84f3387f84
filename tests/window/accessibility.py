"""A screen reader's view of the window, over AT-SPI on the session bus.

Turns the screen reader flag on as Orca does, starts the program and finds its window's
controls among the desktop's applications, as Orca would: the two entries with their
values, limits and steps, and the events of a change as they are stepped with the keys;
the names of the list and of the puzzle panel; then it presses "Solve it" through the
button's accessible action and checks what a screen reader is told while the focus stays
on the button: the summary's new text in a text-changed event, the button's description,
and the list's lines as its items.
    accessibility.py PROGRAM CHAMPIONSHIP_LINES
"""
import os
import subprocess
import sys
import time

import dbus
import pyatspi
from gi.repository import GLib

HINT = "Enter the holes and the total par, then press Solve it."
SAID = "18 holes, par 72: 10 mixes,\n44,152,809 arrangements."
SAID_19 = "19 holes, par 72: 8 mixes,\n69,954,048 arrangements."
EVENTS = ("object:text-changed:insert", "object:property-change:accessible-value", "focus:")
heard = []


def listen(event):
    heard.append((event.type, event.source, event.any_data))


def wait_for(what, find, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        found = find()
        if found is not None:
            return found
        time.sleep(0.05)
    sys.exit(f"FAIL: {what}")


def named(application, role, name):
    return pyatspi.findDescendant(application, lambda a: a.getRole() == role and a.name == name)


def click(accessible, left=None):
    """A click as a user makes it, at the control's place on the screen (near its left edge
    when `left` is given, away from an entry's arrows)."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    at_x = x + (left if left is not None else width // 2)
    subprocess.run(["xdotool", "mousemove", str(at_x), str(y + height // 2), "click", "1"], check=True)


def focused(accessible):
    return True if accessible.getState().contains(pyatspi.STATE_FOCUSED) else None


def value_of(entry):
    value = entry.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement


def main():
    program, championship = sys.argv[1], open(sys.argv[2], encoding="utf-8").read().splitlines()
    failures = []
    status = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
    status.Set("org.a11y.Status", "ScreenReaderEnabled", True, dbus_interface=dbus.PROPERTIES_IFACE)
    pyatspi.Registry.registerEventListener(listen, *EVENTS)
    desktop = pyatspi.Registry.getDesktop(0)
    process = subprocess.Popen([program], env=dict(os.environ, LC_ALL="C.UTF-8"))
    try:
        application = wait_for("the program never showed up on the accessibility bus",
                               lambda: next((a for a in desktop if a is not None and a.name == "vorlands"), None))
        label = wait_for("no label with the hint", lambda: named(application, pyatspi.ROLE_LABEL, HINT))
        button = wait_for("no 'Solve it' button", lambda: named(application, pyatspi.ROLE_PUSH_BUTTON, "Solve it"))
        # Before any press the button tells of the hint under it.
        if button.description != HINT:
            failures.append(f"at start the button's description is {button.description!r}, not the hint")

        # The entries, named by their captions, with their values, limits and steps.
        holes = wait_for("no entry named 'Number of holes'",
                         lambda: named(application, pyatspi.ROLE_SPIN_BUTTON, "Number of holes"))
        par = wait_for("no entry named 'Total par'", lambda: named(application, pyatspi.ROLE_SPIN_BUTTON, "Total par"))
        for entry, expected in ((holes, (18, 1, 19, 1)), (par, (72, 1, 144, 1))):
            if value_of(entry) != expected:
                failures.append(f"{entry.name} reads {value_of(entry)}, not {expected}")

        # Stepped with the keys, as a user does: a new value, and an event that says so.
        subprocess.run(["xdotool", "search", "--sync", "--name", "^How many Vorlands\\?$", "windowfocus", "--sync"],
                       check=True, stdout=subprocess.DEVNULL)
        click(holes, left=8)
        wait_for("the holes entry never took the focus", lambda: focused(holes), seconds=20)
        for key, value in (("Down", 17), ("Up", 18), ("Up", 19), ("Up", 19), ("Down", 18)):
            before = value_of(holes)[0]
            del heard[:]
            subprocess.run(["xdotool", "key", key], check=True)
            wait_for(f"after {key} the holes entry reads {value_of(holes)[0]}, not {value}",
                     lambda: True if value_of(holes)[0] == value else None, seconds=20)
            if value != before:
                wait_for(f"no value event after {key} from {before} to {value}",
                         lambda: True if any(t == EVENTS[1] and s == holes for t, s, _ in heard) else None,
                         seconds=20)
            if value_of(holes)[1:] != (1, 19, 1):
                failures.append(f"after {key} the holes entry's limits read {value_of(holes)}")

        # What a screen reader puts in keeps the entry's rules: text that could not be typed,
        # or longer than the entry takes, is refused whole; a value goes to the nearer limit.
        editable = par.queryEditableText()
        for contents in ("abc", "7\x1b[2J", "7\n", "0" * 32767):
            editable.setTextContents(contents)
            if editable.getText(0, -1) != "72":
                failures.append(f"after setting its text to {contents[:20]!r} the par entry reads {editable.getText(0, -1)!r}")
        editable.insertText(2, "x\n", 2)
        if editable.getText(0, -1) != "72":
            failures.append(f"after inserting 'x\\n' the par entry reads {editable.getText(0, -1)!r}")
        for value, expected in ((1e12, 144), (-1e12, 1), (float("nan"), 1), (72, 72)):
            par.queryValue().currentValue = value
            if value_of(par)[0] != expected:
                failures.append(f"after setting its value to {value} the par entry reads {value_of(par)[0]}")

        window = application.getChildAtIndex(0)
        if window.getRole() != pyatspi.ROLE_FRAME or window.name != "How many Vorlands?":
            failures.append(f"the window is a {window.getRoleName()} named {window.name!r}, not a frame")
        for role, name in ((pyatspi.ROLE_LIST, "Mixes that fit"), (pyatspi.ROLE_TEXT, "The puzzle")):
            if named(application, role, name) is None:
                failures.append(f"no {pyatspi.Role(role)} named {name!r}")

        # A press by a click, which leaves the focus on the button, then one through the
        # button's accessible action, as a screen reader presses it: each time the summary's
        # text reaches the screen reader in an event.
        action = button.queryAction()
        press = next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press", "click"))
        for how, do in (("a click", lambda: click(button)), ("the accessible action", lambda: action.doAction(press))):
            del heard[:]
            do()
            wait_for(f"after {how} the label never said what the press found (it says {label.name!r})",
                     lambda: True if label.name == SAID else None)
            wait_for(f"after {how}, no text-changed event with the summary (heard {heard!r})",
                     lambda: True if any(t == EVENTS[0] and s == label and d == SAID for t, s, d in heard) else None,
                     seconds=20)
        if label.queryText().getText(0, -1) != SAID:
            failures.append(f"the label's text reads {label.queryText().getText(0, -1)!r}")
        if button.description != SAID:
            failures.append(f"the button's description is {button.description!r}")
        if not button.getState().contains(pyatspi.STATE_FOCUSED):
            failures.append("the focus left the button")
        if button.getState().contains(pyatspi.STATE_IS_DEFAULT):
            failures.append("the button says it is the default button, which Enter in an entry does not press")
        mixes = named(application, pyatspi.ROLE_LIST, "Mixes that fit")
        items = [mixes.getChildAtIndex(i).name for i in range(mixes.childCount)] if mixes else []
        if items != championship:
            failures.append(f"the list's items read {items!r}")
        # Tab into the list: the last thing a screen reader is told of is its first line,
        # not the list alone (after which the first Down would read the second line).
        del heard[:]
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        wait_for("Tab never took the focus into the list", lambda: focused(mixes), seconds=20)
        wait_for("after Tab, no focus event for a line of the list",
                 lambda: True if any(t == EVENTS[2] and s.getRoleName() == "list item" for t, s, _ in heard) else None,
                 seconds=20)
        time.sleep(0.5)
        while GLib.MainContext.default().iteration(False):
            pass
        last = [s for t, s, _ in heard if t == EVENTS[2]][-1]
        if last.name != championship[0]:
            failures.append(f"after Tab into the list the last focus told of is {last.getRoleName()} {last.name!r}")
        # Pressed through the action while the focus is still in an entry holding 25: the
        # press searches what the entry holds once left, 19, and says nothing false.
        click(holes, left=8)
        wait_for("the holes entry never took the focus again", lambda: focused(holes), seconds=20)
        subprocess.run(["xdotool", "key", "ctrl+a", "2", "5"], check=True)
        wait_for(f"the holes entry reads {value_of(holes)[0]} after typing 25",
                 lambda: True if value_of(holes)[0] == 25 else None, seconds=20)
        action.doAction(press)
        wait_for("after a press with 25 in the entry the label never gave the summary of 19 holes",
                 lambda: True if label.name == SAID_19 else None)
        if not focused(holes) or value_of(holes)[0] != 19:
            failures.append(f"after that press the holes entry reads {value_of(holes)}, focused: {focused(holes)}")
        print(f"a screen reader reads: {label.name!r}, and the entries as {value_of(holes)} and {value_of(par)}")
    finally:
        process.terminate()
        process.wait()
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
