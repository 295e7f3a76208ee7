#!/usr/bin/env python3
"""The report of a planted station, read back by Poppler's tools and qpdf, which are not ours:

- pdftotext holds every finding `vesklog check` prints, each on the line of its record with what
  was expected and found; the totalizers and unit prices as `vesklog total` and `vesklog config`
  print them; and every input file's SHA-256 as sha256sum prints it;
- pdffonts lists every font as embedded, pdfinfo says A4, qpdf --check passes;
- the same dumps, options and --date give the same text again.

Usage: check_report_pdf.py VESKLOG SAMPLEGEN WORKDIR [TEXT_OUT]
TEXT_OUT, when given, receives the report's pdftotext, for a comparison across platforms.
"""
import csv
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys

vesklog, samplegen, work = (os.path.abspath(arg) for arg in sys.argv[1:4])
text_out = sys.argv[4] if len(sys.argv) > 4 else None
failures = []


def run(*args, **kwargs):
    return subprocess.run(list(args), check=True, capture_output=True, cwd=work, **kwargs)


def expect(ok, message):
    if not ok:
        failures.append(message)


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
# Folders named relative to the working folder, as a user types them: the report names them so, and
# reads the same wherever the work folder is (and on Windows, but for the separator).
station, earlier = "planted", "earlier"
run(samplegen, "--out", station, "--plant", "--records", "200")
run(samplegen, "--out", earlier, "--records", "160")
pdf = "report.pdf"
date = "2026-12-18 10:00:00"
REPORT_ARGS = ["report", "--dir", station, "--earlier", earlier, "--output", pdf, "--date", date]
made = subprocess.run([vesklog] + REPORT_ARGS, capture_output=True, text=True, cwd=work)
expect(made.returncode == 0, f"vesklog report exited {made.returncode}: {made.stderr}")
expect(made.stderr == "", f"vesklog report said on stderr: {made.stderr!r}")
expect(not os.path.exists(os.path.join(work, pdf + ".partial")), "a .partial file was left")

info = run("pdfinfo", pdf, text=True).stdout
expect(re.search(r"Page size:.*\(A4\)", info) is not None, f"not A4: {info}")
pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
expect(pages >= 5, f"only {pages} pages")

fonts = run("pdffonts", pdf, text=True).stdout.splitlines()[2:]
expect(len(fonts) > 0, "pdffonts lists no font")
for line in fonts:
    # name type encoding emb sub uni object ID: emb is the fourth field from the end but two.
    fields = line.split()
    expect(fields[-5] == "yes", f"a font is not embedded: {line}")

check = subprocess.run(["qpdf", "--check", pdf], capture_output=True, text=True, cwd=work)
expect(check.returncode == 0, f"qpdf --check failed: {check.stdout}{check.stderr}")

text = run("pdftotext", "-layout", pdf, "-", text=True).stdout
lines = text.splitlines()


def line_with(*parts):
    return any(all(part in line for part in parts) for line in lines)


# Every finding, on its record's line with what was expected and found.
findings = list(csv.DictReader(io.StringIO(
    subprocess.run([vesklog, "check", "--dir", station, "--format", "csv"], capture_output=True, text=True,
                   cwd=work).stdout)))
expect(len(findings) >= 10, f"only {len(findings)} planted findings")
for finding in findings:
    if finding["record"]:
        place = f"记录 {finding['record']}，偏移 {finding['offset']}"
        expect(line_with(place, finding["check"], finding["field"], finding["expected"], finding["found"]),
               f"finding not on one line: {finding}")
    else:
        expect(line_with(finding["check"]) and finding["found"].split()[0] in text, f"file finding missing: {finding}")

# The totalizers and the unit prices as vesklog prints them.
for side in "AB":
    for kind, fields in (("total", None), ("config", ("OP_VESK_UNIT_PRICE_PROD_1", "OP_VESK_UNIT_PRICE_PROD_2"))):
        rows = subprocess.run([vesklog, kind, "--dir", station, "--side", side, "--format", "csv"],
                              capture_output=True, text=True, cwd=work).stdout
        for row in csv.reader(io.StringIO(rows)):
            name, value = row[-2], row[-1]
            if not name.startswith(("TOT_", "OP_VESK_UNIT_PRICE")) or (fields and name not in fields):
                continue
            expect(any(re.search(re.escape(name) + r"\s+" + re.escape(value) + r"(\s|$)", line) for line in lines),
                   f"side {side}: {name} {value} not in the report")

# Every input file's SHA-256 as sha256sum prints it.
for folder in (station, earlier):
    for name in sorted(os.listdir(os.path.join(work, folder))):
        path = os.path.join(work, folder, name)
        if not os.path.isfile(path):
            continue
        digest = run("sha256sum", path, text=True).stdout.split()[0]
        expect(digest in text, f"the SHA-256 of {path} is not in the report")

# The same dumps, options and date make the same report.
run(vesklog, *REPORT_ARGS[:-4], "--output", "again.pdf", "--date", date)
expect(run("pdftotext", "-layout", "again.pdf", "-", text=True).stdout.replace("again.pdf", pdf) == text,
       "a second report reads differently")

if text_out:
    # The text in reading order without -layout's spacing, which follows each glyph's position to
    # a fraction of a point: what another platform's report is compared with, word for word.
    with open(text_out, "w", encoding="utf-8") as out:
        out.write(run("pdftotext", pdf, "-", text=True).stdout)
for failure in failures:
    print("FAIL:", failure)
print(f"report: {pages} pages, {len(findings)} findings checked, {len(failures)} failures")
sys.exit(1 if failures else 0)
