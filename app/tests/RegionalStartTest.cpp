// The regional settings put in force at start-up reach every place that shows money or dates:
// the worksheets and their totals, the date pickers, a form's amount box and the export library,
// which keeps its own copy of the formats. The settings are not the built-in ones (comma decimal,
// symbol after the amount, day first, other month names), and every expected text is written out
// by hand, so a place that still formats with the defaults shows up.
#include "DateBox.h"
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "EntryPoints.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "MoneyFormat.h"
#include "NumberBox.h"
#include "RegionalStart.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "TransactForm.h"

namespace {
TRegionalSettings Continental() {
  TRegionalSettings S;
  S.CurrencySymbol = "\u20AC";
  S.PositiveCurrencyFormat = 3;  // 1.234,50 €
  S.NegativeCurrencyFormat = 8;  // -1.234,50 €
  S.DecimalSeparator = ",";
  S.ThousandSeparator = ".";
  S.ShortDateFormat = "dd.MM.yyyy";
  S.ShortMonthNames = {"Jan", "Feb", "M\u00E4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  return S;
}

QString TotalOf(TMain& w, int view, int link) {
  const TColumns& c = w.GridInfo(view).ColInfo;
  for (int i = 0; i < c.Count(); ++i)
    if (c.Items(i).LinkIndex == link) return QString::fromStdString(c.Items(i).TotalText);
  return QStringLiteral("<no column>");
}

QStringList Row(TMain& w, int row) {
  QStringList t(12);
  TColor colour = 0;
  int kind = 0;
  bool enabled = true;
  w.RowTexts(row, t, colour, kind, enabled);
  return t;
}

int RowOfTrans(TMain& w, int no) {
  for (int r = 0; r < w.ViewCount(0); ++r)
    if (Row(w, r)[0] == QString::number(no)) return r;
  return -1;
}
}  // namespace

class RegionalStartTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;
  std::unique_ptr<TMain> w_;

  static void Run(TModalScript& script, const std::function<void()>& command) {
    command();
    QTRY_VERIFY_WITH_TIMEOUT(script.Done(), 5000);
    QVERIFY2(script.Unexpected.isEmpty(), qPrintable(script.Unexpected.join(QStringLiteral(" | "))));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    QVERIFY(WriteTestBook(book_.toStdString()));
    // As main() does, before the main window exists.
    UseRegionalSettings(Continental());
    w_ = ShowTestWindow(&prompts_);
    QVERIFY(w_->OpenBookFile(book_));
  }
  void cleanupTestCase() {
    w_.reset();
    UseRegionalSettings(TRegionalSettings{});
  }

  void init() { w_->SelectView(0); }

  void worksheetCellsAndTotals() {
    TMain& w = *w_;
    // Transaction 5: 42.80 on 5 March 2026, the balance then 1500 + 200 + 820.50 - 650 + 310.25 - 42.80.
    const QStringList five = Row(w, RowOfTrans(w, 5));
    QCOMPARE(five[1], QStringLiteral("05.03.2026"));
    QCOMPARE(five[10], QStringLiteral("42,80 \u20AC"));
    QCOMPARE(five[11], QStringLiteral("2.137,95 \u20AC"));
    w.SelectView(1);
    QCOMPARE(TotalOf(w, 1, 2), QStringLiteral("2.455,75 \u20AC"));
  }

  void datePickersShowDayFirst() {
    auto* lo = w_->findChild<TDateBox*>(QStringLiteral("LoDateBtn"));
    QVERIFY(lo);
    QCOMPARE(lo->text(), lo->date().toString(QStringLiteral("dd.MM.yyyy")));
  }

  // Zero in the pop-up menus of the worksheets, in the regional money format.
  void zeroInThePopupMenus() {
    w_->SelectView(1);
    QCOMPARE(w_->PreparePopup(-1)->actions()[2]->text(), QStringLiteral("&Show Main Accounts that total 0,00 \u20AC"));
    w_->SelectView(3);
    QCOMPARE(w_->PreparePopup(-1)->actions()[1]->text(), QStringLiteral("&Show Groups that total 0,00 \u20AC"));
  }

  // The transaction form on transaction 5: its date picker and amount box, shown and being edited.
  void transactionFormAmountAndDate() {
    QString shown, editing, date;
    TModalScript script;
    script.Window("TTransact", [&](QWidget* d) {
      auto* f = static_cast<TTransact*>(d);
      shown = f->NbrBoxAmount->text();
      date = f->DateEditBtn->text();
      QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
      QApplication::sendEvent(f->NbrBoxAmount, &in);
      editing = f->NbrBoxAmount->text();
      QMetaObject::invokeMethod(f->CancelBtn, "click", Qt::QueuedConnection);
    });
    Run(script, [&] { ShowTransactForm(w_.get(), 1, RowOfTrans(*w_, 5)); });
    QCOMPARE(shown, QStringLiteral("42,80 \u20AC"));
    QCOMPARE(editing, QStringLiteral("42,8"));
    QCOMPARE(date, QStringLiteral("05.03.2026"));
  }

  // The library formats with its own copy of the core: it shows the settings only when the
  // program handed them over.
  void exportLibraryTextUsesTheSameSettings() {
    const QString out = dir_.filePath(QStringLiteral("Export.txt"));
    TModalScript script;
    script.File(out, 1);
    script.Window("TTextExDlg", [](QWidget* d) {
      QMetaObject::invokeMethod(d->findChild<QPushButton*>(QStringLiteral("OKBtn")), "click", Qt::QueuedConnection);
    });
    script.Message();
    Run(script, [&] { SaveAsExport(w_.get(), false); });
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("5,\"Cash Tin\",0,05-M\u00E4r-2026,\"\",300,\"Office Supplies\"")), qPrintable(text.left(600)));
    QVERIFY2(text.contains(QStringLiteral("\"Expense\",\"$42,80\",")), qPrintable(text.left(600)));
  }
};

QTEST_MAIN(RegionalStartTest)
#include "RegionalStartTest.moc"
