// The dialogs' own behaviour: the palette selector reached from the column editor on a palette
// display, the tab gate, the 16-colour refusal and the hidden default-save button.
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "ColorPicker256.h"
#include "ModalScript.h"
#include "ColourPalette.h"
#include "ColumnProps.h"
#include "DefaultColumnSets.h"
#include "Options.h"
#include "OptionsManager.h"
#include "ScriptedPrompts.h"
#include "SettingsStore.h"

// The three test slots share one temporary directory, the five column sets loaded with built-in
// defaults, and one options manager that initTestCase starts over those sets, so a slot that
// changes a set must restore it for the slots after it.
class OptionsDialogsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  TColumns cols_[5];
  // The column editor gets pointers to the same sets the options manager holds, so what it applies
  // lands in cols_.
  TColumnSetRefs refs_{};
  std::unique_ptr<TOptionsManager> options_;
  TScriptedPrompts prompts_;

  // Only the options manager, the prompts and the given password gate are filled in; File, the
  // worksheet callbacks and UnsavedSettings stay empty.
  TOptionsContext Context(std::function<bool(int)> gate) {
    TOptionsContext c;
    c.Options = options_.get();
    c.Prompts = &prompts_;
    c.CheckPassword = std::move(gate);
    return c;
  }

 private slots:
  void initTestCase() {
    // The settings store is moved into the temporary directory before StartUp, so the manager
    // reads and writes its settings only there.
    SetSettingsStoreFile((dir_.path() + "/settings.conf").toStdString());
    for (int i = 0; i < 5; ++i) {
      LoadDefaultColumns(i, cols_[i]);
      refs_[std::size_t(i)] = &cols_[i];
    }
    TOptionsEnvironment env;
    env.InstDir = (dir_.path() + "/inst").toStdString();
    env.UserDataDir = (dir_.path() + "/user").toStdString();
    env.ScreenWidth = [] { return 1024; };
    env.RegisterFileType = [] {};
    env.FontAvailable = [] { return true; };
    env.Messenger = &prompts_;
    options_ = std::make_unique<TOptionsManager>(env);
    for (int i = 0; i < 5; ++i) options_->Columns[std::size_t(i)] = &cols_[i];
    options_->StartUp();
  }
  void cleanupTestCase() { SetSettingsStoreFile({}); }

  // On a palette display the colour buttons open the "Colour Selector"; its arrow keys move the
  // choice, Enter takes it, Escape leaves the column as it was.
  void paletteColumnEditorUsesTheColourSelector() {
    // The fourth argument opens the editor on tab 1, as checked on the next line, where column 0
    // is "Acct. No.".
    TColumnProps props(refs_, cmPalette256, 1, QFont(), nullptr);
    props.show();
    QCOMPARE(props.TabControl1->currentIndex(), 1);
    const int start = props.Logic.Edit.ColorIndex;  // 50 for "Acct. No."
    QCOMPARE(start, 50);
    int previews = 0;
    TModalScript script;
    QString title;
    int shownIndex = -1;
    QColor preview;
    // Scripts are matched in order: the first serves the column-colour button, the second the
    // font-colour button.
    script.Window("TColourSelector", [&](QWidget* w) {
      auto* sel = static_cast<TColourSelector*>(w);
      title = sel->windowTitle();
      shownIndex = sel->Picker->Index();
      auto own = sel->Picker->OnColorChange;  // the selector's preview
      sel->Picker->OnColorChange = [&, own](int i, TColor c) {
        own(i, c);
        ++previews;
      };
      QTest::keyClick(sel->Picker, Qt::Key_Right);
      QTest::keyClick(sel->Picker, Qt::Key_Down);
      preview = sel->Preview->palette().color(QPalette::Window);
      QTest::keyClick(sel->Picker, Qt::Key_Return);
    });
    script.Window("TColourSelector", [](QWidget* w) {
      auto* sel = static_cast<TColourSelector*>(w);
      // Escape drops the Left move, so the font index keeps its stored 51.
      QTest::keyClick(sel->Picker, Qt::Key_Left);
      QTest::keyClick(sel->Picker, Qt::Key_Escape);
    });
    props.ColumnColourBtn->click();
    QCOMPARE(title, QStringLiteral("Colour Selector"));
    QCOMPARE(shownIndex, start);
    QCOMPARE(preview, ToQColorForTest(start + 17));
    QCOMPARE(previews, 2);
    QCOMPARE(int(props.Logic.Edit.ColorIndex), start + 17);
    QVERIFY(props.ApplyBtn->isEnabled());

    props.FontColourBtn->click();
    QCOMPARE(int(props.Logic.Edit.FontColIndex), 51);
    QVERIFY(script.Done());
    QVERIFY(script.Unexpected.isEmpty());
    props.OKBtn->click();
    QCOMPARE(int(cols_[1].Items(0).ColorIndex), start + 17);
    QCOMPARE(cols_[1].Items(0).Color, PaletteIndexColour(start + 17));
    // Set 1 is reloaded because cols_ is shared with the later slots.
    LoadDefaultColumns(1, cols_[1]);
  }

  // A click on a guarded tab asks the gate while a password is pending; a refusal stays put.
  void guardedTabsAskAndRefusalKeepsThePage() {
    int asked = 0;
    bool answer = false;
    TOptions o(Context([&](int op) {
                 ++asked;
                 // Only op 6, the password page's gate, follows the scripted answer; every other
                 // op passes.
                 return op == 6 ? answer : true;
               }),
               opGeneral);
    o.show();
    QCOMPARE(o.PageControl1->currentIndex(), int(opGeneral));
    // PendingPassword is empty, so the gate is not asked.
    o.PageControl1->setCurrentIndex(opPassword);  // no password: no question
    QCOMPARE(asked, 0);
    QCOMPARE(o.PageControl1->currentIndex(), int(opPassword));
    o.Logic.PendingPassword = "pw";
    o.PageControl1->setCurrentIndex(opFile);
    o.PageControl1->setCurrentIndex(opPassword);
    QCOMPARE(asked, 1);
    // The refused switch leaves the page where it was, on File.
    QCOMPARE(o.PageControl1->currentIndex(), int(opFile));
    answer = true;
    o.PageControl1->setCurrentIndex(opPassword);
    QCOMPARE(o.PageControl1->currentIndex(), int(opPassword));
    // The arrow keys on the tab row go through the same rule.
    answer = false;
    o.PageControl1->setCurrentIndex(opWorksheet);  // worksheet gate (op 3) passes
    QCOMPARE(o.PageControl1->currentIndex(), int(opWorksheet));
    QTest::keyClick(o.PageControl1->tabBar(), Qt::Key_Right);
    QCOMPARE(o.PageControl1->currentIndex(), int(opWorksheet));
    // Four questions: the refusal at 360, the yes at 364, the worksheet gate at 368, and the Right
    // arrow's move to the Password tab, refused.
    QCOMPARE(asked, 4);
  }

  void sixteenColoursRefuseEditColumnsAndCtrlEqualsShowsTheDefaultSave() {
    prompts_.ClearShown();
    TOptions o(Context([](int) { return true; }), opWorksheet);
    o.Mode = cm16Colour;
    bool opened = false;
    // opened turns true only if the editor is called; on a 16-colour display it must stay false.
    o.EditColumns = [&](QFont) { return opened = true; };
    o.show();
    o.EditColumnsBtn->click();
    QVERIFY(!opened);
    QVERIFY(prompts_.Saw(MsgEditColumnsLowColour));

    QVERIFY(!o.SDOBtn->isVisible());
    // The hidden default-save button shows only while Ctrl+= is held and hides again on release.
    QTest::keyPress(&o, Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(o.SDOBtn->isVisible());
    QTest::keyRelease(&o, Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(!o.SDOBtn->isVisible());
  }

 private:
  // The palette entry keeps red in its low byte, green in the next and blue in the third, as the
  // shifts read it.
  static QColor ToQColorForTest(int index) {
    const TColor c = PaletteColour(index);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  }
};

QTEST_MAIN(OptionsDialogsTest)
#include "OptionsDialogsTest.moc"
