"""What Debian's screen reader, Orca, says as a user drives the window by keys.

Orca runs with a debug file of its own, which logs every utterance as a "SPEECH OUTPUT"
line; the file is written in bursts, so it is read once Orca has ended, in the order of
its time stamps. The window is driven with real keys: a press of "Solve it", which has
the focus at start; Tab into the list and Down; a course that fits no mix, and a press.
Between keys the test waits for the window's own change on the accessibility bus, and
then for Orca to have had time to speak of it.
    orca.py PROGRAM CHAMPIONSHIP_LINES DEBUG_FILE
"""
import os
import re
import subprocess
import sys
import time

import dbus
import pyatspi

# Imported from the source tree, which the run leaves as it found it: no __pycache__.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from accessibility import focused, named, wait_for  # noqa: E402

SAID = "18 holes, par 72: 10 mixes,\n44,152,809 arrangements."
NONE_FITS = "18 holes, par 144: no mix fits;\n18 holes make par 54 to 90."
SETTLE = 2.0  # seconds for Orca to speak of what the window did


pressed = []  # (what, the time of day it was pressed at, in seconds)


def seconds_of_day(stamp):
    hours, minutes, seconds = stamp.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def key(what, *keys):
    now = time.localtime()
    pressed.append((what, now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec + time.time() % 1))
    subprocess.run(["xdotool", "key", *keys], check=True)


def utterances(debug_file):
    """What Orca said, in order of its time stamps (seconds of the day), each entry's text,
    which may span lines."""
    log = open(debug_file, encoding="utf-8", errors="replace").read()
    found = re.findall(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\s*\{", log, re.M | re.S)
    # A line break in what was said continues, indented, on the log's next line: compared
    # with single spaces.
    return sorted((seconds_of_day(stamp), " ".join(text.split())) for stamp, text in found)


def main():
    program, championship, debug_file = sys.argv[1], open(sys.argv[2], encoding="utf-8").read().splitlines(), sys.argv[3]
    status = dbus.SessionBus().get_object("org.a11y.Bus", "/org/a11y/bus")
    status.Set("org.a11y.Status", "IsEnabled", True, dbus_interface=dbus.PROPERTIES_IFACE)
    orca = subprocess.Popen(["orca", "--debug-file", debug_file], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = pyatspi.Registry.getDesktop(0)
    window = None
    try:
        wait_for("Orca never showed up on the accessibility bus",
                 lambda: next((a for a in desktop if a is not None and a.name == "orca"), None))
        time.sleep(SETTLE)
        window = subprocess.Popen([program], env=dict(os.environ, LC_ALL="C.UTF-8"))
        application = wait_for("the program never showed up on the accessibility bus",
                               lambda: next((a for a in desktop if a is not None and a.name == "vorlands"), None))
        button = wait_for("no 'Solve it' button", lambda: named(application, pyatspi.ROLE_PUSH_BUTTON, "Solve it"))
        subprocess.run(["xdotool", "search", "--sync", "--name", "^How many Vorlands\\?$", "windowactivate", "--sync"],
                       check=True, stdout=subprocess.DEVNULL)
        wait_for("'Solve it' never had the focus", lambda: focused(button), seconds=20)
        time.sleep(SETTLE)
        label = wait_for("no summary label", lambda: named(application, pyatspi.ROLE_LABEL,
                                                           "Enter the holes and the total par, then press Solve it."))
        key("the first press", "space")
        wait_for("the press gave no summary", lambda: True if label.name == SAID else None)
        time.sleep(SETTLE)
        mixes = named(application, pyatspi.ROLE_LIST, "Mixes that fit")
        key("Tab into the list", "Tab")
        wait_for("Tab never reached the list", lambda: focused(mixes), seconds=20)
        time.sleep(SETTLE)
        key("the first Down", "Down")
        time.sleep(SETTLE)
        # Back to the par entry, which comes before the button, 144 over its text, and on.
        par = named(application, pyatspi.ROLE_SPIN_BUTTON, "Total par")
        key("Shift+Tab to the par entry", "shift+Tab", "shift+Tab")
        wait_for("Shift+Tab never reached the par entry", lambda: focused(par), seconds=20)
        key("144 and Tab", "ctrl+a", "1", "4", "4", "Tab")
        wait_for("Tab never came back to the button", lambda: focused(button), seconds=20)
        time.sleep(SETTLE)
        key("the press for a course that fits no mix", "space")
        wait_for("the second press gave no summary", lambda: True if label.name == NONE_FITS else None)
        time.sleep(SETTLE)
    finally:
        if window is not None:
            window.terminate()
            window.wait()
        orca.terminate()
        orca.wait()

    said = utterances(debug_file)
    print("Orca said:", *[repr(text) for _, text in said], sep="\n  ")
    # Whatever Orca said from a key's press on counts for that key: on a loaded machine its
    # speech can come after the next key, which the settling time does not always cover.
    heard = {what: [text for at, text in said if at >= start] for what, start in pressed}
    failures = [f"after {what} Orca did not say {expected!r} (it said {heard[what]!r})"
                for what, expected in (("the first press", SAID), ("Tab into the list", championship[0]),
                                       ("the first Down", championship[1]),
                                       ("the press for a course that fits no mix", NONE_FITS))
                if not any(" ".join(expected.split()) in text for text in heard[what])]
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
