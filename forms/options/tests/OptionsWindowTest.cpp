// The Options dialog and the column editor opened from the real main window on a real book file.
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "AppSettings.h"
#include "BookSession.h"
#include "ColumnProps.h"
#include "ExportRunner.h"
#include "ExportText.h"
#include "FileManager.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "MoneyFormat.h"
#include "NewPasswordDlg.h"
#include "Options.h"
#include "OptionsManager.h"
#include "ScriptedPrompts.h"
#include "TestBook.h"
#include "TestSupport.h"
#include "TestWindow.h"
#include "TransList.h"

namespace {
QString TotalOf(TMain& w, int view, int link) {
  const TColumns& c = w.GridInfo(view).ColInfo;
  for (int i = 0; i < c.Count(); ++i)
    if (c.Items(i).LinkIndex == link) return QString::fromStdString(c.Items(i).TotalText);
  return QStringLiteral("<no column>");
}
QString M(Currency c) { return QString::fromStdString(FormatMoney(c)); }

QAction* OptionsItem(TMain& w, int page) {
  for (QAction* a : w.OptionsPopup->actions())
    if (a->data().toInt() == page) return a;
  return nullptr;
}

// Runs the options item of a page with the steps given, and waits for them all.
#define RUN_OPTIONS(w, page, script)                                                         \
  do {                                                                                       \
    QAction* item_ = OptionsItem(w, page);                                                   \
    QVERIFY(item_);                                                                          \
    item_->trigger();                                                                        \
    QTRY_VERIFY((script).Done());                                                            \
    QVERIFY2((script).Unexpected.isEmpty(), qPrintable((script).Unexpected.join(" | ")));    \
  } while (0)
}  // namespace

class OptionsWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString book_;
  TScriptedPrompts prompts_;

  std::unique_ptr<TMain> OpenWindow() {
    return ShowTestWindow(&prompts_);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    UseOwnSettings(dir_.path());
    book_ = dir_.filePath(QStringLiteral("Shop Book.qbk"));
    prompts_.DefaultAnswer = mbNo;
  }

  void init() {
    QFile::remove(book_);
    QVERIFY(WriteTestBook(book_.toStdString()));
    WriteAppInt(QStringLiteral("IncludeDisabledInCalc"), 0);
    WriteAppInt(QStringLiteral("BalanceEndDay"), 0);
    WriteAppInt(QStringLiteral("Gradients"), 0);
    UseOpenBalInSel = false;
    DateRangeActive = false;
    prompts_.ClearShown();
    prompts_.PasswordAnswers.clear();
  }

  // Include-disabled adds the disabled 89.99 expense to the totals; opening balances in selections
  // bring the two opening balances back into a date-range view.
  void generalOptionsChangeTheTotals() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    const Currency expense = w->Lists().Trans.ExpenseTotal;
    QCOMPARE(TotalOf(*w, 0, 10), M(expense));
    {
      TModalScript script;
      script.Window("TOptions", [](QWidget* d) {
        auto* o = static_cast<TOptions*>(d);
        QCOMPARE(o->PageControl1->currentIndex(), int(opGeneral));
        QVERIFY(!o->GeneralBoxes[5]->isChecked());
        o->GeneralBoxes[5]->setChecked(true);
        o->OKBtn->click();
      });
      RUN_OPTIONS(*w, 3, script);
    }
    QVERIFY(IncludeDisabledInCalc);
    QCOMPARE(TotalOf(*w, 0, 10), M(expense + CurrencyFromDouble(89.99)));

    // A date range over the whole book leaves the opening balances out until the option says.
    DateRangeActive = true;
    RecalcAll(w->Lists());
    w->RefreshView();
    QCOMPARE(TotalOf(*w, 0, 0), QStringLiteral("10"));
    const QString balanceWithout = TotalOf(*w, 0, 11);
    {
      TModalScript script;
      script.Window("TOptions", [](QWidget* d) {
        auto* o = static_cast<TOptions*>(d);
        o->GeneralBoxes[0]->setChecked(true);
        o->OKBtn->click();
      });
      RUN_OPTIONS(*w, 3, script);
    }
    QVERIFY(UseOpenBalInSel);
    QCOMPARE(TotalOf(*w, 0, 0), QStringLiteral("12"));
    QVERIFY(TotalOf(*w, 0, 11) != balanceWithout);
    DateRangeActive = false;
  }

  // A password made in the real "New Password" dialog, a protection and a comment reach the file;
  // the protection then makes the gate ask, and the password page asks before it opens.
  void passwordProtectionAndCommentReachTheFile() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    QVERIFY(w->CheckPassword(2));  // nothing protected yet
    {
      TModalScript script;
      // A window opened from a step runs after the step: the click is queued.
      script.Window("TOptions", [](QWidget* d) {
        auto* o = static_cast<TOptions*>(d);
        QCOMPARE(o->PageControl1->currentIndex(), int(opPassword));
        QVERIFY(!o->ProtectGroup->isEnabled());
        QCOMPARE(o->ChangePasswordBtn->text(), QStringLiteral("Create a new Password"));
        QMetaObject::invokeMethod(o->ChangePasswordBtn, "click", Qt::QueuedConnection);
      });
      script.Window("TNewPasswordDlg", [](QWidget* d) {
        auto* n = static_cast<TNewPasswordDlg*>(d);
        n->NewPasswordEdit->setText(QStringLiteral("ab12"));
        n->ConfirmPasswordEdit->setText(QStringLiteral("ab12"));
        n->OKBtn->click();
      });
      script.Window("TOptions", [](QWidget* d) {
        auto* o = static_cast<TOptions*>(d);
        QCOMPARE(o->ChangePasswordBtn->text(), QStringLiteral("Change Password"));
        QVERIFY(o->ProtectGroup->isEnabled());
        QVERIFY(o->ClearPasswordBtn->isEnabled());
        o->ProtectBoxes[prEditing]->setChecked(true);
        QVERIFY(!o->ClearPasswordBtn->isEnabled());
        o->PageControl1->setCurrentIndex(opFile);
        o->CommentMemo->setPlainText(QStringLiteral("Corner shop, 2026"));
        o->OKBtn->click();
      });
      RUN_OPTIONS(*w, 1, script);
    }
    prompts_.PasswordAnswers = {false};
    QVERIFY(!w->CheckPassword(2));  // editing is protected now
    QVERIFY(prompts_.Saw("ab12"));  // the gate asked for the stored password
    QVERIFY(w->CheckPassword(1));   // adding is not

    // The password page asks first; a refusal shows no dialog.
    prompts_.ClearShown();
    prompts_.PasswordAnswers = {false};
    {
      TModalScript none;
      OptionsItem(*w, 1)->trigger();
      QVERIFY(none.Unexpected.isEmpty());
    }
    QCOMPARE(int(prompts_.Shown.size()), 1);
    QCOMPARE(QString::fromStdString(prompts_.Shown[0].What), QStringLiteral("password"));

    w->CloseCommand();
    TBookLists lists;
    TFileManager fm(lists, prompts_);
    QVERIFY(fm.Open(book_.toStdString(), true));
    QCOMPARE(QString::fromStdString(fm.Settings.Password), QStringLiteral("ab12"));
    QVERIFY(fm.Settings.ProtectEditing);
    QVERIFY(!fm.Settings.ProtectDeleting);
    QCOMPARE(QString::fromStdString(fm.ReadComment()), QStringLiteral("Corner shop, 2026"));
    fm.Close(true, false);
  }

  // A column hidden and a column coloured in the editor: the worksheet draws them so, and the HTML
  // export writes them so.
  void columnPropertiesReachTheGridAndTheHtmlExport() {
    auto w = OpenWindow();
    QVERIFY(w->OpenBookFile(book_));
    w->Grid()->SetGradients(false);
    TGrid3* g = w->Grid();
    const int visibleBefore = w->GridInfo(0).ColInfo.VisibleCount();
    const TColor green = RGBColour(10, 200, 30);
    const auto html = [&] {
      TQBInfo info;
      TBookLists& l = w->Lists();
      info.Trans = &l.Trans;
      info.MainActs = &l.MainActs;
      info.SubActs = &l.SubActs;
      info.Groups = &l.Groups;
      info.Cats = &l.Cats;
      info.TransGrid = &w->GridInfo(0);
      info.MainActGrid = &w->GridInfo(1);
      info.SubActGrid = &w->GridInfo(2);
      info.GroupGrid = &w->GridInfo(3);
      info.CatGrid = &w->GridInfo(4);
      const QString path = dir_.filePath(QStringLiteral("export.htm"));
      const TExportResult r = WriteExport(ekHtml, info, esTransactions, path.toStdString());
      QFile f(path);
      return r.Written && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString before = html();
    QVERIFY(before.contains(QStringLiteral(">Reference<")));
    QVERIFY(!before.contains(QString::fromStdString(ColourText(green))));

    {
      TModalScript script;
      script.Window("TOptions", [](QWidget* d) {
        auto* o = static_cast<TOptions*>(d);
        QVERIFY(o->UserRadio->isChecked());  // the first start fitted the User set to the book
        QVERIFY(!o->SaveUserBtn->isEnabled());
        QMetaObject::invokeMethod(o->EditColumnsBtn, "click", Qt::QueuedConnection);
      });
      script.Window("TColumnProps", [green](QWidget* d) {
        auto* p = static_cast<TColumnProps*>(d);
        QCOMPARE(p->TabControl1->currentIndex(), 0);
        p->ColumnList->setCurrentRow(2);
        QCOMPARE(p->ColumnList->currentItem()->text(), QStringLiteral("Reference"));
        p->VisibleBox->setChecked(false);
        QVERIFY(!p->WidthEdit->isEnabled());
        p->ColumnList->setCurrentRow(1);  // "Date"
        p->ChooseColour = [green](TColor& c) {
          c = green;
          return true;
        };
        p->ColumnColourBtn->click();
        QVERIFY(p->ApplyBtn->isEnabled());
        p->OKBtn->click();
      });
      script.Window("TOptions", [](QWidget* d) {
        auto* o = static_cast<TOptions*>(d);
        QVERIFY(!o->DefaultRadio->isChecked() && !o->UserRadio->isChecked());  // saved in neither set now
        QVERIFY(o->SaveUserBtn->isEnabled());
        o->OKBtn->click();
      });
      RUN_OPTIONS(*w, 0, script);
    }
    QVERIFY(w->ColumnsChanged);
    QCOMPARE(w->GridInfo(0).ColInfo.VisibleCount(), visibleBefore - 1);
    for (int i = 0; i < w->GridInfo(0).ColInfo.VisibleCount(); ++i)
      QVERIFY(w->GridInfo(0).ColInfo.VisibleItem(i).Title != "Reference");

    // The grid: "Date" is the second visible column, drawn in the new colour.
    QTRY_VERIFY(g->RowCount() > 0);
    const QImage shot = g->grab().toImage();
    // An income or expense row (opening balances and transfers have colours of their own).
    int row = 0;
    for (;; ++row) {
      QVERIFY(row < g->VisibleRows());
      QStringList texts(12);
      TColor colour = 0;
      int kind = -1;
      bool enabled = true;
      w->RowTexts(row, texts, colour, kind, enabled);
      if (kind == TGrid3::rkNormal && enabled) break;
    }
    const QRect cell = g->CellRect(row, 1);
    QCOMPARE(w->GridInfo(0).ColInfo.VisibleItem(1).Title, std::string("Date"));
    QCOMPARE(QColor(shot.pixel(cell.left() + 3, cell.top() + 3)), QColor(10, 200, 30));

    const QString after = html();
    QVERIFY(!after.contains(QStringLiteral(">Reference<")));
    QVERIFY(after.contains(QString::fromStdString(ColourText(green))));
  }
};

QTEST_MAIN(OptionsWindowTest)
#include "OptionsWindowTest.moc"
