#!/usr/bin/env python3
"""Reads the workbooks vesklog writes back with openpyxl and compares every cell with the CSV of
the same query.

    xlsx_matches_csv.py VESKLOG CASES WORKDIR SAMPLES FIXTURES

VESKLOG is the program, or a command in shell quoting that runs it ("wine64 vesklog.exe").
CASES holds one case per line: a name, the vesklog arguments in shell quoting ({samples} and
{fixtures} name the folders), then after " | " the sheet name and the types cells must have where
they are not empty: TITLE=T for every row, ROW:TITLE=T for one row (counted from 1 below the
header), T being n (number), d (date-time) or s (text).

Every cell must read back as the CSV's text: a text cell exactly, a number as the CSV's decimal
(two decimals where the cell's format shows two), a date-time in the CSV's "YYYY-MM-DD hh:mm:ss".
The header row must be bold and frozen and every column given a width. Exits 77 (skipped) when
openpyxl is missing.
"""
import csv
import datetime
import io
import os
import shlex
import subprocess
import sys

try:
    import openpyxl
    from openpyxl.utils.escape import unescape
except ImportError:
    print("SKIP: python3-openpyxl is not installed (apt-get install python3-openpyxl)")
    sys.exit(77)

TYPES = {"n": "number", "d": "date-time", "s": "text"}


def cell_type(cell):
    if cell.value is None:
        return None
    if isinstance(cell.value, datetime.datetime):
        return "d"
    if isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool):
        return "n"
    if isinstance(cell.value, str) and cell.data_type in ("s", "inlineStr"):
        return "s"
    return "?" + cell.data_type  # a formula, a boolean, an error: never written


def cell_text(cell):
    """The cell as the CSV would show it, or a reason it cannot be compared."""
    kind = cell_type(cell)
    if kind is None:
        return ""
    if kind == "s":
        # The XML escapes control characters as _xHHHH_; Excel reads them back, openpyxl does not.
        return unescape(cell.value)
    if kind == "d":
        if cell.number_format != "yyyy-mm-dd hh:mm:ss":
            return "<date shown as %r>" % cell.number_format
        return cell.value.strftime("%Y-%m-%d %H:%M:%S")
    if kind == "n":
        if cell.number_format == "0.00":
            return "%.2f" % cell.value
        if float(cell.value).is_integer() and cell.number_format == "General":
            return str(int(cell.value))
        return "<number %r shown as %r>" % (cell.value, cell.number_format)
    return "<%s cell %r>" % (kind, cell.value)


def check_case(name, rows, book, sheet_name, expectations, failures):
    def fail(message):
        failures.append("%s: %s" % (name, message))

    if book.sheetnames != [sheet_name]:
        fail("sheets %r, expected [%r]" % (book.sheetnames, sheet_name))
        return
    sheet = book[sheet_name]
    if sheet.freeze_panes != "A2":
        fail("frozen at %r, expected the header row (A2)" % sheet.freeze_panes)
    header, body = rows[0], rows[1:]
    got = [[cell for cell in row] for row in sheet.iter_rows()]
    if len(got) != len(rows):
        fail("%d rows, the CSV has %d" % (len(got), len(rows)))
        return
    for column, title in enumerate(header):
        cell = got[0][column] if column < len(got[0]) else None
        if cell is None or cell.value != title or not cell.font.b:
            fail("header column %d is %r, expected %r in bold" % (column + 1, cell and cell.value, title))
        letter = openpyxl.utils.get_column_letter(column + 1)
        width = sheet.column_dimensions[letter].width
        if not width or width < 1:
            fail("column %s (%s) has no width" % (letter, title))
    for r, row in enumerate(body, start=1):
        cells = got[r]
        for column, text in enumerate(row):
            cell = cells[column] if column < len(cells) else None
            shown = cell_text(cell) if cell is not None else ""
            if shown != text:
                fail("row %d %s: %r in the workbook, %r in the CSV" % (r, header[column], shown, text))
        for column, cell in enumerate(cells[len(row):], start=len(row)):
            if cell.value is not None:
                fail("row %d column %d: %r past the CSV's columns" % (r, column + 1, cell.value))
    for expectation in expectations:
        where, want = expectation.rsplit("=", 1)
        only_row = None
        if ":" in where and where.split(":", 1)[0].isdigit():
            only_row, where = where.split(":", 1)
            only_row = int(only_row)
        if where not in header:
            fail("no column %r for %s" % (where, expectation))
            continue
        column = header.index(where)
        checked = 0
        for r in range(1, len(got)):
            if only_row is not None and r != only_row:
                continue
            kind = cell_type(got[r][column]) if column < len(got[r]) else None
            if kind is None and only_row is None:
                continue  # empty cells are blank whatever the type
            checked += 1
            if kind != want:
                fail("row %d %s is %s, expected %s" % (r, where, TYPES.get(kind, kind), TYPES[want]))
        if checked == 0:
            fail("%s: no cell to check" % expectation)


def main():
    vesklog, cases_file, workdir, samples, fixtures = sys.argv[1:6]
    vesklog = shlex.split(vesklog)
    os.makedirs(workdir, exist_ok=True)
    failures = []
    count = 0
    with open(cases_file, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            command, _, checks = line.partition(" | ")
            words = shlex.split(command.format(samples=samples, fixtures=fixtures))
            name, arguments = words[0], words[1:]
            checks = shlex.split(checks)
            sheet_name, expectations = checks[0], checks[1:]
            book_path = os.path.join(workdir, name + ".xlsx")
            if os.path.exists(book_path):
                os.remove(book_path)
            text = subprocess.run(vesklog + arguments + ["--format", "csv"], capture_output=True)
            if text.returncode != 0:
                failures.append("%s: vesklog exited %d writing CSV, stderr %r" % (name, text.returncode, text.stderr))
                continue
            written = subprocess.run(vesklog + arguments + ["--format", "xlsx", "--output", book_path],
                                     capture_output=True)
            if written.returncode != 0 or written.stdout:
                failures.append("%s: vesklog exited %d, stdout %r, stderr %r" % (
                    name, written.returncode, written.stdout[:80], written.stderr))
                continue
            if written.stderr != text.stderr:
                failures.append("%s: notices differ: %r with xlsx, %r with csv" % (name, written.stderr, text.stderr))
            rows = list(csv.reader(io.StringIO(text.stdout.decode("utf-8"), newline="")))
            check_case(name, rows, openpyxl.load_workbook(book_path), sheet_name, expectations, failures)
            count += 1
    for failure in failures[:40]:
        print("FAIL", failure)
    if failures:
        print("%d difference(s) in %d workbooks" % (len(failures), count))
        return 1
    print("%d workbooks match their CSV cell for cell" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
