"""Makes every icon file of the program from its two drawings in data/icons/:

- drawing.svg, the icon as designed, whose digits are <text>: written out as the scalable
  icon with each digit turned into its outline from DejaVu Sans Bold (Debian's
  fonts-dejavu-core), so that it looks the same whatever fonts a machine has, and
  rendered from that at 48 pixels and up;
- drawing-small.svg, the icon as drawn for 32 pixels and less, rendered at those sizes;
- and from those renderings the Windows icon, vorlands.ico, with every size Windows shows,
  and the window's own icon, 48.rgba: the 48-pixel rendering's pixels, red, green, blue
  and alpha, row by row from the top, which the window shows without decoding a PNG (libpng and zlib were a sixth of what its start took over a bare
  Qt window's).

Run by hand after changing a drawing (bash scripts/icons.sh does so), and commit what it
writes: scalable.svg, SIZE.png for each size, vorlands.ico and 48.rgba; the install gives the first
two the application's id as their name. A test checks that the committed files are what this makes.
    icons.py SOURCE_DIR OUT_DIR
"""
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

SVG = "http://www.w3.org/2000/svg"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SMALL_SIZES = (16, 22, 24, 32)
LARGE_SIZES = (48, 64, 128, 256)
WINDOWS_SIZES = (16, 24, 32, 48, 64, 128, 256)
FONT_ATTRIBUTES = ("font-family", "font-weight", "font-size")


def number(value):
    """A coordinate with two decimals at most, and no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def inherited(element, parents, name):
    while element is not None:
        if name in element.attrib:
            return element.attrib[name]
        element = parents.get(element)
    raise SystemExit(f"a <text> without {name}")


def outlined(tree, font):
    """The drawing with every <text> replaced by a <path> of its glyphs' outlines."""
    glyphs = font.getGlyphSet()
    characters = font.getBestCmap()
    scale_base = font["head"].unitsPerEm
    parents = {child: parent for parent in tree.iter() for child in parent}
    for text in list(tree.iter(f"{{{SVG}}}text")):
        size = float(inherited(text, parents, "font-size"))
        scale = size / scale_base
        x, y = float(text.attrib["x"]), float(text.attrib["y"])
        pen = SVGPathPen(glyphs, ntos=number)
        for character in text.text:
            glyph = glyphs[characters[ord(character)]]
            glyph.draw(TransformPen(pen, (scale, 0, 0, -scale, x, y)))
            x += glyph.width * scale
        path = ET.Element(f"{{{SVG}}}path", {"d": pen.getCommands()})
        parent = parents[text]
        parent.insert(list(parent).index(text), path)
        parent.remove(text)
    for element in tree.iter():
        for name in FONT_ATTRIBUTES:
            element.attrib.pop(name, None)
    return tree


def render(svg, size, png):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png, svg], check=True)


def windows_icon(pngs, path):
    """The Windows icon: every size Windows shows, each entry the PNG itself, as Windows
    Vista and later read them."""
    images = [open(png, "rb").read() for _, png in pngs]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for (size, _), image in zip(pngs, images):
        side = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as file:
        file.write(header + entries + b"".join(images))


def pixels(png):
    """The pixels of an 8-bit RGBA PNG without interlacing (what rsvg-convert writes), as
    bytes of red, green, blue and alpha, row by row from the top."""
    data = open(png, "rb").read()
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        chunks[kind] = chunks.get(kind, b"") + data[at + 8 : at + 8 + length]
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (depth, colour, interlace) != (8, 6, 0):
        raise SystemExit(f"{png}: not 8-bit RGBA without interlacing")
    raw, stride = zlib.decompress(chunks[b"IDAT"]), width * 4
    rows, above = [], bytes(stride)
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up, corner = above[x], above[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                row[x] = (row[x] + near[2]) & 255
        rows.append(bytes(row))
        above = row
    return b"".join(rows)


def main():
    source, out = sys.argv[1:3]
    ET.register_namespace("", SVG)
    tree = outlined(ET.parse(os.path.join(source, "drawing.svg")).getroot(), TTFont(FONT))
    scalable = os.path.join(out, "scalable.svg")
    with open(scalable, "wb") as file:
        file.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
        ET.ElementTree(tree).write(file, encoding="utf-8", xml_declaration=False)
        file.write(b"\n")
    for size in SMALL_SIZES + LARGE_SIZES:
        drawing = os.path.join(source, "drawing-small.svg") if size in SMALL_SIZES else scalable
        render(drawing, size, os.path.join(out, f"{size}.png"))
    windows_icon([(size, os.path.join(out, f"{size}.png")) for size in WINDOWS_SIZES], os.path.join(out, "vorlands.ico"))
    with open(os.path.join(out, "48.rgba"), "wb") as file:
        file.write(pixels(os.path.join(out, "48.png")))


if __name__ == "__main__":
    main()
