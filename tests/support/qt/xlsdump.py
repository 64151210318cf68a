"""Prints a .xls workbook as JSON for the C++ tests: every cell with its type, value and
horizontal alignment, and the column widths. Run with Debian's own /usr/bin/python3 (xlrd 1.2).
xlrd's own warnings go to stderr, which the tests expect to stay empty."""
import json
import sys

import xlrd

KINDS = {
    xlrd.XL_CELL_EMPTY: "empty",
    xlrd.XL_CELL_BLANK: "empty",
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_NUMBER: "number",
}

book = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr, verbosity=0)
sheets = []
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            xf = cell.xf_index if cell.xf_index is not None and cell.xf_index >= 0 else None
            align = book.xf_list[xf].alignment.hor_align if xf is not None else 0
            row.append({"t": KINDS.get(cell.ctype, "other"), "v": cell.value, "h": align})
        rows.append(row)
    widths = {str(c): info.width for c, info in sheet.colinfo_map.items()}
    sheets.append({"name": sheet.name, "rows": rows, "widths": widths})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)
