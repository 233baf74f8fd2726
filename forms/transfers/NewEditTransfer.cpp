/*
 * Builds the dialog that creates or edits one transfer between two books, with a strip that spells
 * the transfer out in words and book colours. The From list holds every book. Each change of From
 * refills the To list from ToBooksFor. Any change to the books, amount or date reruns Redescribe,
 * which enables OK only while both books are chosen and repaints the strip. Each list keeps a
 * vector (FFrom, FTo) whose order matches its rows, and the chosen book is read by row index from
 * it. OK runs the unreadable-input check, then CheckTransfer, and accepts only on tcOk;
 * ShowTransferDialog reads the details back after that.
 */
#include "NewEditTransfer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "CentreOnWorkArea.h"
#include "DateBox.h"
#include "InputCheck.h"
#include "FormColours.h"
#include "Keybd.h"
#include "MemoBox.h"
#include "MoneyFormat.h"
#include "NumPad.h"
#include "NumberBox.h"
#include "Prompts.h"

namespace {

// Item data role carrying the book pointer as void*, read back by BookOf for painting.
constexpr int BookRole = Qt::UserRole;

const TBookRec* BookOf(const QModelIndex& Index) {
  return static_cast<const TBookRec*>(Index.data(BookRole).value<void*>());
}

// A chosen book in white bold on its colour; the others in the list's own colours.
class TBookItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Unselected rows, and rows without a book, are painted with the selected state stripped, so the
  // list's own highlight never shows. Only a selected book row gets its colour fill and white bold
  // text, elided to the rect inset 3 pixels on each side.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const TBookRec* Book = BookOf(Index);
    if (!(Option.state & QStyle::State_Selected) || !Book) {
      QStyleOptionViewItem O = Option;
      O.state &= ~QStyle::State_Selected;
      QStyledItemDelegate::paint(P, O, Index);
      return;
    }
    P->save();
    P->fillRect(Option.rect, ColourOf(static_cast<TColor>(Book->Colour)));
    QFont F = Option.font;
    F.setBold(true);
    P->setFont(F);
    P->setPen(Qt::white);
    const QRect Text = Option.rect.adjusted(3, 0, -3, 0);
    P->drawText(Text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                QFontMetrics(F).elidedText(Index.data().toString(), Qt::ElideRight, Text.width()));
    P->restore();
  }
};

QListWidget* BookListBox(QWidget* Parent) {
  auto* Box = new QListWidget(Parent);
  Box->setSelectionMode(QAbstractItemView::SingleSelection);
  Box->setItemDelegate(new TBookItemDelegate(Box));
  Box->setMinimumWidth(170);
  return Box;
}

void FillBooks(QListWidget* Box, const std::vector<TBookRec*>& Books) {
  QSignalBlocker Block(Box);
  Box->clear();
  for (TBookRec* B : Books) {
    auto* Item = new QListWidgetItem(QString::fromStdString(B->Name), Box);
    Item->setData(BookRole, QVariant::fromValue(static_cast<void*>(B)));
  }
}

// The book comes from Books by row index, not from the item's data, so Books must be the vector
// the box was filled from. A current row that is not selected counts as none.
TBookRec* Chosen(const QListWidget* Box, const std::vector<TBookRec*>& Books) {
  const int Row = Box->currentRow();
  const QListWidgetItem* Item = Box->currentItem();
  return Item && Item->isSelected() && Row >= 0 && Row < static_cast<int>(Books.size()) ? Books[Row] : nullptr;
}

// A book absent from Books (or nullptr) clears both the current row and the selection, so Chosen
// then gives nullptr.
void Choose(QListWidget* Box, const std::vector<TBookRec*>& Books, const TBookRec* Book) {
  for (int I = 0; I < static_cast<int>(Books.size()); ++I)
    if (Books[I] == Book) {
      Box->setCurrentRow(I);
      return;
    }
  Box->setCurrentRow(-1);
  Box->clearSelection();
}

}  // namespace

// ---------------------------------------------------------------- the picture

TTransferPicture::TTransferPicture(QWidget* Parent) : QWidget(Parent) { setMinimumHeight(34); }

// The widget is hidden unless both books are set; the copy kept here is what paintEvent draws.
void TTransferPicture::SetDetails(const TTransferDetails& D) {
  FDetails = D;
  setVisible(D.From && D.To);
  update();
}

QSize TTransferPicture::sizeHint() const { return QSize(480, 34); }

// Pieces are laid left to right from x = 6, each exactly as wide as its text, and centred
// vertically. For example, a 34-pixel widget with a 15-pixel font gives H = 19 and Y = 7. Book
// names are padded with spaces so the colour shows a margin around them.
void TTransferPicture::paintEvent(QPaintEvent*) {
  if (!FDetails.From || !FDetails.To) return;
  QPainter P(this);
  P.fillRect(rect(), Qt::white);
  P.setPen(Qt::black);
  P.drawRect(rect().adjusted(0, 0, -1, -1));
  QFont F("Arial", 9);
  F.setBold(true);
  P.setFont(F);
  const QFontMetrics M(F);
  // (text, pen, background or none)
  struct TPiece {
    QString Text;
    QColor Pen;
    QColor Back;
  };
  const auto Colour = [](const TBookRec* B) { return ColourOf(static_cast<TColor>(B->Colour)); };
  const TPiece Pieces[] = {
      {"Transfer ", Qt::black, {}},
      {QString::fromStdString(FormatMoney(FDetails.Amount)), Qt::blue, {}},
      {" from ", Qt::black, {}},
      {" " + QString::fromStdString(FDetails.From->Name) + " ", Qt::white, Colour(FDetails.From)},
      {" to ", Qt::black, {}},
      {" " + QString::fromStdString(FDetails.To->Name) + " ", Qt::white, Colour(FDetails.To)},
      {" on " + QString::fromStdString(FormatDate(FDetails.Date)), Qt::black, {}},
  };
  int X = 6;
  const int H = M.height() + 4;
  const int Y = (height() - H) / 2;
  for (const TPiece& Piece : Pieces) {
    const int W = M.horizontalAdvance(Piece.Text);
    const QRect R(X, Y, W, H);
    if (Piece.Back.isValid()) P.fillRect(R, Piece.Back);
    P.setPen(Piece.Pen);
    P.drawText(R, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, Piece.Text);
    X += W;
  }
}

// ---------------------------------------------------------------- the dialog

TNewEditTransfer::TNewEditTransfer(TBookLists& Lists, TPrompts& Prompts, bool New, const TTransferDetails& D,
                                   QWidget* Parent)
    : QDialog(Parent), L(Lists), P(Prompts) {
  setWindowTitle(New ? "New Transfer" : "Edit Transfer");
  auto* Top = new QVBoxLayout(this);

  auto* Books = new QGridLayout;
  Books->addWidget(new QLabel("From", this), 0, 0);
  Books->addWidget(new QLabel("To", this), 0, 1);
  FromListBox = BookListBox(this);
  ToListBox = BookListBox(this);
  FromListBox->setFixedHeight(110);
  ToListBox->setFixedHeight(110);
  Books->addWidget(FromListBox, 1, 0);
  Books->addWidget(ToListBox, 1, 1);
  Top->addLayout(Books);

  DescImageBox = new TTransferPicture(this);
  Top->addWidget(DescImageBox);

  auto* Fields = new QGridLayout;
  Fields->addWidget(new QLabel("Amount", this), 0, 0);
  AmountBox = new TNumberBox(this, bsCurrency);
  AmountBox->SetMaxTextLength(12);
  AmountBox->setMaximumWidth(140);
  Fields->addWidget(AmountBox, 0, 1);
  Fields->addWidget(new QLabel("Date", this), 0, 2);
  DateEdit = new TDateBox(this);
  Fields->addWidget(DateEdit, 0, 3);
  Fields->addWidget(new QLabel("Reference", this), 1, 0);
  RefEdit = new TEditBtn(this);
  RefEdit->setMaxLength(20);
  Fields->addWidget(RefEdit, 1, 1, 1, 3);
  Fields->addWidget(new QLabel("Notes", this), 2, 0, Qt::AlignTop);
  MemoMemo = new TMemoBox(this, MemoChars::Details);
  MemoMemo->setTabChangesFocus(true);
  MemoMemo->setFixedHeight(60);
  Fields->addWidget(MemoMemo, 2, 1, 1, 3);
  Fields->setColumnStretch(3, 1);
  Top->addLayout(Fields);

  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch(1);
  OKBtn = new QPushButton("&OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("&Cancel", this);
  HelpBtn = new QPushButton("&Help", this);
  // Only OK is default, so Enter presses it; Cancel and Help are kept from taking Enter when they
  // have focus.
  for (QPushButton* B : {CancelBtn, HelpBtn}) B->setAutoDefault(false);
  Buttons->addWidget(OKBtn);
  Buttons->addWidget(CancelBtn);
  Buttons->addWidget(HelpBtn);
  Top->addLayout(Buttons);

  // Help contexts: F1 on a control opens its place in the guide.
  setProperty("HelpContext", 12000);
  for (const auto& [W, Context] : {std::pair<QWidget*, int>{FromListBox, 28010}, {ToListBox, 28020}, {AmountBox, 28060},
                                   {RefEdit, 28030}, {MemoMemo, 28040}, {DateEdit, 28050}, {DescImageBox, 28000},
                                   {OKBtn, 10}, {CancelBtn, 20}, {HelpBtn, 40}})
    W->setProperty("HelpContext", Context);
  // A new From refills To before redescribing, because the valid To books depend on From.
  connect(FromListBox, &QListWidget::itemSelectionChanged, this, [this] {
    FillTo();
    Redescribe();
  });
  connect(ToListBox, &QListWidget::itemSelectionChanged, this, [this] { Redescribe(); });
  connect(AmountBox, &TNumberBox::Change, this, [this] { Redescribe(); });
  connect(DateEdit, &TDateBox::dateChanged, this, [this] { Redescribe(); });
  connect(AmountBox, &TEditBtn::BtnClick, this, [this] { ShowNumPad(AmountBox, TPopupPlace::Above); });
  connect(RefEdit, &TEditBtn::BtnClick, this, [this] { ShowKeyboard(RefEdit, TPopupPlace::Above); });
  // Notes are capped at 255 characters, with the cursor put back at the end. The setPlainText call
  // fires textChanged again, but the length is then 255, so it stops there.
  connect(MemoMemo, &QPlainTextEdit::textChanged, this, [this] {
    if (MemoMemo->toPlainText().size() > 255) {
      MemoMemo->setPlainText(MemoMemo->toPlainText().left(255));
      MemoMemo->moveCursor(QTextCursor::End);
    }
  });
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(12000);
  });

  // Fields are filled before the lists. Any Redescribe these setters fire finds no book chosen and
  // just leaves OK disabled.
  DateEdit->setDate(QDateOf(D.Date));
  AmountBox->SetValue(D.Amount);
  RefEdit->setText(QString::fromStdString(D.Reference));
  MemoMemo->setPlainText(QString::fromStdString(D.Notes));
  FFrom = L.Books.MasterList();
  FillBooks(FromListBox, FFrom);
  {
    // From is chosen with signals blocked, so FillTo runs once, explicitly, on the next line.
    QSignalBlocker Block(FromListBox);
    Choose(FromListBox, FFrom, New ? (FFrom.empty() ? nullptr : FFrom.front()) : D.From);
  }
  FillTo();
  // A new transfer leaves To unchosen, so OK stays disabled until one is picked. An edit chooses
  // D.To only if it is in the freshly filled To list.
  if (!New) ChooseTo(D.To);
  Redescribe();
}

void TNewEditTransfer::FillTo() {
  FTo = ToBooksFor(L.Books, FromBook());
  FillBooks(ToListBox, FTo);
}

void TNewEditTransfer::ChooseFrom(const TBookRec* Book) { Choose(FromListBox, FFrom, Book); }
void TNewEditTransfer::ChooseTo(const TBookRec* Book) { Choose(ToListBox, FTo, Book); }
TBookRec* TNewEditTransfer::FromBook() const { return Chosen(FromListBox, FFrom); }
TBookRec* TNewEditTransfer::ToBook() const { return Chosen(ToListBox, FTo); }

void TNewEditTransfer::Redescribe() {
  const TTransferDetails D = Details();
  // Both books must be chosen for OK to be enabled.
  OKBtn->setEnabled(D.From && D.To);
  DescImageBox->SetDetails(D);
}

TTransferDetails TNewEditTransfer::Details() {
  TTransferDetails D;
  D.From = FromBook();
  D.To = ToBook();
  // The date is floored to a whole day; for example 45385.5 becomes 45385.
  D.Date = std::floor(DateTimeOf(DateEdit->date()));
  D.Amount = AmountBox->Value();
  // Reference and notes are cut to 20 and 255 characters again, matching the caps on their boxes.
  D.Reference = RefEdit->text().left(20).toStdString();
  D.Notes = MemoMemo->toPlainText().left(255).toStdString();
  return D;
}

void TNewEditTransfer::OKClick() {
  // Unreadable boxes are refused first with their own message, and nothing else is checked.
  if (RefuseUnreadable(this, P)) return;
  const TTransferDetails D = Details();
  // Repeats the OK-button rule for calls made directly rather than by the button.
  if (!D.From || !D.To) return;
  const TTransferCheckResult R = CheckTransfer(L, D);
  if (R.Check == tcOk) {
    accept();
    return;
  }
  // Any failed check is shown as information. tcDate also moves the date to the opening balance
  // date and focuses it; every other failure focuses the amount.
  P.ShowMessage(TMsgKind::Information, TransferCheckMessage(R));
  if (R.Check == tcDate) {
    DateEdit->setDate(QDateOf(R.OpenBalDate));
    DateEdit->setFocus();
  } else {
    AmountBox->setFocus();
  }
}

void TNewEditTransfer::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnWorkArea(this);
}

bool ShowTransferDialog(TBookLists& Lists, TPrompts& Prompts, bool New, TTransferDetails& Details, QWidget* Parent,
                        std::function<void(int)> ShowHelp) {
  TNewEditTransfer F(Lists, Prompts, New, Details, Parent);
  F.ShowHelp = std::move(ShowHelp);
  // Details is written only when the dialog is accepted; on cancel the caller's copy is left as it
  // was.
  if (F.exec() != QDialog::Accepted) return false;
  Details = F.Details();
  return true;
}
