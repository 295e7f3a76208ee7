#!/usr/bin/env python3
"""The example report committed in docs/report/ reads as the build makes it today: the report of
the samples, made again with the same options, gives the same pdftotext but for the files'
modification times (a fresh checkout's own).

Usage: check_example.py VESKLOG SOURCE_DIR WORKDIR
"""
import os
import re
import shutil
import subprocess
import sys

vesklog, source, work = (os.path.abspath(arg) for arg in sys.argv[1:4])
shutil.rmtree(work, ignore_errors=True)
# The same relative names the example was made with: ../../samples from a folder two levels down.
here = os.path.join(work, "docs", "report")
os.makedirs(here)
os.symlink(os.path.join(source, "samples"), os.path.join(work, "samples"))
subprocess.run([vesklog, "report", "--dir", "../../samples", "--output", "samples-report.pdf",
                "--date", "2026-12-18 10:00:00"], check=True, cwd=here)


def text(pdf):
    out = subprocess.run(["pdftotext", "-layout", pdf, "-"], check=True, capture_output=True, text=True).stdout
    return re.sub(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC", "(modified)", out)


committed = os.path.join(source, "docs", "report", "samples-report.pdf")
if text(committed) != text(os.path.join(here, "samples-report.pdf")):
    print("the example report in docs/report/ is out of date: run scripts/sample-report.sh and commit it")
    sys.exit(1)
print("the example report matches what the build makes")
