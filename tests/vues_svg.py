#!/usr/bin/env python3
"""Checks a picture of quintex-pla --svg: it parses as XML with an <svg> root of a size, and
rsvg-convert draws it into a PNG that is not blank, where each colour of a group outline (the
rounded rectangles' strokes) shows.
    vues_svg.py FILE.svg FILE.png"""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib

NS = "{http://www.w3.org/2000/svg}"


def pixels(png):
    """The RGBA rows of an 8-bit RGBA or RGB PNG."""
    data = open(png, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, w = 8, b"", None
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour in (2, 6), "PNG of depth %d, colour type %d" % (depth, colour)
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) + ((line[x * bpp + 3],) if bpp == 4 else (255,)) for x in range(w)])
        prev = line
    return rows


def main(svg, png):
    root = ET.parse(svg).getroot()
    assert root.tag == NS + "svg", "root " + root.tag
    assert float(root.get("width")) > 0 and float(root.get("height")) > 0
    colours = {r.get("stroke") for r in root.iter(NS + "rect") if r.get("rx") and r.get("stroke")}
    subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
    rows = pixels(png)
    total = sum(len(r) for r in rows)
    # Over white (or transparent) paper, what is drawn.
    drawn = sum(1 for r in rows for p in r if p[3] > 0 and p[:3] != (255, 255, 255))
    assert drawn > total // 100, "blank picture: %d of %d pixels drawn" % (drawn, total)
    seen = {p[:3] for r in rows for p in r if p[3] == 255}
    for c in colours:
        rgb = tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))
        near = any(sum(abs(a - b) for a, b in zip(rgb, s)) < 24 for s in seen)
        assert near, "the colour %s of a group does not show" % c
    print("%s: %d of %d pixels drawn, %d group colours" % (svg, drawn, total, len(colours)))


if __name__ == "__main__":
    try:
        main(sys.argv[1], sys.argv[2])
    except (AssertionError, ET.ParseError, subprocess.CalledProcessError) as e:
        print("%s: %s" % (sys.argv[1], e))
        sys.exit(1)
