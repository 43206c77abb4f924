#!/usr/bin/env python3
"""Reads back what `brindlet export` writes with readers of its own: the CSV through Python's csv
module, the QIF through Finance::QIF (read_qif.pl), and compares every field with the ledger.
Also checks the command's answers to bad arguments and unreadable working files.

Usage: read_back_test.py BRINDLET FIXTURE_SQL READ_QIF_PL
"""
import csv
import datetime
import io
import json
import os
import sqlite3
import stat
import subprocess
import sys
import tempfile
import unittest

BRINDLET, FIXTURE, READ_QIF = sys.argv[1:4]
JANUARY = ("2026-01-01", "2026-01-31")
FIRST, LAST = 1767225600, 1769903999  # both ends of January 2026 in UTC
LOCALES = {  # the locale's short date and time as ICU writes them
    "en_US.UTF-8": ("%m/%d/%y", "%m/%d/%y, %I:%M\u202f%p"),
    "de_DE.UTF-8": ("%d.%m.%y", "%d.%m.%y, %H:%M"),
}


class ExportReadBack(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.env = dict(os.environ, HOME=self.root, XDG_DATA_HOME=os.path.join(self.root, "data"),
                        XDG_CONFIG_HOME=os.path.join(self.root, "config"), TZ="UTC",
                        LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8", QT_QPA_PLATFORM="offscreen")
        self.ledger = os.path.join(self.root, "data", "Brindlet", "BrindletDB.sql")
        os.makedirs(os.path.dirname(self.ledger))
        with sqlite3.connect(self.ledger) as db, open(FIXTURE, encoding="utf-8") as script:
            db.executescript(script.read())

    def tearDown(self):
        self.folder.cleanup()

    def export(self, *arguments, locale="en_US.UTF-8"):
        env = dict(self.env, LANG=locale, LC_ALL=locale)
        return subprocess.run([BRINDLET, "export", *arguments], env=env, capture_output=True, timeout=60)

    def stored(self, all_accounts):
        with sqlite3.connect(self.ledger) as db:
            sql = ("SELECT COALESCE(a.Name, ''), t.category, t.subcategory, t.amount, t.income, t.date, t.checknum, "
                   "t.payee, t.memo FROM tblTransactions t LEFT JOIN tblAccounts a ON a.ID = t.AccountID "
                   "WHERE t.date >= ? AND t.date <= ?" + ("" if all_accounts else " AND t.AccountID = 1") +
                   " ORDER BY t.date")
            return db.execute(sql, (FIRST, LAST)).fetchall()

    def assertSameMinute(self, text, pattern, stored_date):
        shown = datetime.datetime.strptime(text, pattern).replace(tzinfo=datetime.timezone.utc)
        self.assertEqual(shown.timestamp(), stored_date - stored_date % 60, text)

    def check_csv(self, data, all_accounts, locale):
        rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
        self.assertEqual(len(rows[0]), 4, "the range line keeps its four fields")
        self.assertEqual(rows[0][1], "-")
        self.assertSameMinute(rows[0][0], LOCALES[locale][1], FIRST)
        self.assertEqual(rows[1], ["Account", "Category", "Subcategory", "Amount", "0=Spend/1=Earn", "Create Date",
                                   "Check #", "Payee/From", "Memo"])
        stored = self.stored(all_accounts)
        self.assertEqual(len(rows) - 2, len(stored))
        for row, (account, category, subcategory, amount, income, date, checknum, payee, memo) in zip(rows[2:],
                                                                                                        stored):
            self.assertEqual(row[:5], [account, category, subcategory, amount, income])
            self.assertSameMinute(row[5], LOCALES[locale][1], date)
            self.assertEqual(row[6:], [checknum, payee, memo])

    def test_csv_of_the_current_account_to_a_file(self):
        output = os.path.join(self.root, "january.csv")
        answer = self.export("--data", "transactions", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1],
                             "--output", output)
        self.assertEqual(answer.returncode, 0, answer.stderr)
        self.assertEqual(answer.stdout, b"")
        self.assertEqual(stat.S_IMODE(os.stat(output).st_mode), 0o600)
        with open(output, "rb") as file:
            self.check_csv(file.read(), all_accounts=False, locale="en_US.UTF-8")

    def test_csv_of_all_accounts_to_standard_output_in_german(self):
        answer = self.export("--data=transactions", "--format=csv", "--from", "2026-01-01T00:00", "--to",
                             "2026-01-31T23:59", "--all-accounts", locale="de_DE.UTF-8")
        self.assertEqual(answer.returncode, 0, answer.stderr)
        self.check_csv(answer.stdout, all_accounts=True, locale="de_DE.UTF-8")

    def test_qif_through_finance_qif(self):
        for locale in LOCALES:
            output = os.path.join(self.root, "january.qif")
            answer = self.export("--data", "transactions", "--format", "qif", "--from", JANUARY[0], "--to",
                                 JANUARY[1], "--all-accounts", "--output", output, locale=locale)
            self.assertEqual(answer.returncode, 0, answer.stderr)
            with open(output, "rb") as file:
                self.assertTrue(file.read().startswith(b"!Type:Bank\r\n"))
            read = subprocess.run(["perl", READ_QIF, output], capture_output=True, check=True, timeout=60)
            records = json.loads(read.stdout.decode("utf-8"))
            stored = self.stored(all_accounts=True)
            self.assertEqual(len(records), len(stored))
            for record, (_, category, subcategory, amount, income, date, checknum, payee, memo) in zip(records,
                                                                                                          stored):
                self.assertEqual(record["header"], "Type:Bank")
                self.assertSameMinute(record["date"], LOCALES[locale][0], date - date % 86400)
                value = float(amount.replace(",", "."))
                self.assertEqual(float(record["transaction"].replace(",", ".")), value if income == "1" else -value)
                self.assertEqual(record["category"], category + (":" + subcategory if subcategory else ""))
                self.assertEqual(record["payee"], payee)
                self.assertEqual(record["memo"], memo)
                self.assertEqual(record["number"], checknum)

    def test_budget_totals(self):
        answer = self.export("--data", "budget", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1])
        self.assertEqual(answer.returncode, 0, answer.stderr)
        rows = list(csv.reader(io.StringIO(answer.stdout.decode("utf-8"), newline="")))
        self.assertEqual(rows[1], ["Category", "Budget Amount", "Spent Amount", "Remainder"])
        with sqlite3.connect(self.ledger) as db:
            categories = db.execute("SELECT ID, category, COALESCE(budget, '0') FROM tblCategories "
                                    "WHERE income = '0' ORDER BY category").fetchall()
            self.assertEqual([row[:2] for row in rows[2:]], [[name, budget] for _, name, budget in categories])
            for row, (_, name, budget) in zip(rows[2:], categories):
                spent = [float(a.replace(",", ".")) for (a,) in db.execute(
                    "SELECT amount FROM tblTransactions WHERE category = ? AND income = '0' AND AccountID = 1 "
                    "AND date >= ? AND date <= ?", (name, FIRST, LAST))]
                if not spent:
                    self.assertEqual(row[2:], ["", ""])
                else:
                    self.assertAlmostEqual(float(row[2]), sum(spent))
                    self.assertAlmostEqual(float(row[3]), float(budget.replace(",", ".")) - sum(spent))

    def test_help(self):
        answer = self.export("--help")
        self.assertEqual(answer.returncode, 0)
        self.assertIn(b"Usage: brindlet export", answer.stdout)

    def test_bad_arguments_get_one_line_and_status_2(self):
        cases = [
            [],
            ["--data", "everything", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1]],
            ["--data", "budget", "--format", "qif", "--from", JANUARY[0], "--to", JANUARY[1]],
            ["--data", "transactions", "--format", "csv", "--from", "31.01.2026", "--to", JANUARY[1]],
            ["--data", "transactions", "--format", "csv", "--from", "2026-02-30", "--to", JANUARY[1]],
            ["--data", "transactions", "--format", "csv", "--from", JANUARY[0], "--to", "2026-01-31T25:00"],
            ["--data", "transactions", "--format", "csv", "--from", JANUARY[0]],
            ["--data", "transactions", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1], "--colour"],
            ["--data", "transactions", "--data", "budget", "--format", "csv", "--from", JANUARY[0], "--to",
             JANUARY[1]],
            ["--data", "transactions", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1], "--output"],
        ]
        for arguments in cases:
            answer = self.export(*arguments)
            self.assertEqual(answer.returncode, 2, arguments)
            self.assertEqual(answer.stdout, b"", arguments)
            self.assertEqual(answer.stderr.count(b"\n"), 1, answer.stderr)
            self.assertTrue(answer.stderr.startswith(b"brindlet export: "), answer.stderr)

    def test_an_unreadable_working_file_gets_one_line_and_status_1_and_stays_as_it_was(self):
        january = ["--data", "transactions", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1]]
        with open(self.ledger, "wb") as file:
            file.write(b"this is not a ledger, only text " * 100)
        answer = self.export(*january)
        self.assertEqual(answer.returncode, 1)
        self.assertEqual(answer.stderr.count(b"\n"), 1, answer.stderr)
        with open(self.ledger, "rb") as file:
            self.assertEqual(file.read(), b"this is not a ledger, only text " * 100)

        os.remove(self.ledger)
        answer = self.export(*january)
        self.assertEqual(answer.returncode, 1)
        self.assertIn(b"no working file", answer.stderr)
        self.assertFalse(os.path.exists(self.ledger), "the command makes no working file")

    def test_an_output_that_cannot_be_written_gets_status_1(self):
        answer = self.export("--data", "transactions", "--format", "csv", "--from", JANUARY[0], "--to", JANUARY[1],
                             "--output", os.path.join(self.root, "no folder", "x.csv"))
        self.assertEqual(answer.returncode, 1)
        self.assertEqual(answer.stderr.count(b"\n"), 1, answer.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
