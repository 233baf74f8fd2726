// The multi-line box against the clipboard a user may have: empty (no owner, no formats), an image
// only, or text longer than the box takes. Pasted with the keys, the middle button and a drop, into
// the program's box and into the read-only viewers that stay stock widgets. Run offscreen and, by
// a second ctest entry, on a real X server where the empty clipboard and the selection are real.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

#include "MemoBox.h"

namespace {

bool X11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// What an X server gives when nobody owns the selection: data without a single format. Offscreen
// a QMimeData without formats stands in for it.
void EmptyClipboard(QClipboard::Mode Mode) {
  QClipboard* C = QGuiApplication::clipboard();
  if (X11()) C->clear(Mode);
  else C->setMimeData(new QMimeData, Mode);
  QVERIFY(!C->mimeData(Mode) || C->mimeData(Mode)->formats().isEmpty());
}

void SetClipboard(QMimeData* Data, QClipboard::Mode Mode) {
  QGuiApplication::clipboard()->setMimeData(Data, Mode);
}

QMimeData* ImageOnly() {
  auto* D = new QMimeData;
  QImage Img(8, 8, QImage::Format_RGB32);
  Img.fill(Qt::red);
  D->setImageData(Img);
  return D;
}

QMimeData* Text(const QString& T) {
  auto* D = new QMimeData;
  D->setText(T);
  return D;
}

// Every way a user pastes: the two key chords, the middle button, and dropping the data.
void PasteEveryWay(QPlainTextEdit* Edit, const QMimeData* Dropped) {
  Edit->setFocus();
  QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(Edit->viewport(), Qt::MiddleButton, {}, QPoint(20, 10));
  const QPoint At(20, 10);
  QDragEnterEvent Enter(At, Qt::CopyAction, Dropped, Qt::LeftButton, {});
  QApplication::sendEvent(Edit->viewport(), &Enter);
  QDropEvent Drop(At, Qt::CopyAction, Dropped, Qt::LeftButton, {});
  QApplication::sendEvent(Edit->viewport(), &Drop);
}

void PasteEveryWay(QTextEdit* Edit, const QMimeData* Dropped) {
  Edit->setFocus();
  QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(Edit, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(Edit->viewport(), Qt::MiddleButton, {}, QPoint(20, 10));
  QDropEvent Drop(QPoint(20, 10), Qt::CopyAction, Dropped, Qt::LeftButton, {});
  QApplication::sendEvent(Edit->viewport(), &Drop);
}

// The boxes of one window: the program's box as each field limits it, and the read-only viewers.
struct Boxes {
  QDialog Window;
  TMemoBox Details{&Window, MemoChars::Details};
  TMemoBox Info{&Window, MemoChars::NoLimit};
  QPlainTextEdit Viewer{&Window};
  QTextBrowser Browser{&Window};
  Boxes() {
    Details.setGeometry(10, 10, 200, 60);
    Info.setGeometry(10, 80, 200, 60);
    Viewer.setGeometry(10, 150, 200, 60);
    Viewer.setReadOnly(true);
    Browser.setGeometry(10, 220, 200, 60);
    for (QPlainTextEdit* E : {static_cast<QPlainTextEdit*>(&Details), static_cast<QPlainTextEdit*>(&Info), &Viewer})
      E->setPlainText(QStringLiteral("Paid in cash"));
    Browser.setPlainText(QStringLiteral("Paid in cash"));
    Window.resize(220, 290);
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
  }
  void PasteIntoEach(const QMimeData* Dropped) {
    for (QPlainTextEdit* E : {static_cast<QPlainTextEdit*>(&Details), static_cast<QPlainTextEdit*>(&Info), &Viewer})
      PasteEveryWay(E, Dropped);
    PasteEveryWay(&Browser, Dropped);
  }
  void VerifyUnchanged() {
    QCOMPARE(Details.toPlainText(), QStringLiteral("Paid in cash"));
    QCOMPARE(Info.toPlainText(), QStringLiteral("Paid in cash"));
    QCOMPARE(Viewer.toPlainText(), QStringLiteral("Paid in cash"));
    QCOMPARE(Browser.toPlainText(), QStringLiteral("Paid in cash"));
  }
};

}  // namespace

class MemoBoxTest : public QObject {
  Q_OBJECT
 private slots:
  void EmptyClipboardPastesNothing() {
    Boxes B;
    EmptyClipboard(QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection()) EmptyClipboard(QClipboard::Selection);
    QMimeData NoFormats;
    B.PasteIntoEach(&NoFormats);
    B.VerifyUnchanged();
  }

  void ImageOnlyClipboardPastesNothing() {
    Boxes B;
    SetClipboard(ImageOnly(), QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection()) SetClipboard(ImageOnly(), QClipboard::Selection);
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasText());
    QScopedPointer<QMimeData> Dropped(ImageOnly());
    B.PasteIntoEach(Dropped.data());
    B.VerifyUnchanged();
  }

  // Rich text arrives as its plain text; data with only markup and no text is left out.
  void RichTextArrivesPlain() {
    Boxes B;
    B.Details.clear();
    auto* Both = new QMimeData;
    Both->setHtml(QStringLiteral("<b>Rent</b> May"));
    Both->setText(QStringLiteral("Rent May"));
    SetClipboard(Both, QClipboard::Clipboard);
    B.Details.setFocus();
    QTest::keyClick(&B.Details, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(B.Details.toPlainText(), QStringLiteral("Rent May"));
    QVERIFY(!B.Details.document()->toHtml().contains(QStringLiteral("font-weight:700")));
    auto* HtmlOnly = new QMimeData;
    HtmlOnly->setHtml(QStringLiteral("<i>x</i>"));
    SetClipboard(HtmlOnly, QClipboard::Clipboard);
    QTest::keyClick(&B.Details, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(B.Details.toPlainText(), QStringLiteral("Rent May"));
  }

  // The middle button pastes the selection on a real X server (offscreen has none).
  void MiddleButtonPastesTheSelection() {
    if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("no selection clipboard on this platform");
    Boxes B;
    B.Details.clear();
    SetClipboard(Text(QStringLiteral("Café")), QClipboard::Selection);
    QTest::mouseClick(B.Details.viewport(), Qt::MiddleButton, {}, QPoint(20, 10));
    QCOMPARE(B.Details.toPlainText(), QStringLiteral("Café"));
  }

  void PastedTextKeptWithinTheLimit() {
    QDialog Window;
    TMemoBox Box(&Window, 10);
    Box.setGeometry(5, 5, 200, 60);
    QSignalSpy Accepted(&Window, &QDialog::accepted);
    Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window));
    Box.setFocus();
    QTest::keyClicks(&Box, "abc");
    // Line breaks from other systems count as one character each; a NUL is dropped.
    SetClipboard(Text(QStringLiteral("Z\u00fcr\r\nich") + QChar(0) + QStringLiteral(" 12345")), QClipboard::Clipboard);
    QTest::keyClick(&Box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Box.toPlainText(), QStringLiteral("abcZ\u00fcr\nich"));
    QCOMPARE(TMemoBox::CharCount(Box.toPlainText()), 10);
    // Full: pasting, typing and Enter change nothing, and Enter does not close the dialog.
    QTest::keyClick(&Box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(&Box, "xy");
    QTest::keyClick(&Box, Qt::Key_Return);
    QCOMPARE(Box.toPlainText(), QStringLiteral("abcZ\u00fcr\nich"));
    QCOMPARE(Accepted.count(), 0);
    // A selection makes room: pasted over the whole text, the first ten characters stay.
    Box.selectAll();
    SetClipboard(Text(QStringLiteral("\U0001F600\U0001F600 twelve chars")), QClipboard::Clipboard);
    QTest::keyClick(&Box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(Box.toPlainText(), QStringLiteral("\U0001F600\U0001F600 twelve "));
    // Backspace frees one character, which typing may fill again.
    QTest::keyClick(&Box, Qt::Key_Backspace);
    QTest::sendKeyEvent(QTest::Click, &Box, Qt::Key_Eacute, QStringLiteral("\u00e9"), Qt::NoModifier);
    QTest::keyClicks(&Box, "x");
    QCOMPARE(Box.toPlainText(), QStringLiteral("\U0001F600\U0001F600 twelve\u00e9"));
    // A text set by the program is not cut.
    Box.setPlainText(QString(12, QLatin1Char('k')));
    QCOMPARE(Box.toPlainText().size(), 12);
  }

  void CharactersCountedAsTheBookFileCountsThem() {
    QCOMPARE(TMemoBox::CharCount(QStringLiteral("a\U0001F600\u00e9\n")), 4);
    QCOMPARE(TMemoBox::LeftChars(QStringLiteral("\U0001F600\U0001F600"), 1), QStringLiteral("\U0001F600"));
    QCOMPARE(TMemoBox::LeftChars(QStringLiteral("abc"), 0), QString());
    QCOMPARE(TMemoBox::PlainPaste(QStringLiteral("a\rb\r\nc\td\x01")), QStringLiteral("a\nb\nc\td"));
  }
};

QTEST_MAIN(MemoBoxTest)
#include "MemoBoxTest.moc"
