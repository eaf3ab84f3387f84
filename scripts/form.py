"""Where the window's form (window/U_Vorlands.ui) puts things, for the scripts that look at
the window from outside: the frame ("designedFrame") and each control's rectangle.
    form.py frame              prints the frame as X Y WIDTH HEIGHT
    form.py crop MARGIN        prints the frame with MARGIN around it, as WxH+X+Y
"""
import os
import sys
import xml.etree.ElementTree as ET

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window", "U_Vorlands.ui")


def rect(element):
    box = element.find("rect")
    return tuple(int(box.find(key).text) for key in ("x", "y", "width", "height"))


def design(path=FORM):
    """The frame and a dict of the controls' rectangles by name."""
    window = ET.parse(path).getroot().find("widget")
    frame = next(rect(p) for p in window.findall("property") if p.get("name") == "designedFrame")
    controls = {w.get("name"): rect(next(p for p in w.findall("property") if p.get("name") == "geometry"))
                for w in window.findall("widget")}
    return frame, controls


def main():
    frame, _ = design()
    if sys.argv[1] == "frame":
        print(*frame)
    elif sys.argv[1] == "crop":
        margin = int(sys.argv[2])
        x, y, width, height = frame
        print(f"{width + 2 * margin}x{height + 2 * margin}+{x - margin}+{y - margin}")


if __name__ == "__main__":
    main()
