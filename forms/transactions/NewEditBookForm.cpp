/*
 * Builds the New Book and Edit Book dialog and reads its values back. The constructor fills the
 * name, colour, balance and date from the details passed in. OK runs the unreadable-input check
 * and the optional Check before accepting, and Details collects the trimmed name, the colour, the
 * balance and the whole day. ShowBookDialog wires Check in, runs the dialog modally and copies
 * Details out on OK.
 */
#include "NewEditBookForm.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "CentreOnWorkArea.h"
#include "DateBox.h"
#include "FormColours.h"
#include "InputCheck.h"
#include "NumPad.h"
#include "NumberBox.h"
#include "TransactLogic.h"

TNewEditBookForm::TNewEditBookForm(bool New, const TBookDetails& D, int BookCount,
                                   std::function<bool(QWidget*, TColor&)> ChooseColour, QWidget* Parent)
    : QDialog(Parent), FChooseColour(std::move(ChooseColour)) {
  setWindowTitle(New ? "New Book" : "Edit Book");
  auto* Top = new QVBoxLayout(this);

  // "&&" shows one ampersand; a single one would underline the space before "Colour".
  auto* NameBox = new QGroupBox("Book Name && Colour", this);
  auto* NameLay = new QHBoxLayout(NameBox);
  NameEdit = new QLineEdit(NameBox);
  NameEdit->setMaxLength(100);
  NameEdit->setMinimumWidth(220);
  ColorBtn = new QToolButton(NameBox);
  ColorBtn->setToolTip("Change the colour of the Book");
  ColorBtn->setFixedSize(40, 24);
  NameLay->addWidget(NameEdit, 1);
  NameLay->addWidget(ColorBtn);
  Top->addWidget(NameBox);

  auto* BalBox = new QGroupBox("Opening Balance", this);
  auto* BalLay = new QHBoxLayout(BalBox);
  BalanceBox = new TNumberBox(BalBox, bsCurrency);
  BalanceBox->SetAllowNegative(true);
  BalanceBox->SetMaxTextLength(12);
  BalLay->addWidget(BalanceBox);
  Top->addWidget(BalBox);

  auto* DateBox = new QGroupBox("Starting Date", this);
  auto* DateLay = new QHBoxLayout(DateBox);
  DateEdit = new TDateBox(DateBox);
  DateLay->addWidget(DateEdit);
  Top->addWidget(DateBox);

  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  OKBtn = new QPushButton("&OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel", this);
  CancelBtn->setAutoDefault(false);
  Buttons->addWidget(OKBtn);
  Buttons->addWidget(CancelBtn);
  Top->addLayout(Buttons);

  connect(NameEdit, &QLineEdit::textChanged, this,
          [this](const QString& T) { OKBtn->setEnabled(!T.trimmed().isEmpty()); });
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (RefuseUnreadable(this)) return;
    TBookDetails D = Details();
    // Check sees the details exactly as Details returns them. A refusal puts the name back in
    // focus, fully selected, for retyping.
    if (Check && !Check(D)) {
      NameEdit->setFocus();
      NameEdit->selectAll();
      return;
    }
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ColorBtn, &QToolButton::clicked, this, [this] {
    // The colour changes only when a chooser confirms; an invalid QColor from Qt's dialog means it
    // was cancelled.
    TColor C = FColour;
    bool Ok = false;
    if (FChooseColour) {
      Ok = FChooseColour(this, C);
    } else {
      QColor Q = QColorDialog::getColor(ColourOf(C), this);
      Ok = Q.isValid();
      if (Ok) C = TColorOf(Q);
    }
    if (Ok) SetColour(C);
  });
  connect(BalanceBox, &TEditBtn::BtnClick, this, [this] { ShowNumPad(BalanceBox, TPopupPlace::Below); });

  while (BookCount >= 10) BookCount -= 10;
  // BookCount has been brought below 10 for the default colour, so 23 becomes 3; an edited book
  // keeps its own colour.
  SetColour(New ? DefaultBookColour(BookCount) : D.Colour);
  NameEdit->setText(QString::fromStdString(D.Name));
  // setText emits no textChanged when an empty box gets an empty name, so the OK state is set here
  // as well.
  OKBtn->setEnabled(!NameEdit->text().trimmed().isEmpty());
  BalanceBox->SetValue(D.Balance);
  DateEdit->setDate(QDateOf(D.Date));
}

void TNewEditBookForm::SetColour(TColor Colour) {
  FColour = Colour;
  QPixmap Swatch(32, 16);
  Swatch.fill(ColourOf(Colour));
  QPainter P(&Swatch);
  P.setPen(Qt::black);
  // The 1-pixel frame covers the outer edge of the 32 by 16 pixmap.
  P.drawRect(0, 0, 31, 15);
  ColorBtn->setIcon(Swatch);
  ColorBtn->setIconSize(Swatch.size());
}

TBookDetails TNewEditBookForm::Details() {
  TBookDetails D;
  D.Name = NameEdit->text().trimmed().toStdString();
  D.Colour = FColour;
  D.Balance = BalanceBox->Value();
  // Flooring drops the time of day, so 3.75 becomes 3.0.
  D.Date = std::floor(DateTimeOf(DateEdit->date()));
  return D;
}

void TNewEditBookForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnWorkArea(this);
  // Focus goes to the name each time the dialog appears.
  NameEdit->setFocus();
}

bool ShowBookDialog(QWidget* Parent, bool New, TBookDetails& Details, int BookCount,
                    std::function<bool(QWidget*, TColor&)> ChooseColour, std::function<bool(TBookDetails&)> Check) {
  TNewEditBookForm F(New, Details, BookCount, std::move(ChooseColour), Parent);
  // Check must be set before exec, since OK reads it.
  F.Check = std::move(Check);
  if (F.exec() != QDialog::Accepted) return false;
  // The details are read again from the form after OK; on Cancel, Details is left as passed in.
  Details = F.Details();
  return true;
}
