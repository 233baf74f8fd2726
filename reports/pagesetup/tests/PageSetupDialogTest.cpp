// "Print Setup & Margins" driven through its controls.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "NumberEdit.h"
#include "PageSetupDialog.h"
#include "ReportOutput.h"
#include "SpecPageSetup.h"

using S = TMarginSide;

namespace {
// Runs the component's dialog, acting on it once it is up; returns Execute's result.
bool RunWith(TSpecPageSetup& Setup, std::function<void(TPageSetupDialog&)> Act) {
  // The connection has to exist before Execute, because DialogShown is emitted from inside the
  // dialog's modal loop.
  QMetaObject::Connection C = QObject::connect(&Setup, &TSpecPageSetup::DialogShown, &Setup,
                                               [Act](QWidget* W) {
                                                 auto* D = static_cast<TPageSetupDialog*>(W);
                                                 D->activateWindow();
                                                 // If a check fails, the lambda returns early and Act
                                                 // never runs; the reject below then ends the modal
                                                 // loop.
                                                 QVERIFY(QTest::qWaitForWindowActive(D));
                                                 Act(*D);
                                                 if (D->isVisible()) D->reject();  // a failed check
                                               });
  bool Ok = Setup.Execute();
  // Disconnecting stops a later run on the same Setup from calling this Act again.
  QObject::disconnect(C);
  return Ok;
}

void Type(TNumberEdit* E, const char* Text) {
  E->setFocus();
  // Selecting all first makes the key clicks replace the box's text instead of adding to it.
  E->selectAll();
  QTest::keyClicks(E, Text);
}

// Finds the first entry whose text begins with Name, or -1 if none does.
int PaperIndex(QComboBox* Box, const QString& Name) { return Box->findText(Name, Qt::MatchStartsWith); }
}  // namespace

class PageSetupDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void MarginLimitsAndTyping() {
    TSpecPageSetup Setup(false, nullptr);
    Setup.PrinterName = PdfPrinterName();
    Setup.RightMargin = 10;
    Setup.LeftMargin = 20;
    bool Ok = RunWith(Setup, [](TPageSetupDialog& D) {
      QCOMPARE(D.MarginsGroup()->title(), QStringLiteral("Margins (millimeters)"));
      QCOMPARE(D.MarginEdit(S::Right)->text(), QStringLiteral("10.00 mm"));
      QCOMPARE(D.MarginEdit(S::Left)->MaxValue(), 120.0);  // 210 - 10 - 80
      // 297 - 15 - 80 = 202: the top margin is measured against the default 15 mm bottom margin.
      QCOMPARE(D.MarginEdit(S::Top)->MaxValue(), 297.0 - 15 - 80);
      Type(D.MarginEdit(S::Left), "130");
      // Moving the focus away is what clamps the typed 130 down to the maximum of 120.
      D.MarginEdit(S::Top)->setFocus();  // leaving
      QCOMPARE(D.MarginEdit(S::Left)->text(), QStringLiteral("120.00 mm"));
      QCOMPARE(D.Logic().Margin(S::Left), 120.0);
      // The opposite margin can no longer grow past the 80 mm rule.
      QCOMPARE(D.MarginEdit(S::Right)->MaxValue(), 10.0);
      // The right margin already sits at its maximum of 10, so this click leaves it there.
      D.IncreaseBtn(S::Right)->click();
      QCOMPARE(D.Logic().Margin(S::Right), 10.0);
      // Lowering the left margin to 119 raises the right maximum to 11, so the next click can
      // reach it.
      D.DecreaseBtn(S::Left)->click();
      D.IncreaseBtn(S::Right)->click();
      QCOMPARE(D.Logic().Margin(S::Left), 119.0);
      QCOMPARE(D.Logic().Margin(S::Right), 11.0);
      // Below the minimum: the arrow stops at 10.
      for (int I = 0; I < 10; ++I) D.DecreaseBtn(S::Bottom)->click();
      QCOMPARE(D.MarginEdit(S::Bottom)->Value(), 10.0);
      D.accept();
    });
    QVERIFY(Ok);
    QCOMPARE(Setup.LeftMargin, 119.0);
    QCOMPARE(Setup.RightMargin, 11.0);
    QCOMPARE(Setup.BottomMargin, 10.0);
    // No paper was set, so the default A4 reports 2100 x 2970 tenths.
    QCOMPARE(Setup.PaperWidth, 2100);
    QCOMPARE(Setup.PaperLength, 2970);
  }

  void PaperOrientationAndReset() {
    TSpecPageSetup Setup(false, nullptr);
    Setup.PrinterName = PdfPrinterName();
    Setup.LeftMargin = 20;
    Setup.RightMargin = 25;
    Setup.TopMargin = 30;
    Setup.BottomMargin = 35;
    bool Ok = RunWith(Setup, [](TPageSetupDialog& D) {
      D.LandscapeBtn()->click();
      // To landscape: left = old bottom, right = old top, top = old left, bottom = old right.
      QCOMPARE(D.MarginEdit(S::Left)->Value(), 35.0);
      QCOMPARE(D.MarginEdit(S::Right)->Value(), 30.0);
      QCOMPARE(D.MarginEdit(S::Top)->Value(), 20.0);
      QCOMPARE(D.MarginEdit(S::Bottom)->Value(), 25.0);
      // After the turn the right margin is 30, so the left maximum is 297 - 30 - 80 = 187.
      QCOMPARE(D.MarginEdit(S::Left)->MaxValue(), 297.0 - 30 - 80);  // across the paper's length
      const QRect Page = D.Picture()->PageRect();
      // In landscape the long side spans the 120 pixels and the short side becomes 84.8, which
      // rounds to 85.
      QCOMPARE(Page.width(), 120);
      QCOMPARE(Page.height(), 85);  // 210 / 297 * 120, rounded
      QVERIFY(D.Picture()->MarginRect().left() > Page.left());
      D.ResetBtn()->click();
      for (S Side : {S::Left, S::Right, S::Top, S::Bottom}) QCOMPARE(D.MarginEdit(Side)->Value(), 15.0);
      // The 40 is thrown away: choosing a paper resets every margin to 15.
      D.MarginEdit(S::Top)->SetValue(40);
      D.PaperBox()->setCurrentIndex(PaperIndex(D.PaperBox(), "Letter"));
      for (S Side : {S::Left, S::Right, S::Top, S::Bottom}) QCOMPARE(D.Logic().Margin(Side), 15.0);
      // Letter is 215.9 mm wide.
      QCOMPARE(D.Logic().PaperWidth(), 2159);
      D.accept();
    });
    QVERIFY(Ok);
    QCOMPARE(Setup.PaperOrientation, TPaperOrientation::Landscape);
    QVERIFY(Setup.Paper.isEquivalentTo(QPageSize(QPageSize::Letter)));
    QCOMPARE(Setup.PrinterName, PdfPrinterName());

    // Cancel keeps the margins and orientation but the paper chosen last.
    Setup.LeftMargin = 22;
    // The paper comes in from the first run, because Setup.Paper was written on OK.
    Ok = RunWith(Setup, [](TPageSetupDialog& D) {
      QCOMPARE(D.PaperBox()->currentText(), QPageSize(QPageSize::Letter).name());
      QVERIFY(D.LandscapeBtn()->isChecked());
      D.PortraitBtn()->click();
      D.PaperBox()->setCurrentIndex(PaperIndex(D.PaperBox(), "A5"));
      D.reject();
    });
    QVERIFY(!Ok);
    QCOMPARE(Setup.LeftMargin, 22.0);
    QCOMPARE(Setup.PaperOrientation, TPaperOrientation::Landscape);
    QVERIFY(Setup.Paper.isEquivalentTo(QPageSize(QPageSize::A5)));
  }

  void InchesShowAndTakeMillimetresByTheFactor() {
    TSpecPageSetup Setup(true, nullptr);
    Setup.PrinterName = PdfPrinterName();
    bool Ok = RunWith(Setup, [](TPageSetupDialog& D) {
      QCOMPARE(D.MarginsGroup()->title(), QStringLiteral("Margins (inches)"));
      // 15 mm x 0.0394 = 0.591, shown as 0.59.
      QCOMPARE(D.MarginEdit(S::Left)->text(), QStringLiteral("0.59\""));
      D.IncreaseBtn(S::Left)->click();  // 0.1 inch
      // 0.591 + 0.1 = 0.691, shown as 0.69.
      QCOMPARE(D.MarginEdit(S::Left)->text(), QStringLiteral("0.69\""));
      Type(D.MarginEdit(S::Top), "1.97");
      D.accept();
    });
    QVERIFY(Ok);
    // The stored millimetres are the inch value converted back by the factor, not 15 + 2.54.
    QCOMPARE(Setup.LeftMargin, (15 * 0.0394 + 0.1) / 0.0394);
    // 1.97 / 0.0394 = 50 mm.
    QCOMPARE(Setup.TopMargin, 1.97 / 0.0394);
  }
};

QTEST_MAIN(PageSetupDialogTest)
#include "PageSetupDialogTest.moc"
