"""qbtool report --compare end to end on an example book: every line's amount and comparison
against sums worked out here from qbtool dump over the two ranges (ranges also worked out here),
for the Profit & Loss report and the Asset report at the two range ends; the difference and the
change in percent; csv and text carry the same; the .xlsx read back with openpyxl holds every
cell of the json; bad --compare values fail; --landscape turns the PDF's pages. Beside the reports,
the other spreadsheets qbtool writes: the worksheets (export --xlsx/--csv) against qbtool dump, and
every chart's data against its json."""
import csv
import datetime
import io
import json
import os
import re
import shutil
import sys
import tempfile
from collections import defaultdict

import qbtool_harness as harness
from qbtool_harness import expect, finish, run

sys.path.insert(0, sys.argv[2])  # the spreadsheet tests' reader
import xlsx_dump  # noqa: E402

harness.ENV = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")


def report(book, which, *args):
    code, out, err = run("report", which, book, *args, "--format", "json")
    expect(code == 0, "report %s %s: exit %d %s" % (which, args, code, err))
    return json.loads(out) if code == 0 else {"lines": []}


def day(text):
    return datetime.date.fromisoformat(text)


def month_end(d):
    nxt = (d.replace(day=28) + datetime.timedelta(days=4)).replace(day=1)
    return nxt - datetime.timedelta(days=1)


def add_months(d, n):
    i = d.year * 12 + d.month - 1 + n
    y, m = divmod(i, 12)
    first = datetime.date(y, m + 1, 1)
    return first.replace(day=min(d.day, month_end(first).day))


def comparison(mode, lo, hi):
    """The comparison range, as the help page describes it."""
    lo, hi = day(lo), day(hi)
    if mode == "last-year":
        to = add_months(hi, -12)
        if hi == month_end(hi):
            to = month_end(to)
        return add_months(lo, -12), to
    if mode == "previous":
        if lo.day == 1 and hi == month_end(hi):
            months = (hi.year - lo.year) * 12 + hi.month - lo.month + 1
            return add_months(lo, -months), lo - datetime.timedelta(days=1)
        days = (hi - lo).days + 1
        return lo - datetime.timedelta(days=days), lo - datetime.timedelta(days=1)
    a, b = mode.split("..")
    return day(a), day(b)


def sums(dump, lo, hi):
    main, sub, book = defaultdict(int), defaultdict(int), defaultdict(int)
    for t in dump["transactions"]:
        d = day(t["date"])
        if d < lo or d > hi:
            continue
        k, a = t["kind"], t["amount"]
        if k in (1, 2):
            main[t["main_no"]] += a
            sub[(t["main_no"], t["sub_no"])] += a
        book[t["book_no"]] += a if k in (1, 3, 4) else -a
    return main, sub, book


def percent(now, then):
    return None if then == 0 else round((now - then) / abs(then) * 100, 2)


def check(book, dump, which, lo, hi, mode):
    """Every line of the compared report against the sums of its two ranges."""
    first = min(day(t["date"]) for t in dump["transactions"])
    other = comparison(mode, lo, hi)
    if which == "pl":
        ranges = ((day(lo), day(hi)), other)
    else:  # at the range ends: from the first transaction on
        ranges = ((min(first, day(hi)), day(hi)), (min(first, other[1]), other[1]))
    now, then = sums(dump, *ranges[0]), sums(dump, *ranges[1])
    r = report(book, which, "--detailed", "--zero", "--from", lo, "--to", hi, "--compare", mode)
    what = "%s %s..%s %s" % (which, lo, hi, mode)
    fmt = lambda d: "%d/%d/%d" % (d.month, d.day, d.year)
    if which == "pl":
        expect(r.get("amount_title") == "%s - %s" % (fmt(ranges[0][0]), fmt(ranges[0][1])), "title " + what)
        expect(r.get("compare_title") == "%s - %s" % (fmt(ranges[1][0]), fmt(ranges[1][1])),
               "compare title %s: %s" % (what, r.get("compare_title")))
    else:
        expect(r.get("compare_title") == "At " + fmt(ranges[1][1]), "compare title " + what)
    mains = {m["name"]: m for m in dump["main_accounts"]}
    cats = {c["name"].upper(): c for c in dump["categories"]}
    subs = {(s["main_no"], s["name"]): s["no"] for s in dump["sub_accounts"]}
    books = {b["name"]: b["no"] for b in dump["books"]}
    cat, current, classes = None, None, [defaultdict(int), defaultdict(int)]
    checked = 0
    for line in r["lines"]:
        k, label = line["kind"], line["label"]
        want = None
        if k == "category":
            cat = cats[label]
        elif k == "main_heading":
            current = mains[label]["no"]
        elif k == "main_total":
            want = (now[0][current], then[0][current])
        elif k == "sub":
            no = subs[(current, label)]
            want = (now[1][(current, no)], then[1][(current, no)])
        elif k == "main" and label in books:
            want = (now[2][books[label]], then[2][books[label]])
        elif k == "category_total":
            ms = [m["no"] for m in dump["main_accounts"] if m["cat_id"] == cat["id"]]
            want = (sum(now[0][m] for m in ms), sum(then[0][m] for m in ms))
            for i in (0, 1):
                classes[i][cat["report_class"]] += want[i] if cat["kind"] == 1 else -want[i]
        if want is None:
            continue
        checked += 1
        expect((line["amount"], line["compare_amount"]) == want, "%s %s: %s != %s" % (what, label,
               (line["amount"], line["compare_amount"]), want))
        expect(line["difference"] == want[0] - want[1], "difference %s %s" % (what, label))
        expect(line["percent"] == percent(*want), "percent %s %s: %s" % (what, label, line["percent"]))
    bars = [l for l in r["lines"] if l["kind"] == "bar"]
    if which == "pl":
        for i, key in ((0, "amount"), (1, "compare_amount")):
            expect([b[key] for b in bars] == [sum(classes[i][c] for c in range(1, k + 1)) for k in range(1, 5)],
                   "pl bars %s %s" % (key, what))
    else:
        for i, key in ((0, "amount"), (1, "compare_amount")):
            funds = sum((now, then)[i][2].values())
            expect([b[key] for b in bars] == [-classes[i][5], classes[i][6], funds], "asset bars %s %s" % (key, what))
    expect(checked > (20 if which == "pl" else 4), "lines checked %s: %d" % (what, checked))
    return r


def check_sheet(path, r):
    """Every cell of the workbook against the json lines."""
    sheet = xlsx_dump.dump(path)["sheets"][0]
    expect(sheet["freeze"] == "A2", "frozen header row")
    rows = sheet["rows"]
    head = [c["v"] for c in rows[0]]
    expect(head[1:] == [r["amount_title"], r["compare_title"], "Difference", "Change"], "sheet header %s" % head)
    expect(len(rows) == len(r["lines"]) + 1, "one row per line")
    for line, row in zip(r["lines"], rows[1:]):
        cells = row + [{"v": None, "t": "empty", "fmt": "General", "bold": False}] * (5 - len(row))
        expect((cells[0]["v"] or "") == line["label"], "label cell %s" % line["label"])
        for col, key in ((1, "amount"), (2, "compare_amount"), (3, "difference")):
            v = line[key]
            if v is None:
                expect(cells[col]["t"] == "empty", "empty cell %s %s" % (line["label"], key))
            else:
                expect(cells[col]["t"] == "number" and round(cells[col]["v"] * 10000) == v,
                       "money cell %s %s: %s != %s" % (line["label"], key, cells[col]["v"], v))
                expect("#,##0.00" in cells[col]["fmt"] and "$" in cells[col]["fmt"], "money format " + cells[col]["fmt"])
        p = line["percent"]
        if p is not None:
            expect(cells[4]["t"] == "number" and abs(cells[4]["v"] * 100 - p) < 0.006 and cells[4]["fmt"] == "0.00%",
                   "percent cell %s" % line["label"])
        elif line["amount"] is not None:
            expect(cells[4]["v"] == "n/a", "n/a cell %s" % line["label"])
        bold = line["kind"] in ("bar", "header", "category_total")
        expect(all(c["bold"] == bold for c in cells[:2] if c["t"] != "empty"), "bold %s" % line["label"])


def main():
    tmp = tempfile.mkdtemp()
    try:
        book = os.path.join(tmp, "cmp.qbk")
        code, _, err = run("example", book, "--transactions", "3000", "--books", "2")
        expect(code == 0, "example: " + err)
        dump = json.loads(run("dump", book)[1])
        cases = (("2023-04-01", "2023-06-30", "previous"),     # a quarter: the quarter before
                 ("2023-03-10", "2023-05-19", "previous"),     # days: as many days before
                 ("2024-01-01", "2024-02-29", "last-year"),    # leap day: 28 February
                 ("2023-01-01", "2023-12-31", "2022-01-01..2022-06-30"),
                 ("2023-07-01", "2023-09-30", "2099-01-01..2099-12-31"))  # nothing to compare with: n/a
        for lo, hi, mode in cases:
            for which in ("pl", "asset"):
                r = check(book, dump, which, lo, hi, mode)
        # The last case compares with an empty range: every change is "n/a".
        expect(all(l["percent"] is None for l in r["lines"] if l["compare_amount"] == 0), "n/a on zero")

        # Zero totals hidden unless --zero: an account shows when either range has an amount.
        r = report(book, "pl", "--detailed", "--from", "2023-04-01", "--to", "2023-06-30", "--compare", "previous")
        for l in r["lines"]:
            if l["kind"] in ("main_total", "sub"):
                expect(l["amount"] != 0 or l["compare_amount"] != 0, "zero line shown: " + l["label"])

        # csv and text: the same figures.
        args = ["--detailed", "--from", "2023-04-01", "--to", "2023-06-30", "--compare", "last-year"]
        r = report(book, "pl", *args)
        code, out, _ = run("report", "pl", book, *args, "--format", "csv")
        rows = list(csv.reader(io.StringIO(out)))
        expect(rows[0][6:] == ["compare_amount", "compare_text", "difference", "percent"], "csv header %s" % rows[0])
        blank = lambda v: "" if v is None else str(v)
        expect([(x[0], x[1], x[2], x[6], x[8], x[9]) for x in rows[1:]] ==
               [(l["kind"], l["label"], blank(l["amount"]), blank(l["compare_amount"]), blank(l["difference"]),
                 "" if l["percent"] is None else "%.2f" % l["percent"]) for l in r["lines"]], "csv = json")
        code, out, _ = run("report", "pl", book, *args, "--format", "text")
        text = out.splitlines()
        for l in r["lines"]:
            if l["amount"] is not None:
                row = next((t for t in text if t.lstrip().startswith(l["label"] + " ")), "")
                expect(row.split()[-4:][-1] in (l["text"], l["compare_text"]) or l["compare_text"] in row,
                       "text line " + l["label"])

        # The spreadsheet: every cell of the json, read back by openpyxl; the sheet's CSV beside it.
        for which in ("pl", "asset"):
            r = report(book, which, *args)
            xlsx = os.path.join(tmp, which + ".xlsx")
            code, _, err = run("report", which, book, *args, "--xlsx", xlsx)
            expect(code == 0, "xlsx: " + err)
            check_sheet(xlsx, r)
            sheet_csv = os.path.join(tmp, which + ".csv")
            code, _, err = run("report", which, book, *args, "--csv", sheet_csv)
            expect(code == 0, "csv file: " + err)
            with open(sheet_csv, newline="", encoding="utf-8") as f:
                cells = list(csv.reader(f))
            expect(len(cells) == len(r["lines"]) + 1, "sheet csv rows")
            for l, c in zip(r["lines"], cells[1:]):
                if l["amount"] is not None:
                    expect(c[1] == "%.2f" % (l["amount"] / 10000) and c[2] == "%.2f" % (l["compare_amount"] / 10000),
                           "sheet csv %s %s" % (l["label"], c))

        # On paper: --landscape turns every page; the page count follows the shorter page.
        pages = {}
        for orient in ((), ("--landscape",)):
            pdf = os.path.join(tmp, "pl%d.pdf" % len(orient))
            code, _, err = run("report", "pl", book, *args, *orient, "--pdf", pdf)
            expect(code == 0, "pdf: " + err)
            with open(pdf, "rb") as f:
                boxes = re.findall(rb"MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\]", f.read())
            wide = [float(w) > float(h) for w, h in boxes]
            expect(wide and all(w == bool(orient) for w in wide), "orientation %s: %s" % (orient, boxes))
            pages[bool(orient)] = len(boxes)
        expect(pages[True] >= pages[False], "landscape pages %s" % pages)

        # The worksheets as a first start shows them: the book name, then the default columns with
        # their captions; every transaction a row with each shown column against the dump (its
        # book, dates as dates, money in the income or expense column, the running balance), the
        # totals row bold with the count under the book name; groups
        # against the dump's totals; the CSV beside it with the same rows.
        xlsx = os.path.join(tmp, "worksheets.xlsx")
        code, _, err = run("export", book, "--xlsx", xlsx)
        expect(code == 0, "export --xlsx: " + err)
        sheets = {s["name"]: s["rows"] for s in xlsx_dump.dump(xlsx)["sheets"]}
        expect(list(sheets) == ["Transactions", "Main Accounts", "Sub Accounts", "Groups", "Categories"],
               "sheets %s" % list(sheets))
        rows = sheets["Transactions"]
        head = [c["v"] for c in rows[0]]
        expect(head == ["Book Name", "No.", "Date", "Reference", "Acct. No.", "Account Name", "Sub Account Name", "Group Number",
                        "Group Name", "Income", "Expense", "Balance"], "transaction columns %s" % head)
        trans = dump["transactions"]
        expect(len(rows) == len(trans) + 2, "one row per transaction and a totals row")
        mains = {m["no"]: m["name"] for m in dump["main_accounts"]}
        subs = {(s["main_no"], s["no"]): s["name"] for s in dump["sub_accounts"]}
        groups = {g["no"]: g["name"] for g in dump["groups"]}
        book_names = {b["no"]: b["name"] for b in dump["books"]}
        money = lambda c: round(c["v"] * 10000) if c["t"] == "number" else None
        got, dates = [], []
        for row in rows[1:-1]:
            cell = dict(zip(head, row))
            expect(cell["Date"]["t"] == "date" and "$" in (cell["Income"]["fmt"] + cell["Expense"]["fmt"]),
                   "typed cells %s" % row[:2])
            dates.append(cell["Date"]["v"])
            got.append((cell["No."]["v"], cell["Date"]["v"], cell["Reference"]["v"] or "", cell["Acct. No."]["v"],
                        cell["Account Name"]["v"], cell["Sub Account Name"]["v"], cell["Group Number"]["v"],
                        cell["Group Name"]["v"], money(cell["Income"]), money(cell["Expense"]),
                        money(cell["Balance"]), cell["Book Name"]["v"]))
        expect(dates == sorted(dates), "rows in date order")

        def shown(t):
            plain = t["kind"] in (1, 2)
            return (t["no"] if t["split"] == "0" else "%d%s" % (t["no"], t["split"]), t["date"], t["reference"],
                    t["main_no"], mains[t["main_no"]] if plain else None,
                    subs[(t["main_no"], t["sub_no"])] if plain else None, "G%d" % t["group_no"],
                    groups[t["group_no"]] if plain else None, t["amount"] if t["kind"] == 1 else None,
                    t["amount"] if t["kind"] == 2 else None, t["balance"], book_names[t["book_no"]])
        plain_rows = sorted((g for g in got if g[4] not in ("Opening Balance", "Transfer From", "Transfer To")), key=str)
        expect(plain_rows == sorted((shown(t) for t in trans if t["kind"] in (1, 2)), key=str),
               "income and expense rows: %s" % (plain_rows[:1],))
        # Every row's book, transfers and opening balances too; both books' rows are there.
        number = lambda t: t["no"] if t["split"] == "0" else "%d%s" % (t["no"], t["split"])
        expect(sorted(((g[0], g[1], g[11]) for g in got), key=str) ==
               sorted(((number(t), t["date"], book_names[t["book_no"]]) for t in trans), key=str), "book of every row")
        expect(len({g[11] for g in got}) == 2, "rows of both books: %s" % {g[11] for g in got})
        total = dict(zip(head, rows[-1]))
        expect(all(c["bold"] for c in rows[-1]), "totals row bold")
        expect(total["Book Name"]["v"] == "Total (%d)" % len(trans), "totals row label %s" % total["Book Name"]["v"])
        income = sum(g[8] for g in got if g[8])
        expect(round(total["Income"]["v"] * 10000) == income, "income total %s" % total["Income"]["v"])
        expect(money(total["Balance"]) == got[-1][10], "closing balance %s" % total["Balance"]["v"])
        for g, row in zip(dump["groups"], sheets["Groups"][1:]):
            expect((row[0]["v"], row[1]["v"], round(row[2]["v"] * 10000), round(row[3]["v"] * 10000)) ==
                   ("G%d" % g["no"], g["name"], g["income_total"], g["expense_total"]), "group row %s" % g["name"])
        sheet_csv = os.path.join(tmp, "worksheets.csv")
        code, _, err = run("export", book, "--csv", sheet_csv, "--sections", "transactions")
        expect(code == 0, "export --csv: " + err)
        with open(sheet_csv, newline="", encoding="utf-8") as f:
            lines = list(csv.reader(f))
        expect(len(lines) == len(rows) and lines[0] == head and lines[-1][0] == "Total (%d)" % len(trans), "csv rows")
        code, _, err = run("export", book, "--xlsx")
        expect(code == 2, "export --xlsx without OUT: %d" % code)

        # Chart data: every bar, slice and period of the json, as money, with a bold total row.
        for chart, keys in (("cashflow", ("income", "expense", "average_balance")), ("accounts", ("value",)),
                            ("summary", ("value",)), ("groups", ("income", "expense", "difference")),
                            ("books", ("income", "expense", "difference"))):
            code, out, err = run("chart", chart, book, "--range", "monthly", "--format", "json") if chart == "cashflow" \
                else run("chart", chart, book, "--format", "json")
            expect(code == 0, "chart json %s: %s" % (chart, err))
            data = json.loads(out)
            items = data["periods"] if chart == "cashflow" else data["items"]
            xlsx = os.path.join(tmp, chart + ".xlsx")
            extra = ("--range", "monthly") if chart == "cashflow" else ()
            code, _, err = run("chart", chart, book, *extra, "--xlsx", xlsx)
            expect(code == 0, "chart xlsx %s: %s" % (chart, err))
            rows = xlsx_dump.dump(xlsx)["sheets"][0]["rows"]
            expect(len(rows) == len(items) + 2 and rows[-1][0]["bold"], "chart rows %s" % chart)
            first = 3 if chart == "cashflow" else 1
            for item, row in zip(items, rows[1:-1]):
                label = row[2 if chart == "cashflow" else 0]["v"]
                expect(label == item["label"], "chart label %s %s" % (chart, label))
                cells = [round(c["v"] * 10000) for c in row[first:first + len(keys)]]
                expect(cells == [item[k] for k in keys] and all("$" in c["fmt"] for c in row[first:first + len(keys)]),
                       "chart row %s %s: %s" % (chart, item["label"], cells))

        for bad in ("lastyear", "2023-05-01..2023-04-01", "2023-02-30..2023-03-01", "2023-01-01"):
            code, _, err = run("report", "pl", book, "--compare", bad, "--format", "json")
            expect(code == 2 and "--compare" in err, "bad --compare %s: %d %s" % (bad, code, err))
    finally:
        shutil.rmtree(tmp)
    finish()


main()
