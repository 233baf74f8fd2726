/*
 * Builds a frameless dialog of digit, point, backspace and clear keys. Clicks and matching
 * keyboard keys all go through Press into NumPadKey, which edits FDisplayText with "." as the
 * point. The label shows that text with the regional separator. ShowNumPad places a pad by a
 * TNumberBox, runs it modally, and on OK writes the text back as an amount or a whole number.
 */
#include "NumPad.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MoneyFormat.h"
#include "NumPadLogic.h"
#include "NumberBox.h"

namespace {
QString Separator() {
  const QString Sep = QString::fromStdString(Regional().DecimalSeparator);
  // An empty regional setting falls back to ".", so the point key always has a label.
  return Sep.isEmpty() ? QStringLiteral(".") : Sep;
}
}  // namespace

TNumPad::TNumPad(QWidget* Parent, bool CurrencyPad)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint), FCurrency(CurrencyPad) {
  setWindowTitle(QStringLiteral("Number Pad"));
  auto* Panel = new QFrame(this);
  Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel->setLineWidth(2);
  auto* Outer = new QVBoxLayout(this);
  Outer->setContentsMargins(0, 0, 0, 0);
  Outer->addWidget(Panel);

  FDisplay = new QLabel(Panel);
  FDisplay->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  FDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FDisplay->setMinimumHeight(26);
  FDisplay->setAutoFillBackground(true);
  FDisplay->setStyleSheet(QStringLiteral("background: white; color: black; font-weight: bold; padding-right: 4px;"));

  auto* Grid = new QGridLayout(Panel);
  Grid->setSpacing(3);
  Grid->setContentsMargins(6, 6, 6, 6);
  Grid->addWidget(FDisplay, 0, 0, 1, 4);
  // Rows 3 and 4 are shorter, leaving column 3 free for OK and Cancel.
  const char* Rows[4] = {"789C", "456<", "123", "0."};
  for (int R = 0; R < 4; ++R) {
    for (int C = 0; Rows[R][C]; ++C) {
      QChar Key = QChar::fromLatin1(Rows[R][C]);
      // The point key and the display show the regional decimal separator; the pad keeps ".".
      auto* Btn = new QPushButton(Key == u'.' ? Separator() : QString(Key), Panel);
      Btn->setFocusPolicy(Qt::NoFocus);
      Btn->setAutoDefault(false);
      Btn->setFixedSize(34, 30);
      // KeyButton looks buttons up by this key character rather than by the label, so '.' finds
      // the point key even under a comma separator.
      Btn->setProperty("PadKey", QString(Key));
      if (Key == u'C' || Key == u'<') Btn->setFixedSize(60, 30);
      if (Key == u'.') Btn->setEnabled(FCurrency);
      connect(Btn, &QPushButton::clicked, this, [this, Key] { Press(Key); });
      FKeys << Btn;
      // "0" is twice as wide as the other digits.
      if (Key == u'0') {
        Btn->setFixedSize(71, 30);
        Grid->addWidget(Btn, R + 1, 0, 1, 2);
      } else {
        // '.' is the second character of its row, so it is put in column 2, after the double-width
        // zero.
        Grid->addWidget(Btn, R + 1, Key == u'.' ? 2 : C);
      }
    }
  }
  FOk = new QPushButton(tr("OK"), Panel);
  auto* Cancel = new QPushButton(tr("Cancel"), Panel);
  for (QPushButton* Btn : {FOk, Cancel}) {
    Btn->setFocusPolicy(Qt::NoFocus);
    Btn->setFixedSize(60, 30);
  }
  FOk->setDefault(true);
  FOk->setProperty("HelpContext", 10);
  Cancel->setProperty("HelpContext", 20);
  Grid->addWidget(FOk, 3, 3);
  Grid->addWidget(Cancel, 4, 3);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
  setFixedSize(sizeHint());
}

QString TNumPad::ShownText() const { return QString(FDisplayText).replace(u'.', Separator()); }

QPushButton* TNumPad::KeyButton(QChar Key) const {
  for (QPushButton* Btn : FKeys)
    if (Btn->property("PadKey").toString() == QString(Key)) return Btn;
  return nullptr;
}

void TNumPad::Press(QChar Key) {
  // The label is refreshed only when NumPadKey reports a change.
  if (NumPadKey(FDisplayText, Key, FCurrency)) FDisplay->setText(ShownText());
}

// The keyboard works the pad too: digits, point, backspace, Delete to clear, Enter, Esc.
void TNumPad::keyPressEvent(QKeyEvent* Event) {
  QString Text = Event->text();
  if (Event->key() == Qt::Key_Backspace) Press(u'<');
  else if (Event->key() == Qt::Key_Delete) Press(u'C');
  else if (Text.size() == 1 && (Text[0].isDigit() || Text[0] == u'.' || Text[0] == u',')) Press(Text[0].isDigit() ? Text[0] : QChar(u'.'));
  else QDialog::keyPressEvent(Event);
}

bool ShowNumPad(TNumberBox* Box, TPopupPlace Place, int XOffset) {
  bool CurrencyPad = Box->BoxState() == bsCurrency;
  TNumPad Pad(Box->window(), CurrencyPad);
  Pad.move(PopupPosition(Box, Pad.size(), Place, XOffset));
  // Cancel, Esc or an empty display leave the box untouched.
  if (Pad.exec() != QDialog::Accepted || Pad.Display().isEmpty()) return false;
  if (CurrencyPad) Box->SetValue(NumPadAmount(Pad.Display()));
  else Box->SetIntValue(Pad.Display().toInt());
  return true;
}
