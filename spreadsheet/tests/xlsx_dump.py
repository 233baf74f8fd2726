#!/usr/bin/env python3
"""Prints an .xlsx workbook as JSON, read with openpyxl (not our writer): per sheet its name, the
frozen cell, the column widths and every cell with its value, type, number format and boldness;
per part of the zip container its name, compression method and deflate option bits. Dates come out
as ISO dates. Used by the tests of the spreadsheet writer, the reports and qbtool."""
import datetime
import json
import sys
import zipfile

import openpyxl
from openpyxl.utils import get_column_letter


def cell_json(cell):
    v = cell.value
    if isinstance(v, datetime.datetime):
        v = v.date().isoformat()
        kind = "date"
    elif isinstance(v, datetime.date):
        v = v.isoformat()
        kind = "date"
    elif isinstance(v, bool):
        kind = "bool"
    elif isinstance(v, (int, float)):
        kind = "number"
    elif v is None:
        kind = "empty"
    else:
        kind = "text"
    return {"v": v, "t": kind, "fmt": cell.number_format, "bold": bool(cell.font and cell.font.b)}


def dump(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        widths = []
        for c in range(1, ws.max_column + 1):
            dim = ws.column_dimensions.get(get_column_letter(c))
            widths.append(dim.width if dim is not None and dim.customWidth else None)
        rows = [[cell_json(c) for c in row] for row in ws.iter_rows(min_row=1, max_row=ws.max_row)]
        sheets.append({"name": ws.title, "freeze": ws.freeze_panes, "widths": widths, "rows": rows})
    with zipfile.ZipFile(path) as z:
        parts = [{"name": i.filename, "method": i.compress_type, "option": i.flag_bits & 6} for i in z.infolist()]
    return {"sheets": sheets, "parts": parts}


if __name__ == "__main__":
    json.dump(dump(sys.argv[1]), sys.stdout, ensure_ascii=False)
