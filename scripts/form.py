"""What the window's form (window/U_Vorlands.ui) says, for everything outside the program
that needs it: the frame ("designedFrame"), each control's rectangle, and what the honest
floor of the start-up benchmark shows.
    form.py frame                  prints the frame as X Y WIDTH HEIGHT
    form.py crop MARGIN            prints the frame with MARGIN around it, as WxH+X+Y
    form.py rect CONTROL [FORM]    prints the control's rectangle as WxH+X+Y
    form.py floor-header [FORM]    prints bench/'s FloorForm.h: the frame, the title, and each
                                   control's rectangle, text, maximum and value
    form.py baseline-form [FORM]   prints bench/'s BaselineForm.ui: the form with stock spin
                                   boxes for the entries and a stock panel
"""
import os
import re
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


def widget_property(element, name):
    return next((p for p in element.findall("property") if p.get("name") == name), None)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def floor_header(path):
    window = ET.parse(path).getroot().find("widget")
    frame = rect(widget_property(window, "designedFrame"))
    lines = ["#pragma once", "#include <QRect>",
             "inline constexpr QRect FrameRect{%d, %d, %d, %d};" % frame,
             "inline constexpr const char* TitleText = %s;" % cpp_string(widget_property(window, "windowTitle").find("string").text)]
    for name in ("Memo1", "Label1", "Label2", "Label3", "HolesEdt", "ParEdt", "SolveBtn", "ListBox1"):
        control = window.find(f"widget[@name='{name}']")
        lines.append("inline constexpr QRect %sRect{%d, %d, %d, %d};" % (name, *rect(widget_property(control, "geometry"))))
        text = widget_property(control, "text")
        if text is not None:
            lines.append("inline constexpr const char* %sText = %s;" % (name, cpp_string(text.find("string").text)))
        for number in ("MaxValue", "Value"):
            value = widget_property(control, number)
            if value is not None:
                lines.append("inline constexpr int %s%s = %s;" % (name, number, value.find("number").text))
    panel = widget_property(window.find("widget[@name='Memo1']"), "statement").find("string").text
    lines.append('inline constexpr const char* PanelText = R"panel(%s)panel";' % panel)
    return "\n".join(lines) + "\n"


def baseline_form(path):
    with open(path, encoding="utf-8") as file:
        form = file.read()
    form = re.sub(r"<customwidgets>.*</customwidgets>", "", form, flags=re.S)
    for old, new in (('class="TSpinEdit"', 'class="QSpinBox"'), ('name="MinValue"', 'name="minimum"'),
                     ('name="MaxValue"', 'name="maximum"'), ('name="Value"', 'name="value"'),
                     # The stock panel takes its statement as its text, as set by the form.
                     ('<property name="statement" stdset="0">', '<property name="plainText">')):
        form = form.replace(old, new)
    return form


def main():
    if sys.argv[1] == "baseline-form":
        sys.stdout.write(baseline_form(sys.argv[2] if len(sys.argv) > 2 else FORM))
        return
    if sys.argv[1] == "floor-header":
        sys.stdout.write(floor_header(sys.argv[2] if len(sys.argv) > 2 else FORM))
        return
    if sys.argv[1] == "rect":
        window = ET.parse(sys.argv[3] if len(sys.argv) > 3 else FORM).getroot().find("widget")
        x, y, width, height = rect(widget_property(window.find(f"widget[@name='{sys.argv[2]}']"), "geometry"))
        print(f"{width}x{height}+{x}+{y}")
        return
    frame, _ = design()
    if sys.argv[1] == "frame":
        print(*frame)
    elif sys.argv[1] == "crop":
        margin = int(sys.argv[2])
        x, y, width, height = frame
        print(f"{width + 2 * margin}x{height + 2 * margin}+{x - margin}+{y - margin}")


if __name__ == "__main__":
    main()
