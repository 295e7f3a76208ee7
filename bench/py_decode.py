#!/usr/bin/env python3
"""A straightforward decoder of a transaction log (trans_record_X.bin / standalone_trans_X.bin)
to the same CSV that `vesklog trans --format csv` writes: the yardstick of compare_python.sh.

usage: py_decode.py FILE > out.csv
"""
import codecs
import sys

RECORD = 130

# (title, offset, length, encoding), in column order.
COLUMNS = [
    ("CFG_NB_HISTORIC_TRANSACTIONS", 0, 1, "le"),
    ("CFG_MAX_NB_ZERO_TRANSACTION", 1, 1, "le"),
    ("TR_GEN_SEQUENCE_NUMBER", 2, 2, "bcd"),
    ("TR_FIP_SEQUENCE_NUMBER", 4, 2, "bcd"),
    ("TR_FIP_NUMBER", 6, 1, "le"),
    ("TR_FUELLING_MODE", 7, 1, "le"),
    ("TR_AMOUNT", 8, 5, "scaled"),
    ("TR_VOLUME", 13, 5, "scaled"),
    ("TR_UNIT_PRICE", 18, 4, "scaled"),
    ("TR_LOGICAL_NOZZLE", 22, 1, "le"),
    ("TR_ERROR_CODE", 23, 1, "le"),
    ("TR_SECURITY_CHECKSUM", 24, 3, "checksum"),
    ("TR_STATE", 27, 1, "le"),
    ("TR_MAX_FLOW", 28, 3, "scaled"),
    ("TR_DELIVERY_MODE", 31, 1, "text"),
    ("TR_AVERAGE_FLOW", 32, 3, "scaled"),
    ("TR_LOCAL_PRESET_AMOUNT", 35, 5, "scaled"),
    ("TR_LOCAL_PRESET_VOLUME", 40, 5, "scaled"),
    ("TR_PRESET_REMOTE_AMOUNT", 45, 5, "scaled"),
    ("TR_PRESET_REMOTE_VOLUME", 50, 5, "scaled"),
    ("FINAL_PRESET_VOLUME", 55, 5, "scaled"),
    ("FINAL_PRESET_AMOUNT", 60, 5, "scaled"),
    ("PRESET_OVERSHOOT_VOLUME", 65, 5, "scaled"),
    ("START_DATETIME", 70, 7, "datetime"),
    ("END_DATETIME", 77, 7, "datetime"),
    ("TR_PRODUCT_ID", 84, 1, "le"),
    ("TR_LEAK_VOLUME", 85, 5, "scaled"),
    ("TR_IDLE_VOLUME", 90, 5, "scaled"),
    ("TR_PRESET_ORIGIN", 95, 1, "bcd"),
    ("TOT_VOLUME", 96, 7, "scaled"),
    ("TOT_AMOUNT", 103, 7, "scaled"),
]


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
