"""Writes the seed inputs of statement_fuzz from the reader test fixtures: StatementFuzzSeed.py OUT_DIR.

Input layout (see StatementFuzz.cpp): a byte picking the reader (0 OFX, 1 QIF, 2 CSV, 3 CAMT.053,
4 the CSV mapping proposal); for CSV ten mapping bytes, a format length and the format; then the
file. Each CSV fixture is also written for the proposal."""
import os
import sys

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data")


def column(c):  # the byte StatementFuzz.cpp reads as column c (-1: none)
    return c + 1


# delimiter index, skip, date, amount, debit, credit, separators index, reference, description,
# Windows-1252, date format
CSV = {
    "signed_ddmmyyyy.csv": (0, 1, 0, 1, -1, -1, 0, -1, 2, 0, "dd/MM/yyyy"),
    "debit_credit_semicolon.csv": (1, 2, 0, -1, 2, 3, 2, -1, 1, 0, "dd.MM.yyyy"),
    "quoted_reference_iso.csv": (0, 1, 0, 3, -1, -1, 1, 1, 2, 0, "yyyy-MM-dd"),
    "windows1252.csv": (1, 1, 0, 2, -1, -1, 3, -1, 1, 1, "dd/MM/yyyy"),
}

out = sys.argv[1]
for name in sorted(os.listdir(DATA)):
    data = open(os.path.join(DATA, name), "rb").read()
    if name.endswith(".ofx"):
        head = bytes([0])
    elif name.endswith(".qif"):
        head = bytes([1])
    elif name.endswith(".xml"):
        head = bytes([3])
    else:
        with open(os.path.join(out, name + ".propose.seed"), "wb") as f:
            f.write(bytes([4]) + data)
        d, skip, date, amount, debit, credit, seps, ref, desc, cp, fmt = CSV[name]
        head = bytes([2, d, skip, column(date), column(amount), column(debit), column(credit), seps,
                      column(ref), column(desc), cp, len(fmt)]) + fmt.encode()
    with open(os.path.join(out, name + ".seed"), "wb") as f:
        f.write(head + data)
