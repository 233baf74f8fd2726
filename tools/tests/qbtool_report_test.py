"""qbtool report end to end on an example book: the json figures agree with sums worked out here
from qbtool dump's transactions, with and without a date range; the options change the lines as
the dialog's do; csv and text carry the same lines; the PDF reads back; bad command lines fail."""
import csv
import io
import json
import os
import shutil
import subprocess
import tempfile
from collections import defaultdict

import qbtool_harness as harness
from qbtool_harness import expect, finish, run

harness.ENV = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")


def report(book, *args):
    code, out, err = run("report", *args[:1], book, *args[1:], "--format", "json")
    expect(code == 0, "report %s: exit %d %s" % (args, code, err))
    return json.loads(out) if code == 0 else {"lines": []}


def expected(dump, lo=None, hi=None):
    """Account, sub account and book figures of the transactions dated lo..hi (ISO text)."""
    main, sub, book = defaultdict(int), defaultdict(int), defaultdict(int)
    for t in dump["transactions"]:
        if (lo and t["date"] < lo) or (hi and t["date"] > hi):
            continue
        k, a = t["kind"], t["amount"]
        if k in (1, 2):
            main[t["main_no"]] += a
            sub[(t["main_no"], t["sub_no"])] += a
        book[t["book_no"]] += a if k in (1, 3, 4) else -a
    return main, sub, book


def check_figures(book, dump, lo=None, hi=None, extra=(), book_lines=True):
    main, sub, books = expected(dump, lo, hi)
    cats = {c["id"]: c for c in dump["categories"]}
    mains_of = defaultdict(list)
    for m in dump["main_accounts"]:
        mains_of[m["cat_id"]].append(m)
    rng = (["--from", lo, "--to", hi] if lo else []) + list(extra)
    name_of = {c["name"].upper(): c for c in cats.values()}

    pl = report(book, "pl", "--zero", *rng)
    classes = defaultdict(int)
    cat = None
    for line in pl["lines"]:
        if line["kind"] == "category":
            cat = name_of[line["label"]]
            listed = {m["name"]: main[m["no"]] for m in mains_of[cat["id"]]}
        elif line["kind"] == "main":
            expect(listed.get(line["label"]) == line["amount"], "pl %s %s" % (line["label"], rng))
        elif line["kind"] == "category_total":
            want = sum(main[m["no"]] for m in mains_of[cat["id"]])
            expect(line["amount"] == want, "pl total %s %s" % (line["label"], rng))
            if want == 0:  # a zero neither adds nor takes away: no sign
                expect(line["text"][0] not in "+-", "zero total %s %s" % (line["label"], line["text"]))
            else:
                expect(line["text"][0] == ("+" if cat["kind"] == 1 else "-"), "sign of " + line["label"])
            classes[cat["report_class"]] += want if cat["kind"] == 1 else -want
    bars = [l["amount"] for l in pl["lines"] if l["kind"] == "bar"]
    expect(bars == [sum(classes[c] for c in range(1, k + 1)) for k in range(1, 5)], "pl subtotals %s" % rng)

    detailed = report(book, "pl", "--detailed", "--zero", *rng)
    subs = {(s["main_no"], s["name"]): (s["main_no"], s["no"]) for s in dump["sub_accounts"]}
    mains_by_name = {m["name"]: m["no"] for m in dump["main_accounts"]}
    current = None
    for line in detailed["lines"]:
        if line["kind"] == "main_heading":
            current = mains_by_name[line["label"]]
        elif line["kind"] == "sub":
            expect(line["amount"] == sub[subs[(current, line["label"])]], "sub %s %s" % (line["label"], rng))
        elif line["kind"] == "main_total":
            expect(line["amount"] == main[current], "main total %s" % line["label"])

    asset = report(book, "asset", "--zero", *rng)
    by_label = {l["label"]: l for l in asset["lines"]}
    if book_lines:
        for b in dump["books"]:
            expect(by_label[b["name"]]["amount"] == books[b["no"]], "book %s %s" % (b["name"], rng))
    expect(by_label["TOTAL ACTUAL FUNDS"]["amount"] == sum(books.values()), "actual funds %s" % rng)
    s5 = sum((1 if c["kind"] == 1 else -1) * sum(main[m["no"]] for m in mains_of[c["id"]])
             for c in cats.values() if c["report_class"] == 5)
    expect(by_label["TOTAL ASSET VALUE"]["amount"] == -s5, "asset value %s" % rng)
    expect(all(not l["text"].startswith(("+", "-")) for l in asset["lines"] if l["kind"] == "category_total"),
           "asset totals carry no sign")
    return pl


def main():
    tmp = tempfile.mkdtemp()
    try:
        book = os.path.join(tmp, "rep.qbk")
        code, _, err = run("example", book, "--transactions", "3000", "--books", "2")
        expect(code == 0, "example: " + err)
        dump = json.loads(run("dump", book)[1])

        pl = check_figures(book, dump)
        check_figures(book, dump, "2023-02-01", "2023-08-31")
        # --exclude-disabled, as dump and export take it: the figures of the enabled transactions.
        enabled = dict(dump, transactions=[t for t in dump["transactions"] if t["enabled"]])
        expect(len(enabled["transactions"]) < len(dump["transactions"]), "the example holds disabled transactions")
        # (A book's line takes its visible transactions enabled or not, as the book totals do.)
        check_figures(book, enabled, extra=["--exclude-disabled"], book_lines=False)
        check_figures(book, enabled, "2023-02-01", "2023-08-31", ["--exclude-disabled"], False)
        expect(pl["title"] == "Profit/(Loss) Report", "title")
        ranged = report(book, "pl", "--from", "2023-02-01", "--to", "2023-08-31")
        expect(ranged["subtitle"] == "2/1/2023 Through 8/31/2023", "subtitle " + ranged["subtitle"])
        expect(set(l["kind"] for l in pl["lines"]) == {"category", "main", "category_total", "separator", "bar"}, "kinds")

        # Zero option: without --zero only accounts that are not at zero are listed.
        zero = [l for l in ranged["lines"] if l["kind"] == "main"]
        expect(all(l["amount"] != 0 for l in zero), "zero totals hidden")
        with_zero = report(book, "pl", "--zero", "--from", "2099-01-01", "--to", "2099-12-31")
        expect(sum(l["kind"] == "main" for l in with_zero["lines"]) == len(dump["main_accounts"]) -
               sum(1 for m in dump["main_accounts"] if dump_class(dump, m) > 4), "--zero lists every P&L account")
        expect(not any(l["kind"] == "main" for l in report(book, "pl", "--from", "2099-01-01", "--to", "2099-12-31")["lines"]),
               "an empty range lists no accounts without --zero")

        # Numbers and sorting.
        numbered = [l["label"] for l in report(book, "pl", "--numbers")["lines"] if l["kind"] == "main"]
        sorted_ = [l["label"] for l in report(book, "pl", "--numbers", "--sort-numbers")["lines"] if l["kind"] == "main"]
        nos = {m["name"]: m["no"] for m in dump["main_accounts"]}
        expect(all(l.endswith("  %d" % nos[l.rsplit("  ", 1)[0]]) for l in numbered), "number after the name")
        expect(all(l.startswith("%d  " % nos[l.split("  ", 1)[1]]) for l in sorted_), "number before the name")
        detailed_sorted = [l["label"] for l in report(book, "pl", "--detailed", "--numbers", "--sort-numbers")["lines"]
                           if l["kind"] == "sub"]
        expect(all(l.split("  ")[0].count("-") == 1 for l in detailed_sorted), "sub numbers main-sub")

        # csv and text: the same lines.
        code, out, _ = run("report", "pl", book, "--detailed", "--format", "csv")
        rows = list(csv.reader(io.StringIO(out)))
        lines = report(book, "pl", "--detailed")["lines"]
        expect(rows[0] == ["kind", "label", "amount", "text", "label_indent", "value_indent"], "csv header")
        expect([(r[0], r[1], r[2], r[3], int(r[4]), int(r[5])) for r in rows[1:]] ==
               [(l["kind"], l["label"], "" if l["amount"] is None else str(l["amount"]), l["text"], *l["indent"])
                for l in lines], "csv = json")
        code, out, _ = run("report", "pl", book, "--detailed", "--format", "text")
        text = out.splitlines()
        at = 3
        for l in lines:
            if l["kind"] == "separator":
                expect(text[at] == "", "text separator")
            else:
                expect(text[at].startswith(" " * l["indent"][0] + l["label"]), "text line " + l["label"])
                expect(text[at].endswith(l["text"]), "text amount " + l["label"])
            at += 1

        # PDF, read back.
        pdf = os.path.join(tmp, "pl.pdf")
        code, _, err = run("report", "pl", book, "--detailed", "--pdf", pdf)
        expect(code == 0 and os.path.getsize(pdf) > 0, "pdf: " + err)
        pages = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True).stdout.decode().split("\f")
        pages = [p for p in pages if p.strip()]
        expect(pages and "Profit/(Loss) Report" in pages[0] and "Filename - rep" in pages[0], "pdf title")
        for n, page in enumerate(pages, 1):
            expect(page.rstrip().splitlines()[-1].strip() == "Page %d of %d" % (n, len(pages)), "pdf footer %d" % n)
        body = "\n".join(pages)
        for l in lines:
            if l["label"]:
                expect(l["label"] in body, "pdf line " + l["label"])

        # Failures.
        for args, code_want in ((["report", "pl", book, "--sort-numbers", "--format", "json"], 2),
                                (["report", "pl", book, "--from", "2023-02-30", "--to", "2023-03-01", "--format", "json"], 2),
                                (["report", "pl", book, "--from", "2023-03-01", "--format", "json"], 2),
                                (["report", "pl", book, "--format", "xml"], 2),
                                (["report", "pl", book], 2),
                                (["report", "loss", book, "--format", "json"], 2),
                                (["report", "pl", os.path.join(tmp, "none.qbk"), "--format", "json"], 1)):
            code, out, err = run(*args)
            expect(code == code_want and err.strip(), "%s: exit %d (%s)" % (args, code, err.strip()))
    finally:
        shutil.rmtree(tmp)
    finish()


def dump_class(dump, m):
    for c in dump["categories"]:
        if c["id"] == m["cat_id"]:
            return c["report_class"]
    return 0


main()
