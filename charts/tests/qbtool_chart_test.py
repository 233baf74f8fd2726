#!/usr/bin/env python3
"""qbtool chart: the JSON figures against sums over `qbtool dump`, the pictures, and bad command lines."""
import datetime
import json
import os
import struct
import subprocess
import sys
import tempfile

QBTOOL = sys.argv[1]


def run(*args):
    return subprocess.run([QBTOOL, *args], capture_output=True, text=True)


def day(text):
    return datetime.date.fromisoformat(text)


def main():
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        book = os.path.join(tmp, "ex.qbk")
        assert run("example", book, "--transactions", "1500", "--books", "2").returncode == 0
        trans = json.loads(run("dump", book).stdout)["transactions"]
        income = [t for t in trans if t["kind"] == 1]
        expense = [t for t in trans if t["kind"] == 2]
        for rng in ("daily", "weekly", "monthly", "quarterly"):
            r = run("chart", "cashflow", book, "--range", rng, "--format", "json")
            check(r.returncode == 0, f"{rng}: exit {r.returncode} {r.stderr}")
            c = json.loads(r.stdout)
            periods = c["periods"]
            check(c["range"] == rng.capitalize(), f"{rng}: range {c['range']}")
            # Periods follow each other without gaps and hold every transaction.
            for a, b in zip(periods, periods[1:]):
                check(day(b["start"]) == day(a["end"]) + datetime.timedelta(days=1), f"{rng}: gap after {a['end']}")
            for p in periods:
                want_in = sum(t["amount"] for t in income if p["start"] <= t["date"] <= p["end"])
                want_out = sum(t["amount"] for t in expense if p["start"] <= t["date"] <= p["end"])
                check(p["income"] == want_in and p["expense"] == want_out, f"{rng}: sums of {p['label']}")
            if rng == "weekly":
                check(all(day(p["start"]).weekday() == 0 and day(p["end"]).weekday() == 6 for p in periods), "weeks")
            total_in, total_out = sum(t["amount"] for t in income), sum(t["amount"] for t in expense)
            check(c["income_share"] == round(total_in * 10000 / (total_in + total_out)), f"{rng}: income share")
            check(c["income_share"] + c["expense_share"] in (9999, 10000, 10001), f"{rng}: shares")
            # The averages are those of the bars: income and expense alone, no transfers or opening
            # balances.
            check(abs(c["average_income"] - total_in / len(periods)) <= 0.5, f"{rng}: average income")
            check(abs(c["average_expense"] - total_out / len(periods)) <= 0.5, f"{rng}: average expense")

        # --exclude-disabled, as dump and export take it: the totals charts count enabled
        # transactions only (the cash flow bars take every selected one, as the window's do).
        on_in = sum(t["amount"] for t in income if t["enabled"])
        check(on_in < sum(t["amount"] for t in income), "the example holds disabled income")
        g = json.loads(run("chart", "groups", book, "--exclude-disabled", "--format", "json").stdout)
        check(sum(i["income"] for i in g["items"]) == on_in, "--exclude-disabled group incomes")
        a = json.loads(run("chart", "accounts", book, "--kind", "income", "--exclude-disabled", "--format", "json").stdout)
        check(sum(i["value"] for i in a["items"]) == on_in, "--exclude-disabled account incomes")

        # Nothing but an opening balance: the window's message, and no picture.
        bare = os.path.join(tmp, "bare.qbk")
        check(run("example", bare, "--transactions", "1", "--books", "1").returncode == 0, "bare example")
        for chart, message in (("cashflow", "The selected transactions hold no income or expense to chart."),
                               ("accounts", "No to information to display")):
            png = os.path.join(tmp, "bare-" + chart + ".png")
            r = run("chart", chart, bare, "--png", png)
            check(r.returncode == 1 and message in r.stderr and not os.path.exists(png),
                  f"bare {chart}: exit {r.returncode} {r.stderr!r} {os.path.exists(png)}")

        # Narrowed to a quarter: only its transactions count.
        c = json.loads(run("chart", "cashflow", book, "--range", "monthly", "--from", "2022-01-01", "--to",
                           "2022-03-31", "--format", "json").stdout)
        check([p["label"] for p in c["periods"]] == ["Jan-22", "Feb-22", "Mar-22"], f"narrowed labels {c['periods']}")

        groups = json.loads(run("chart", "groups", book, "--format", "json").stdout)
        for item in groups["items"]:
            check(item["difference"] == item["income"] - item["expense"], f"group {item['label']}")
        check(sum(i["income"] for i in groups["items"]) == sum(t["amount"] for t in income), "group incomes")
        accounts = json.loads(run("chart", "accounts", book, "--kind", "expense", "--format", "json").stdout)
        check(accounts["kind"] == "expense" and sum(i["value"] for i in accounts["items"]) == sum(t["amount"] for t in expense),
              "expense accounts")
        first = accounts["items"][0]["colour"]
        check(first == "#ff00ff", f"first colour {first}")

        for chart in ("cashflow", "accounts", "summary", "groups", "books"):
            png = os.path.join(tmp, chart + ".png")
            r = run("chart", chart, book, "--png", png)
            check(r.returncode == 0, f"{chart} png: {r.stderr}")
            with open(png, "rb") as f:
                head = f.read(24)
            check(head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (1200, 800), f"{chart} png")
        svg = os.path.join(tmp, "c.svg")
        check(run("chart", "cashflow", book, "--svg", svg).returncode == 0 and "<svg" in open(svg).read(), "svg")

        for bad in (["chart", "pie", book, "--format", "json"], ["chart", "cashflow", book],
                    ["chart", "cashflow", book, "--range", "yearly", "--format", "json"],
                    ["chart", "cashflow", book, "--from", "2022-02-30", "--to", "2022-03-01", "--format", "json"],
                    ["chart", "cashflow", book, "--from", "2022-01-01", "--format", "json"],
                    ["chart", "groups", book, "--main", "100", "--format", "json"]):
            r = run(*bad)
            check(r.returncode == 2, f"{bad}: exit {r.returncode}")
        check(run("chart", "cashflow", os.path.join(tmp, "none.qbk"), "--format", "json").returncode == 1, "missing")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
