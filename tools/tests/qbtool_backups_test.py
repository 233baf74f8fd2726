"""qbtool backups, backup and restore end to end, in a data folder of the test's own."""
import glob
import os
import shutil
import tempfile

import qbtool_harness as harness
from qbtool_harness import expect, finish, patch, run

tmp = tempfile.mkdtemp()
harness.ENV = dict(os.environ, QB_USER_DATA_DIR=os.path.join(tmp, "user"),
                   QB_SETTINGS_FILE=os.path.join(tmp, "s.conf"), HOME=tmp)


def data(path):
    with open(path, "rb") as f:
        return f.read()


try:
    book = os.path.join(tmp, "Shop.qbk")
    rc, _, err = run("example", book, "--transactions", "300", "--books", "2", "--seed", "3")
    expect(rc == 0, "example: %r" % err)

    rc, out, _ = run("backups", book)
    expect(rc == 0 and "There are no backup copies of this book yet." in out, "no copies yet: %r" % out)

    rc, out, err = run("backup", book)
    expect(rc == 0 and "copied to " in out, "backup: %d %r %r" % (rc, out, err))
    first = out.strip().split("copied to ", 1)[1]
    folder = os.path.dirname(first)
    expect(folder.startswith(os.path.join(tmp, "user", "Backups", "Shop-")), "folder %s" % folder)
    expect(data(first) == data(book), "the copy is the book byte for byte")
    with open(os.path.join(folder, "index.txt")) as f:
        expect(("book\t%s\n" % os.path.realpath(book)) in f.read(), "the index names the book")

    dump_first = run("dump", book)[1]
    patch(book, "Transactions", 2 * 320 + 60, b"\x08Changed!")  # a record's details: still sound
    expect(run("check", book)[0] == 0, "the changed book is sound")
    expect(run("dump", book)[1] != dump_first, "the book changed")
    rc, out, err = run("backup", book)
    expect(rc == 0, "second backup: %r" % err)
    second = out.strip().split("copied to ", 1)[1]

    rc, out, _ = run("backups", book)
    lines = out.splitlines()
    expect(rc == 0 and lines[0] == "Book: " + os.path.realpath(book) and lines[1] == "Copies: " + folder,
           "heading: %r" % lines[:2])
    expect(lines[2].split() == ["Date", "Size", "Transactions", "Check", "Made", "File"], "columns %r" % lines[2])
    rows = lines[3:]
    expect(len(rows) == 2 and all(" 300 " in r and " sound " in r and "qbtool backup" in r for r in rows),
           "two sound rows: %r" % rows)
    expect(rows[0].endswith(os.path.basename(second)) and rows[1].endswith(os.path.basename(first)), "newest first")

    # A copy cut short is listed as damaged and cannot be restored; the book stays as it is.
    cut = os.path.join(folder, "Shop 2001-01-01 10-00-00.qbk")
    shutil.copy(first, cut)
    os.truncate(cut, 3000)
    rc, out, _ = run("backups", book)
    damaged = [r for r in out.splitlines() if r.endswith(os.path.basename(cut))]
    expect(len(damaged) == 1 and "damaged: " in damaged[0] and " 300 " not in damaged[0], "damaged row %r" % damaged)
    before = data(book)
    rc, out, err = run("restore", book, os.path.basename(cut))
    expect(rc == 1 and "failed its check" in err and out == "", "restore of a damaged copy: %d %r" % (rc, err))
    expect(data(book) == before, "a refused restore leaves the book")

    # Restore: the book as it is is kept (here: the second copy, taken from it as it is), then the
    # first copy takes its place.
    rc, out, err = run("restore", book, os.path.basename(first))
    expect(rc == 0 and "The book was restored from its copy." in out and os.path.basename(second) in out,
           "restore: %d %r %r" % (rc, out, err))
    expect(data(book) == data(first), "the book is the copy")
    expect(run("dump", book)[1] == dump_first, "the restored book holds the copy's records")
    expect(data(second) == before, "the book as it was is kept")

    # A changed book without a copy of itself is kept as a new copy before the restore.
    patch(book, "Transactions", 3 * 320 + 60, b"\x08Another!")
    changed = data(book)
    rc, out, err = run("restore", book, first)
    expect(rc == 0, "restore by path: %r" % err)
    kept = [p for p in glob.glob(os.path.join(folder, "*.qbk")) if data(p) == changed]
    expect(len(kept) == 1 and os.path.basename(kept[0]) in out, "kept before the restore: %r" % out)
    rc, out, _ = run("backups", book)
    expect("before a restore" in out, "listed as kept before a restore: %r" % out)

    # The book's password guards its copies as it guards the book.
    patch(book, "FileSettings", 0, b"\x06secret\0\0\x01")
    for args, code in ((("backups", book), 2), (("backups", book, "--password", "secret"), 0),
                       (("restore", book, first), 2), (("backup", book, "--password", "nope"), 2)):
        rc, _, err = run(*args)
        expect(rc == code, "%s gave %d: %r" % (args, rc, err))

    # Command lines that cannot be understood.
    for args in (("backups",), ("restore", book), ("backups", book, "--keep"), ("backup", book, book)):
        rc, _, err = run(*args)
        expect(rc == 2 and "usage: qbtool" in err, "%s: %d %r" % (args, rc, err))
finally:
    shutil.rmtree(tmp, ignore_errors=True)

finish()
