"""qbtool import end to end on an example book: the dump shows the written lines, re-importing adds
nothing, a dry run and every failure leave the file's bytes as they were, lines before the opening
balance are refused with the transaction form's message, and bad command lines exit 2."""
import json
import os
import shutil
import sys
import tempfile

import qbtool_harness as harness
from qbtool_harness import expect, finish, run

DATA = sys.argv[2]
TMP = tempfile.mkdtemp(prefix="qbimport")
harness.ENV = dict(os.environ, LC_ALL="C", QB_SETTINGS_FILE=os.path.join(TMP, "settings.conf"))


def dump(book):
    code, out, err = run("dump", book)
    assert code == 0, err
    return json.loads(out)


def data(name):
    return os.path.join(DATA, name)


def raw(path):
    with open(path, "rb") as f:
        return f.read()


SIGNED = ["--map", "date=1,amount=2,description=3"]
DEFAULTS = ["--income", "200-1/G0", "--expense", "Office Supplies-officeworks/general"]

try:
    base = os.path.join(TMP, "base.qbk")
    code, _, err = run("example", base, "--transactions", "3000", "--books", "2")
    assert code == 0, err
    before = dump(base)
    first_no = max(t["no"] for t in before["transactions"]) + 1

    # Lines no rule or default assigns: listed, nothing written, the file untouched.
    book = os.path.join(TMP, "book.qbk")
    shutil.copy(base, book)
    for extra in ([], ["--dry-run"]):
        code, out, err = run("import", book, data("signed_ddmmyyyy.csv"), "--book", "Business Cheque Account", *SIGNED, *extra)
        expect(code == 1, "unassigned lines exit 1 %s: %d" % (extra, code))
        expect(out.count("unassigned") == 5 and "nothing written" in out, "unassigned lines are listed: " + out)
        expect("no account" in err and err.count("\n") == 1, "one message for unassigned lines: " + err)
        expect(raw(book) == raw(base), "unassigned lines leave the file as it was %s" % extra)

    # A dry run with defaults says what it would do and writes nothing.
    code, out, err = run("import", book, data("signed_ddmmyyyy.csv"), "--book", "0", *SIGNED, *DEFAULTS, "--dry-run")
    expect(code == 0, "dry run exits 0: " + err)
    expect(out.count("would import") == 5, "dry run lists the lines: " + out)
    expect(raw(book) == raw(base), "dry run leaves the file's bytes equal")

    # The import itself: the dump holds the lines, the book's balance follows.
    code, out, err = run("import", book, data("signed_ddmmyyyy.csv"), "--book", "business cheque account", *SIGNED, *DEFAULTS)
    expect(code == 0, "import exits 0: " + err)
    expect(out.count(": imported") == 5 and "5 imported" in out, "five lines imported: " + out)
    after = dump(book)
    new = sorted((t for t in after["transactions"] if t["no"] >= first_no), key=lambda t: t["no"])
    want = [("2025-12-01", 2500.00, "SALARY ACME LTD"), ("2025-12-03", -45.20, "TESCO STORES 2231"),
            ("2025-12-15", -1200.00, "RENT DECEMBER"), ("2025-12-28", -9.99, "STREAMING SERVICE"),
            ("2025-12-31", 0.35, "INTEREST")]
    got = [(t["date"], round((t["amount"] if t["kind"] == 1 else -t["amount"]) / 10000, 2), t["details"]) for t in new]
    expect(got == want, "written transactions equal the statement: %s" % got)
    expect([t["no"] for t in new] == list(range(first_no, first_no + 5)), "numbered as new transactions")
    expect(all(t["book_no"] == 0 for t in new), "all in the chosen book")
    expect({(t["main_no"], t["sub_no"], t["group_no"]) for t in new if t["kind"] == 2} == {(1000, 1, 0)},
           "expenses on the --expense account given by names")
    balance = {b["no"]: b for b in before["books"]}
    delta = [b for b in after["books"] if b["no"] == 0][0]
    old = balance[0]
    expect((delta["income_total"] - delta["expense_total"]) - (old["income_total"] - old["expense_total"]) ==
           (250000 - 4520 - 120000 - 999 + 35) * 100, "the book's balance follows the lines")
    code, out, _ = run("check", book)
    expect(code == 0, "the book is sound after the import: " + out)

    # Again: nothing new.
    snapshot = raw(book)
    code, out, err = run("import", book, data("signed_ddmmyyyy.csv"), "--book", "0", *SIGNED, *DEFAULTS, "--format-out", "json")
    result = json.loads(out)
    expect(code == 0 and result["written"] == 0 and result["duplicates"] == 5, "re-import adds nothing: " + out + err)
    expect(len(dump(book)["transactions"]) == len(after["transactions"]), "re-import leaves the count")

    # The bank's OFX file of the same month: the movements the CSV export brought are likely
    # duplicates (same amount and day, a like description), the new one is imported; its FITID
    # is remembered, so the same file again is already imported.
    code, out, err = run("import", book, data("statement_v1.ofx"), "--book", "0", *DEFAULTS)
    expect(code == 0 and "1 imported, 3 duplicates" in out and out.count("a like description") == 3,
           "OFX after the CSV export: " + out + err)
    code, out, err = run("import", book, data("statement_v1.ofx"), "--book", "0", *DEFAULTS)
    expect(code == 0 and "0 imported" in out and "Already imported into this book" in out, "OFX again: " + out + err)

    # A CAMT.053 statement: booked entries only (the pending one is skipped and said), the batch
    # entry a split transaction; the bank's references are remembered.
    code, out, err = run("import", book, data("camt053_v02.xml"), "--book", "0", *DEFAULTS, "--format-out", "json")
    result = json.loads(out) if code == 0 else {}
    expect(code == 0 and result["written"] + result["duplicates"] == 4 and result["skipped"] == 1,
           "CAMT imported: " + out + err)
    expect(any(len(l.get("parts", [])) == 3 for l in result.get("lines", [])), "the batch entry has its parts: " + out)
    code, out, err = run("import", book, data("camt053_v02.xml"), "--book", "0", *DEFAULTS, "--format", "camt")
    expect(code == 0 and "0 imported" in out and out.count("Already imported into this book") >= 1, "CAMT again: " + out + err)

    # Without --map the columns are proposed from the header, and said.
    code, out, err = run("import", book, data("signed_ddmmyyyy.csv"), "--book", "0", *DEFAULTS, "--dry-run")
    expect(code == 0 and "columns proposed from the file: --map date=1,amount=2,description=3 --date-format dd/MM/yyyy" in out,
           "a proposed mapping: " + out + err)

    # Lines before the opening balance (1 Jul 2021) are refused with the form's message.
    early = os.path.join(TMP, "early.csv")
    with open(early, "w") as f:
        f.write("Date,Amount,Description\n30/06/2021,-10.00,Too early\n01/07/2021,-11.00,Opening day\n")
    code, out, err = run("import", book, early, "--book", "0", *SIGNED, *DEFAULTS)
    expect(code == 0, "a refused line does not stop the others: " + err)
    expect("line 2: refused" in out and "The date you have entered is less than the Opening Balance date" in out,
           "refused with the transaction form's message: " + out)
    expect("line 3: imported" in out, "the opening day itself is accepted: " + out)

    # A row that cannot be read is refused with the reason, a row that is no transaction is
    # skipped and counted; the other lines are imported.
    bad = os.path.join(TMP, "bad.csv")
    with open(bad, "w") as f:
        f.write("Date,Amount,Description\n01/12/2025,12.00,Fine\n02/12/2025,twelve,Broken\n"
                "03/12/2025,DEP-1001,Reference\nPending,5.00,Not booked\n")
    code, out, err = run("import", book, bad, "--book", "0", *SIGNED, *DEFAULTS, "--dry-run")
    expect(code == 0, "refused lines do not stop the others: %d %s" % (code, err))
    expect("line 2: would import" in out, "the readable line: " + out)
    expect('line 3: refused  2025-12-02  -  Broken: "twelve" in column 2 is not an amount: it holds letters.' in out,
           "refused with the reason: " + out)
    expect('"DEP-1001" in column 2 is not an amount: "DEP" is not a currency code.' in out, "no currency: " + out)
    expect('row 5: skipped: "Pending" in column 1 is no date' in out and "1 row skipped (no transaction)" in out,
           "skipped rows said and counted: " + out)
    code, out, err = run("import", book, bad, "--book", "0", *SIGNED, *DEFAULTS, "--dry-run", "--format-out", "json")
    result = json.loads(out)
    expect(result["skipped"] == 1 and result["refused"] == 2 and result["skippedRows"][0]["line"] == 5,
           "JSON counts: " + out)

    # Rows that are all no transactions: said as the window says it, the file untouched.
    pending = os.path.join(TMP, "pending.csv")
    with open(pending, "w") as f:
        f.write("Date,Amount,Description\nPending,5.00,Not booked\n")
    snapshot = raw(book)
    code, out, err = run("import", book, pending, "--book", "0", *SIGNED, *DEFAULTS)
    expect(code == 0 and 'warning: The statement holds no transactions: 1 row of it is no transaction ("Pending"' in out
           and "0 imported" in out, "an empty statement is said: %d %s %s" % (code, out, err))
    expect(raw(book) == snapshot, "an empty statement leaves the file")

    # A file that cannot be read at all: one message, nothing written, the file untouched.
    unclosed = os.path.join(TMP, "unclosed.csv")
    with open(unclosed, "w") as f:
        f.write("Date,Amount,Description\n01/12/2025,12.00,Fine\n02/12/2025,1.00,\"open\n")
    snapshot = raw(book)
    for args in ([unclosed, "--book", "0", *SIGNED], [data("truncated.ofx"), "--book", "0"],
                 [os.path.join(TMP, "missing.ofx"), "--book", "0"]):
        code, out, err = run("import", book, *args, *DEFAULTS)
        expect(code == 1, "bad input exits 1: %s %d" % (args[0], code))
        expect(err.count("\n") == 1 and "nothing written" in err or "cannot read" in err, "one message: " + err)
        expect(".;" not in err, "one sentence: " + err)
        expect(raw(book) == snapshot, "bad input leaves the file: " + args[0])
    code, _, err = run("import", book, unclosed, "--book", "0", *SIGNED, *DEFAULTS)
    expect("line 3" in err and "not closed" in err, "the bad line is named: " + err)

    # Command lines that cannot be understood, and values that do not fit the book: exit 2.
    nocolumns = os.path.join(TMP, "nocolumns.csv")
    with open(nocolumns, "w") as f:
        f.write("a,b\nx,y\n")
    code, _, err = run("import", book, nocolumns, "--book", "0")
    expect(code == 2 and "cannot be told" in err, "no mapping can be proposed: %d %s" % (code, err))
    for args in ([*SIGNED],                                          # no --book
                 ["--book", "0", "--map", "date=0,amount=2"],        # columns count from 1
                 ["--book", "0", "--map", "date=1,amount=2,debit=3,credit=4"],
                 ["--book", "0", "--map", "date=1,amount=2,sign=sideways"],
                 ["--book", "0", "--map", "date=1,debit=2,sign=out"],
                 ["--book", "0", *SIGNED, "--format", "xls"],
                 ["--book", "0", *SIGNED, "--account", "123"],       # a CSV file's one account has no id
                 ["--book", "0", *SIGNED, "--income", "1000-1/0"],   # an expense account for income
                 ["--book", "0", *SIGNED, "--expense", "1000-9/0"],
                 ["--book", "No Such Book", *SIGNED],
                 ["--book", "0", *SIGNED, "--format-out", "xml"],
                 ["--book", "0", *SIGNED, "--bogus"]):
        code, _, err = run("import", book, data("signed_ddmmyyyy.csv"), *args)
        expect(code == 2, "usage error exits 2: %s -> %d %s" % (args, code, err))
        expect(raw(book) == snapshot, "a usage error leaves the file: %s" % args)
    code, out, _ = run("import", "--help")
    expect(code == 0 and "qbtool import BOOK FILE --book NAME" in out, "import --help")
finally:
    shutil.rmtree(TMP, ignore_errors=True)

finish()
