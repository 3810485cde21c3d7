#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the artwork in resources/: python3 scripts/check-artwork.py [EMBEDDED...]
# (exit code 1 and a list of faults if any). EMBEDDED: the files the build puts
# into the program, as CMake lists them; ctest passes them.
"""Reads each PNG with the standard library only and checks what the windows
rely on: the coil pictures have their exact sizes, are 4-bit palette images
without transparency and hold exactly white, grey 191, orange 255/127/0 and black; the
icon's SVG, from which the build renders its sizes, is well formed and 32
units square; the build embeds exactly the four pictures and the user guide."""

import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

PICTURES = {
    "spule0.png": (318, 366),
    "spule1.png": (231, 356),
    "spule2.png": (320, 407),
    "spule3.png": (421, 422),
}
FOUR = {(255, 255, 255), (191, 191, 191), (255, 127, 0), (0, 0, 0)}
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def read_png(path):
    """Returns (header, pixels): header has width, height, depth, colour_type,
    interlace; pixels is a list of rows of (r, g, b, a) tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, palette, trns, header = 8, b"", None, None, None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])[0]:
            raise ValueError(f"bad CRC in chunk {kind!r}")
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ct, _, _, interlace = struct.unpack(">IIBBBBB", body)
            header = dict(width=w, height=h, depth=depth, colour_type=ct, interlace=interlace)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None or header["interlace"] != 0:
        raise ValueError("missing header or interlaced")
    w, h, depth, ct = header["width"], header["height"], header["depth"], header["colour_type"]
    bits = CHANNELS[ct] * depth
    stride = (w * bits + 7) // 8
    bpp = max(1, bits // 8)
    raw = zlib.decompress(idat)
    if len(raw) != h * (stride + 1):
        raise ValueError("image data has the wrong length")
    rows, prev = [], bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif kind != 0:
                raise ValueError(f"unknown filter {kind}")
        prev = line
        rows.append(_pixels(line, w, depth, ct, palette, trns))
    return header, rows


def _pixels(line, w, depth, ct, palette, trns):
    if ct == 2 and depth == 8:
        return [tuple(line[i:i + 3]) + (255,) for i in range(0, 3 * w, 3)]
    if ct == 6 and depth == 8:
        return [tuple(line[i:i + 4]) for i in range(0, 4 * w, 4)]
    if ct == 3:
        per = 8 // depth
        out = []
        for x in range(w):
            byte = line[x // per]
            shift = 8 - depth * (x % per + 1)
            i = (byte >> shift) & ((1 << depth) - 1)
            alpha = trns[i] if trns is not None and i < len(trns) else 255
            out.append(palette[i] + (alpha,))
        return out
    raise ValueError(f"colour type {ct} at depth {depth} is not handled")


def main():
    res = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources")
    faults = []

    for name, size in PICTURES.items():
        header, rows = read_png(os.path.join(res, name))
        got = (header["width"], header["height"])
        kind = (header["colour_type"], header["depth"])
        colours = {p[:3] for row in rows for p in row}
        print(f"{name}: {got[0]} x {got[1]}, colour type {kind[0]} depth {kind[1]}, {len(colours)} colours")
        if got != size:
            faults.append(f"{name}: size {got}, expected {size}")
        if kind != (3, 4):
            faults.append(f"{name}: colour type/depth {kind}, expected a 4-bit palette (3, 4)")
        if colours != FOUR:
            faults.append(f"{name}: colours {sorted(colours - FOUR)} extra, {sorted(FOUR - colours)} missing")

    svg = ET.parse(os.path.join(res, "tarvel.svg")).getroot()
    print(f"tarvel.svg: {svg.tag}, viewBox {svg.get('viewBox')}")
    if svg.tag != "{http://www.w3.org/2000/svg}svg" or svg.get("viewBox") != "0 0 32 32":
        faults.append("tarvel.svg: not an SVG with viewBox 0 0 32 32")

    embedded = sys.argv[1:]
    if embedded:
        names = sorted(os.path.basename(p) for p in embedded)
        wanted = sorted(list(PICTURES) + ["Bedienung.md"])
        print(f"embedded: {names}")
        if names != wanted:
            faults.append(f"embedded: {names}, expected {wanted}")
        for p in embedded:
            if os.path.dirname(os.path.abspath(p)) != res or not os.path.isfile(p):
                faults.append(f"embedded: {p} is not a file in {res}")

    for f in faults:
        print("FAULT:", f)
    print("all checks passed" if not faults else f"{len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
