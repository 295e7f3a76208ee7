#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Each decode_view seed is a small log file: whole records with plausible values, a record cut off,
texts in GBK. The codepage seeds are GBK and UTF-8 texts with a few broken sequences. Run it again
after changing it; the files are committed so the replay tests need no Python.
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent


def bcd(value, digits):
    text = str(value).rjust(digits, "0")
    return bytes(int(text[i]) << 4 | int(text[i + 1]) for i in range(0, digits, 2))


def stamp(text):  # "20240131235958" -> 7 BCD bytes
    return bcd(int(text), 14)


def transaction(seq, end, amount=12345, volume=1650, price=748, text=b"A"):
    r = bytearray(130)
    r[0], r[1] = 50, 3
    r[2:4] = bcd(seq, 4)
    r[4:6] = bcd(seq % 100, 4)
    r[6], r[7] = 1, 2
    r[9:13] = bcd(amount, 8)
    r[14:18] = bcd(volume, 8)
    r[19:22] = bcd(price, 6)
    r[22], r[23] = 3, 0
    r[24:27] = (0x0301AB).to_bytes(3, "little")
    r[27] = 4
    r[29:31] = bcd(4000, 4)
    r[31] = text[0]
    r[33:35] = bcd(3550, 4)
    r[70:77] = stamp(str(int(end) - 100))
    r[77:84] = stamp(end)
    r[84] = 92
    r[95] = 0x12
    r[97:103] = bcd(123456789012, 12)
    r[104:110] = bcd(999999999999, 12)
    return bytes(r)


def fault(seq, when):
    r = bytearray(64)
    r[0:2] = bcd(seq, 4)
    r[2:4] = bcd(seq, 4)
    r[4], r[5] = 1, 0x10
    r[6:8], r[8:10], r[10:12] = bcd(12, 4), bcd(3401, 4), bcd(7, 4)
    r[12:19] = stamp(when)
    r[19] = 0x10
    return bytes(r)


def debug(seq, when, name, text):
    r = bytearray(130)
    r[0:2] = bcd(seq, 4)
    r[2:2 + len(name)] = name
    r[42:44] = (1234).to_bytes(2, "little")
    r[44] = 7
    r[45:45 + len(text)] = text
    r[105:112] = stamp(when)
    return bytes(r)


def main():
    decode = {
        "transactions_two": transaction(1, "20240101080000") + transaction(2, "20240131235959"),
        "transaction_cut": transaction(3, "20240215120000")[:97],
        # a record whose END_DATETIME is all zero: empty key, never shown by a filter
        "transaction_zero_end": transaction(4, "20240301000000")[:77] + bytes(7) + transaction(4, "20240301000000")[84:],
        "faults_three": fault(1, "20231231235959") + fault(2, "20240101000000") + fault(3, "20240201000000"),
        "debug_gbk": debug(1, "20240510101010", "main.c".encode(), "加油开始".encode("gbk"))
        + debug(2, "20240510101011", b"pump,\"io\".c", b"line\r\nbreak\x01\x1b"),
        "one_record_config": bytes(range(139)),
        "one_record_info": "VK-计量板".encode("gbk").ljust(20, b"\0") + b"V1.0.4\0\0\0\0" + bytes(17),
        "bad_nibbles": bytes([0xFF, 0xAB, 0x9A, 0x0F] * 40),
    }
    codepage = {
        "gbk_text": "计量板 故障, \"引号\"".encode("gbk"),
        "gbk_cut": "加油".encode("gbk")[:-1],
        "gbk_invalid": b"\x81\x20\xff\xfe\x80ok\xa1",
        "utf8_text": "交易记录 – ü €".encode("utf-8"),
        "ascii_controls": b"a\x00b\r\n\t\x1b,\"",
    }
    dates = {
        "long_form": b"2024-01-31 23:59:58",
        "leap_day": b"2024-02-29",
        "not_leap": b"2023-02-29",
        "digits": b"20240131235958",
        "month_13": b"2024-13-01",
        "last_second": b"9999-12-31 23:59:59",
        "hour_24": b"2024-01-31 24:00:00",
        "short_month": b"2024-1-31",
    }
    arguments = {  # the arguments after the program name, each ended by a zero byte
        "trans_csv": b"trans\0--side\0B\0--format\0csv",
        "error_range": b"error\0--from\02024-01-01\0--to\02024-01-31 23:59:59\0--format\0jsonl",
        "filter_on_config": b"config\0--from\02024-01-01",
        "debug_gbk": b"debug\0--encoding\0GBK\0--format\0table",
        "unknown_kind": b"bogus",
        "bad_side": b"trans\0--side\0C",
        "bad_date": b"offline\0--to\02024-02-30",
        "dir_and_file": b"info\0--dir\0/tmp\0--file\0x.bin",
    }
    # first byte: which view's titles; then cells separated by 0x1E
    writers = {
        "csv_quotes_commas_newlines": b"\x01a,b\x1e\"q\"\x1e\r\n\x1e\x1ex",
        "gbk_and_controls": b"\x06" + "加油".encode() + b"\x1e\x1b[31m\x1e\xff\xfe\x1e\x7f\xc2\x85",
        "wide_table": b"\x03" + "计量板".encode() * 5 + b"\x1e" + b"x" * 40,
    }
    for target, seeds in (("decode_view", decode), ("codepage", codepage), ("date_argument", dates),
                          ("cli_arguments", arguments), ("cli_writers", writers)):
        folder = HERE / "corpus" / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in seeds.items():
            (folder / name).write_bytes(data)


if __name__ == "__main__":
    main()
