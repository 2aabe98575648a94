"""Readings of the files whose bytes change with every write (the calculation package's
PDF and workbook, the pictures of a graph): each file is read back whole by the tools a
user's would, and what it says, less its date and time, is what the save tests compare.
A file that cannot be read whole reads as UNREADABLE, which equals no other reading."""
import csv
import datetime
import io
import re
import struct
import subprocess
import xml.etree.ElementTree as ElementTree
import zlib

import openpyxl

# Dates and times as the package and the pictures print them.
STAMP = re.compile(r"\d{4}-\d\d-\d\d(?:[T ]\d\d:\d\d(?::\d\d)?)?|\d\d:\d\d(?::\d\d)?|"
                   r"(?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]* +\d{1,2},? +\d{4}")


class Unreadable:
    """A file that does not read back whole; no two are equal."""

    def __init__(self, why):
        self.why = why

    def __eq__(self, other):
        return False

    def __hash__(self):
        return id(self)

    def __repr__(self):
        return f"UNREADABLE({self.why})"


def _bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def undated(text):
    return STAMP.sub("<when>", text)


def pdf_reading(path):
    """The text of every page as pdftotext gives it, dates set aside."""
    if _bytes(path) is None:
        return None
    done = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True)
    if done.returncode != 0 or done.stderr.strip():
        return Unreadable(done.stderr.decode(errors="replace").strip() or "pdftotext failed")
    return undated(done.stdout.decode("utf-8", errors="replace"))


def xlsx_reading(path):
    """Every sheet's name and cell values as openpyxl reads them, dates set aside."""
    if _bytes(path) is None:
        return None
    try:
        book = openpyxl.load_workbook(path)
    except Exception as e:  # a broken zip or XML: any of several kinds
        return Unreadable(f"openpyxl: {e!r}")
    sheets = []
    for sheet in book.worksheets:
        rows = []
        for row in sheet.iter_rows(values_only=True):
            rows.append(tuple("<when>" if isinstance(v, (datetime.date, datetime.time)) else
                              undated(v) if isinstance(v, str) else v for v in row))
        sheets.append((sheet.title, tuple(rows)))
    return tuple(sheets)


def png_reading(path):
    """The pixels of a PNG whose every chunk is whole (lengths, CRCs, IHDR first, IEND
    last) and whose image data inflates to exactly its rows."""
    data = _bytes(path)
    if data is None:
        return None
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return Unreadable("no PNG signature")
    at, chunks, idat = 8, [], b""
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc = data[at + 8 + length:at + 12 + length]
        if len(body) != length or len(crc) != 4:
            return Unreadable(f"chunk {kind!r} cut short")
        if struct.unpack(">I", crc)[0] != zlib.crc32(kind + body):
            return Unreadable(f"chunk {kind!r}: bad CRC")
        chunks.append(kind)
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if not chunks or chunks[0] != b"IHDR" or chunks[-1] != b"IEND" or at != len(data):
        return Unreadable(f"chunks {chunks} end at {at} of {len(data)} bytes")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    row = 1 + (width * channels * depth + 7) // 8
    try:
        pixels = zlib.decompress(idat)
    except zlib.error as e:
        return Unreadable(f"image data: {e}")
    if len(pixels) != row * height:
        return Unreadable(f"{len(pixels)} bytes of image data, not {row * height}")
    return ("png", width, height, pixels)


def bmp_reading(path):
    """The pixels of a BMP whose header's file size is the file's and whose rows are all there."""
    data = _bytes(path)
    if data is None:
        return None
    if len(data) < 54 or data[:2] != b"BM":
        return Unreadable("no BMP header")
    size, offset = struct.unpack("<I4xI", data[2:14])
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    row = (width * bits + 31) // 32 * 4
    if size != len(data) or offset + row * abs(height) > len(data):
        return Unreadable(f"{len(data)} bytes; the header says {size}, the rows need {offset + row * abs(height)}")
    return ("bmp", width, height, data[offset:])


def svg_reading(path):
    """The SVG's XML, parsed whole, dates set aside."""
    data = _bytes(path)
    if data is None:
        return None
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as e:
        return Unreadable(f"XML: {e}")
    if not root.tag.endswith("svg"):
        return Unreadable(f"root element {root.tag}")
    return undated(data.decode("utf-8", errors="replace"))


def csv_reading(path):
    """The rows of a comma-separated file; every row as wide as the header and the
    file ending with its line's end."""
    data = _bytes(path)
    if data is None:
        return None
    text = data.decode("utf-8", errors="replace")
    rows = list(csv.reader(io.StringIO(text)))
    if not rows or not text.endswith("\n") or any(len(r) != len(rows[0]) for r in rows):
        return Unreadable(f"{len(rows)} rows, not all of {len(rows[0]) if rows else 0} columns")
    return tuple(tuple(r) for r in rows)


READINGS = {".pdf": pdf_reading, ".xlsx": xlsx_reading, ".png": png_reading,
            ".bmp": bmp_reading, ".svg": svg_reading, ".csv": csv_reading}
