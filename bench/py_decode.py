#!/usr/bin/env python3
"""A straightforward decoder of a transaction log (trans_record_X.bin / standalone_trans_X.bin)
to the same CSV that `vesklog trans --format csv` writes: the yardstick of compare_python.sh.

usage: py_decode.py FILE > out.csv
"""
import codecs
import pathlib
import re
import sys

# The layout is read from the decoder's own table, so the two cannot describe different records.
LAYOUT = pathlib.Path(__file__).resolve().parent.parent / "decode" / "transaction_layout.h"
ENCODINGS = {
    "LittleEndian": "le",
    "PackedBcd": "bcd",
    "ScaledBcd": "scaled",
    "Checksum24": "checksum",
    "Text": "text",
    "DateTime": "datetime",
}


def read_layout(path):
    """The record size and the columns (title, offset, length, encoding), in column order."""
    source = path.read_text(encoding="utf-8")
    record = int(re.search(r"kTransactionRecordSize = (\d+);", source).group(1))
    columns = [(name, int(offset), int(length), ENCODINGS[encoding])
               for name, offset, length, encoding in
               re.findall(r'\{"(\w+)", (\d+), (\d+), CellEncoding::(\w+)\}', source)]
    declared = int(re.search(r"std::array<FieldDef, (\d+)> kTransactionFields", source).group(1))
    if len(columns) != declared:
        sys.exit(f"py_decode.py: read {len(columns)} of the {declared} columns of {path}")
    return record, columns


RECORD, COLUMNS = read_layout(LAYOUT)


def one_byte_replacement(error):
    # Code page 936 has the euro sign at 0x80; any other byte that does not decode stands alone.
    bad = error.object[error.start]
    return ("\u20ac" if bad == 0x80 else "\ufffd", error.start + 1)


codecs.register_error("one_byte", one_byte_replacement)


def bcd(data):
    value = 0
    for b in data:
        value = value * 100 + 10 * (b >> 4) + (b & 0x0F)
    return value


def int32(value):
    value &= 0xFFFFFFFF
    return value - 0x100000000 if value >= 0x80000000 else value


def datetime(data):
    digits = data.hex().lstrip("0")
    if not digits:
        return ""
    d = digits
    return f"{d[0:4]}-{d[4:6]}-{d[6:8]} {d[8:10]}:{d[10:12]}:{d[12:14]}"


def cell(data, encoding):
    if encoding == "le":
        return str(int32(int.from_bytes(data, "little")))
    if encoding == "bcd":
        return str(int32(bcd(data)))
    if encoding == "scaled":
        v = bcd(data[1:])
        return f"{v // 100}.{v % 100:02d}"
    if encoding == "checksum":
        return f"0x{int.from_bytes(data, 'little'):06X}"
    if encoding == "text":
        return data.split(b"\0", 1)[0].decode("cp936", "one_byte")
    return datetime(data)


def csv_field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    lines = [",".join(csv_field(title) for title, _, _, _ in COLUMNS)]
    for at in range(0, len(data), RECORD):
        record = data[at:at + RECORD]
        cells = []
        for _, offset, length, encoding in COLUMNS:
            # A field the file does not hold wholly (a cut-off last record) is empty.
            cells.append(cell(record[offset:offset + length], encoding) if offset + length <= len(record) else "")
        lines.append(",".join(csv_field(c) for c in cells))
    sys.stdout.buffer.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main()
