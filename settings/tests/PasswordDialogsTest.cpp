// The two password dialogs, driven as a user drives them (offscreen), and the options manager's
// adapters over real widgets.
#include "FontCheck.h"
#include "Grid3.h"
#include "NewPasswordDlg.h"
#include "OptionsAdapters.h"
#include "PasswordDlg.h"
#include "PasswordRules.h"
#include "TestSupport.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QtTest>

namespace {

// Saves a screenshot only when QB_SCREENSHOT_DIR is set; otherwise it does nothing.
void Shot(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("QB_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w.grab().save(QString::fromLocal8Bit(dir) + "/" + name);
}

// Clears the box first so each call replaces the text. keyClicks sends real key events, so the
// box's own limits apply, such as the eight-character cut seen in
// newPasswordAcceptedAndCutToEight.
void Type(QLineEdit* box, const QString& text) {
  box->clear();
  QTest::keyClicks(box, text);
}

}  // namespace

class PasswordDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // The placement keeps the normal bounds while the window is maximized, and reports a minimized
  // window as Minimized.
  void windowPlacementKeepsNormalBoundsWhileMaximized() {
    QWidget window;
    TWidgetPlacement placement(&window);
    placement.SetNormalBounds({40, 50, 500, 300});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(placement.ShowState(), TWindowShowState::Normal);
    QCOMPARE(placement.NormalBounds().Width, 500);
    QCOMPARE(placement.NormalBounds().Height, 300);
    // Maximizing may take effect only later, so QTRY_VERIFY keeps polling until it holds or times
    // out.
    placement.ShowMaximized();
    QTRY_VERIFY(window.isMaximized());
    QCOMPARE(placement.ShowState(), TWindowShowState::Maximized);
    QCOMPARE(placement.NormalBounds().Width, 500);
    window.showMinimized();
    QCOMPARE(placement.ShowState(), TWindowShowState::Minimized);
  }

  // The font is found exactly when the machine has Arial or a family with its metrics, which the
  // font configuration then puts in Arial's place; which fonts are installed is the host's business.
  void arialFoundWhenItOrAStandInIsInstalled() {
    const QStringList families = QFontDatabase::families();
    bool installed = false;
    // The expected answer comes from the families installed on this host, so the check holds with
    // or without Arial.
    for (const char* family : {"Arial", "Liberation Sans", "Arimo"}) installed |= families.contains(QLatin1String(family), Qt::CaseInsensitive);
    QCOMPARE(ArialFontAvailable(), installed);
  }

  void gridAppearanceRoundTrip() {
    TGrid3 grid;
    TGrid3Appearance look(&grid);
    const TGridSettings wanted{0x00336699u, "DejaVu Sans", 11, fsBold | fsUnderline};
    // Setting the appearance changes the grid's line colour and font, and reading it back must
    // give the same settings.
    look.SetAppearance(wanted);
    QCOMPARE(grid.GridColor(), TColor(0x00336699u));
    QCOMPARE(grid.font().pointSize(), 11);
    QVERIFY(grid.font().bold() && grid.font().underline() && !grid.font().italic());
    QVERIFY(look.Appearance() == wanted);
  }

  void passwordDialogLooksAsDesigned() {
    TPasswordDlg dlg("Secret");
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Fixed size of 258 by 235 and frameless, as designed.
    QCOMPARE(dlg.size(), QSize(258, 235));
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dlg.windowTitle(), QString("Password"));
    QCOMPARE(dlg.OKBtn->text(), QString("OK"));
    QCOMPARE(dlg.CancelBtn->text(), QString("Cancel"));
    bool labelFound = false;
    for (QLabel* l : dlg.findChildren<QLabel*>()) labelFound |= l->text() == "Enter password:";
    QVERIFY(labelFound);
    QCOMPARE(dlg.PasswordEdit->echoMode(), QLineEdit::Password);
    QCOMPARE(dlg.focusWidget(), dlg.PasswordEdit);
    QTest::keyClicks(dlg.PasswordEdit, "Secr");
    Shot(dlg, "password.png");
  }

  void passwordDialogAcceptsOnlyTheExactPassword() {
    TRecordingMessenger messages;
    TPasswordDlg dlg("Secret", nullptr, &messages);
    dlg.show();
    for (const char* wrong : {"secret", "SECRET", "Secre", ""}) {
      Type(dlg.PasswordEdit, wrong);
      // Focus moves to OK first, as a real click would move it. After each refusal the dialog
      // keeps itself open and returns focus to the password box.
      dlg.OKBtn->setFocus();  // where a click puts it
      QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
      QVERIFY2(dlg.isVisible(), wrong);
      QCOMPARE(dlg.focusWidget(), dlg.PasswordEdit);
    }
    // Four refusals, each a warning reading "Password incorrect": the match is exact and
    // case-sensitive, and an empty entry is refused too.
    QCOMPARE(int(messages.Messages.size()), 4);
    for (auto& [kind, text] : messages.Messages) {
      QCOMPARE(int(kind), int(TMsgKind::Warning));
      QCOMPARE(QString::fromStdString(text), QString("Password incorrect"));
    }
    Type(dlg.PasswordEdit, "Secret");
    // Return in the edit box triggers the default OK button, and the correct password closes the
    // dialog without a message.
    QTest::keyClick(dlg.PasswordEdit, Qt::Key_Return);  // OK is the default button
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(int(messages.Messages.size()), 4);
  }

  // As the program opens them, without a messenger of their own: the refusal shows in a message
  // box over the dialog, which stays open.
  void refusalsWithoutAMessengerAreShown() {
    QStringList seen;
    QTimer watch;
    // Without a messenger, a refusal opens a modal message box, and the click waits until that box
    // closes. A timer firing every 5 ms records the box's text and accepts it, so the test can go
    // on.
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        seen << box->text();
        box->accept();
      }
    });
    watch.start(5);
    TPasswordDlg ask("Secret");
    ask.show();
    Type(ask.PasswordEdit, "secret");
    QTest::mouseClick(ask.OKBtn, Qt::LeftButton);
    QCOMPARE(seen, QStringList{"Password incorrect"});
    QVERIFY(ask.isVisible());
    TNewPasswordDlg change;
    change.show();
    Type(change.NewPasswordEdit, "abc");
    Type(change.ConfirmPasswordEdit, "abd");
    QTest::mouseClick(change.OKBtn, Qt::LeftButton);
    QCOMPARE(seen, (QStringList{"Password incorrect", "New Password and Confirm Password don't match"}));
    QVERIFY(change.isVisible());
  }

  void passwordDialogCancelRefuses() {
    TRecordingMessenger messages;
    TPasswordDlg dlg("Secret", nullptr, &messages);
    dlg.show();
    Type(dlg.PasswordEdit, "Secret");
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(messages.Messages.empty());
  }

  // The match is checked first: "a b" against "ab" is reported as a mismatch, not as a space. Only
  // a matching pair goes on to the empty and space checks.
  void newPasswordChecksInOrder_data() {
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::newRow("differ") << "abc" << "abd" << "New Password and Confirm Password don't match";
    QTest::newRow("differ before spaces") << "a b" << "ab" << "New Password and Confirm Password don't match";
    QTest::newRow("letter case") << "Secret" << "secret" << "New Password and Confirm Password don't match";
    QTest::newRow("empty") << "" << "" << "Password not valid";
    QTest::newRow("space") << "a b" << "a b" << "Password can't contain spaces";
  }

  void newPasswordChecksInOrder() {
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    TRecordingMessenger messages;
    TNewPasswordDlg dlg(nullptr, &messages);
    dlg.show();
    Type(dlg.NewPasswordEdit, newText);
    dlg.ConfirmPasswordEdit->setFocus();  // the user tabs on and types the confirmation
    Type(dlg.ConfirmPasswordEdit, confirm);
    QCOMPARE(dlg.focusWidget(), dlg.ConfirmPasswordEdit);
    dlg.OKBtn->setFocus();
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(int(messages.Messages.size()), 1);
    QCOMPARE(int(messages.Messages[0].first), int(TMsgKind::Warning));
    QCOMPARE(QString::fromStdString(messages.Messages[0].second), message);
    // After a refusal the confirmation is cleared, the new password is kept, and focus goes back
    // to the new-password box.
    QVERIFY(dlg.ConfirmPasswordEdit->text().isEmpty());
    QCOMPARE(dlg.NewPasswordEdit->text(), newText);
    QCOMPARE(dlg.focusWidget(), dlg.NewPasswordEdit);
  }

  void newPasswordAcceptedAndCutToEight() {
    TRecordingMessenger messages;
    TNewPasswordDlg dlg(nullptr, &messages);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QString("New Password"));
    QCOMPARE(dlg.OKBtn->text(), QString("&OK"));
    QCOMPARE(dlg.CancelBtn->text(), QString("&Cancel"));
    QCOMPARE(dlg.focusWidget(), dlg.NewPasswordEdit);
    QTest::keyClicks(dlg.NewPasswordEdit, "abcdefghij");
    QTest::keyClicks(dlg.ConfirmPasswordEdit, "abcdefghij");
    // The box stops after eight characters, so Password() returns "abcdefgh".
    QCOMPARE(dlg.NewPasswordEdit->text(), QString("abcdefgh"));  // the box takes what the file keeps
    Shot(dlg, "new-password.png");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(messages.Messages.empty());
    QCOMPARE(QString::fromStdString(dlg.Password()), QString("abcdefgh"));
    // And the password dialog opens with exactly that.
    TPasswordDlg ask(dlg.Password(), nullptr, &messages);
    ask.show();
    // Ten characters are typed, yet the dialog accepts them against the eight-character password.
    QTest::keyClicks(ask.PasswordEdit, "abcdefghij");
    QTest::mouseClick(ask.OKBtn, Qt::LeftButton);
    QCOMPARE(ask.result(), int(QDialog::Accepted));
  }

  void newPasswordCancel() {
    TRecordingMessenger messages;
    TNewPasswordDlg dlg(nullptr, &messages);
    dlg.show();
    // The text "x y" contains a space, but Cancel closes the dialog without checking it, so no
    // message appears.
    QTest::keyClicks(dlg.NewPasswordEdit, "x y");
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(messages.Messages.empty());
  }
};

QTEST_MAIN(PasswordDialogsTest)
#include "PasswordDialogsTest.moc"
