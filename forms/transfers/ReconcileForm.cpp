/*
 * Builds the reconcile dialog: a table of transactions from TReconcileLogic with a tick per row,
 * balance labels, and a statement box whose difference from the cleared balance is shown. The
 * model holds no rows of its own; it reads the logic's rows each time a cell is painted. Every
 * tick change goes to the logic first; then the model is told which rows changed, and Recompute
 * refreshes the labels and the Reconcile button. Prepare must run before exec to fill the logic
 * and size the columns. ReconcileTicked writes the ticks through the logic, resets the model and
 * sets the changed flag that ShowReconcile returns.
 */
#include "ReconcileForm.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "BookRows.h"
#include "CentreOnWorkArea.h"
#include "MoneyFormat.h"
#include "NumPad.h"
#include "NumberBox.h"
#include "SideButtons.h"

// Index of the book column, which exists only while the model shows books.
constexpr int BookColumn = 6;

// Date and reference centred, the amount right-aligned.
static int ColumnAlignment(int Column) {
  // For example, column 5 gives AlignRight|AlignVCenter, and columns 0, 3, 4 and 6 give
  // AlignLeft|AlignVCenter.
  return int((Column == 1 || Column == 2 ? Qt::AlignHCenter : Column == 5 ? Qt::AlignRight : Qt::AlignLeft) |
             Qt::AlignVCenter);
}

// The rows of the logic as a table; texts are made only for the rows painted, so a list of a
// hundred thousand rows opens at once.
// The rows of several books tell their book in a last column, "Book".
class TReconcileModel : public QAbstractTableModel {
 public:
  TReconcileModel(const TReconcileLogic& Logic, QObject* Parent) : QAbstractTableModel(Parent), FLogic(Logic) {}
  // A flat table: only the invisible root has rows.
  int rowCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : FLogic.RowCount(); }
  // Seven columns when several books are shown, otherwise six, so BookColumn exists only in the
  // first case.
  int columnCount(const QModelIndex& = {}) const override { return FShowBook ? 7 : 6; }
  QVariant data(const QModelIndex& Index, int Role) const override {
    // A row index at or past RowCount yields nothing rather than reading past the logic's rows.
    if (!Index.isValid() || Index.row() >= FLogic.RowCount()) return {};
    const TReconcileRow& R = FLogic.Rows()[Index.row()];
    if (Role == Qt::CheckStateRole && Index.column() == 0) return R.Ticked ? Qt::Checked : Qt::Unchecked;
    if (Role == Qt::TextAlignmentRole) return ColumnAlignment(Index.column());
    // The book pointer is exposed only in column 6, so the delegate draws a swatch in that cell
    // alone.
    if (Role == BookRole && Index.column() == BookColumn)
      return QVariant::fromValue(static_cast<void*>(R.Rec->Book));
    if (Role != Qt::DisplayRole) return {};
    switch (Index.column()) {
      case 1: return QString::fromStdString(FormatDate(R.Rec->Date));
      case 2: return QString::fromStdString(R.Rec->Reference);
      // Columns 3 and 4 show the record's own column texts 4 and 6.
      case 3: return QString::fromStdString(R.Rec->ColumnText(4));
      case 4: return QString::fromStdString(R.Rec->ColumnText(6));
      case 5: return QString::fromStdString(FormatMoney(R.Signed));
      case BookColumn: return R.Rec->Book ? QString::fromStdString(R.Rec->Book->Name) : QString();
      default: return {};
    }
  }
  QVariant headerData(int Section, Qt::Orientation O, int Role) const override {
    static const char* const Titles[] = {"", "Date", "Reference", "Main Account", "Sub Account", "Amount", "Book"};
    if (O != Qt::Horizontal) return {};
    // Titles is indexed by Section; its seven entries cover both the six- and seven-column
    // layouts.
    if (Role == Qt::DisplayRole) return QString(Titles[Section]);
    if (Role == Qt::TextAlignmentRole) return ColumnAlignment(Section);
    return {};
  }
  // A full reset, because the column count can change here, and after reconciling the set of rows
  // can too.
  void Reset(bool ShowBook) {
    beginResetModel();
    FShowBook = ShowBook;
    endResetModel();
  }
  bool ShowsBook() const { return FShowBook; }
  // Only columns 0 to 5 are signalled, since a tick does not change the book column's text.
  void RowChanged(int Row) { emit dataChanged(index(Row, 0), index(Row, 5)); }
  void AllChanged() {
    if (FLogic.RowCount() > 0) emit dataChanged(index(0, 0), index(FLogic.RowCount() - 1, 5));
  }

 private:
  const TReconcileLogic& FLogic;
  bool FShowBook = false;
};

namespace {

// Each row framed; the first column holds the row's own check box.
class TReconcileRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Row height is the height of "XX" in the row font plus 7; the width is the base delegate's.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return QSize(QStyledItemDelegate::sizeHint(Option, Index).width(),
                 QFontMetrics(Option.font).boundingRect("XX").height() + 7);
  }
  // Every cell fills its own background (Highlight when selected) and a frame. Column 0 draws a
  // check box at most 14 pixels square, centred: a 22-pixel row gives S = 14, and a 16-pixel row
  // gives S = 12.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const bool Sel = Option.state & QStyle::State_Selected;
    const QRect R = Option.rect;
    P->save();
    P->fillRect(R, Option.palette.color(Sel ? QPalette::Highlight : QPalette::Base));
    P->setPen(Option.palette.color(QPalette::Mid));
    P->drawRect(R.adjusted(0, 0, -1, -1));
    if (Index.column() == 0) {
      QStyleOptionButton Box;
      const int S = std::min(R.height() - 4, 14);
      Box.rect = QRect(R.left() + (R.width() - S) / 2, R.top() + (R.height() - S) / 2, S, S);
      Box.state = QStyle::State_Enabled |
                  (Index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
      const QWidget* W = Option.widget;
      (W ? W->style() : QApplication::style())->drawPrimitive(QStyle::PE_IndicatorCheckBox, &Box, P, W);
    } else {
      P->setPen(Option.palette.color(Sel ? QPalette::HighlightedText : QPalette::Text));
      QRect Text = R.adjusted(4, 0, -4, 0);
      // When the cell carries a book, a swatch is drawn and the text's right edge stops 3 pixels
      // short of it.
      if (const auto* Book = static_cast<const TBookRec*>(Index.data(BookRole).value<void*>()))
        Text.setRight(DrawBookSwatch(P, R, *Book, false).right() - 3);
      P->drawText(Text, Index.data(Qt::TextAlignmentRole).toInt() | Qt::TextSingleLine,
                  Option.fontMetrics.elidedText(Index.data().toString(), Qt::ElideRight, Text.width()));
    }
    P->restore();
  }
};

// The list; without rows it says that there is nothing to reconcile. Space ticks the current row.
class TReconcileView : public QTreeView {
 public:
  using QTreeView::QTreeView;
  std::function<void(int Row)> OnSpace;

 protected:
  void keyPressEvent(QKeyEvent* Event) override {
    // Space with any modifier, or with no OnSpace set, goes to the tree view as usual.
    if (Event->key() == Qt::Key_Space && Event->modifiers() == Qt::NoModifier && OnSpace) {
      if (currentIndex().isValid()) OnSpace(currentIndex().row());
      return;
    }
    QTreeView::keyPressEvent(Event);
  }
  void paintEvent(QPaintEvent* Event) override {
    QTreeView::paintEvent(Event);
    // The empty-list message is drawn over the viewport after the base paint.
    if (model() && model()->rowCount() == 0) {
      QPainter P(viewport());
      P.setPen(palette().color(QPalette::Text));
      P.drawText(viewport()->rect(), Qt::AlignCenter, NothingToReconcileText);
    }
  }
};

QLabel* MoneyLabel(QWidget* Parent) {
  auto* L = new QLabel(Parent);
  L->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  L->setMinimumWidth(110);
  return L;
}

}  // namespace

TReconcile::TReconcile(TTransactHost& Host, QWidget* Parent) : QDialog(Parent), H(Host) {
  setWindowTitle("Reconcile Transactions");
  auto* Top = new QVBoxLayout(this);
  Top->addWidget(new QLabel("Tick the Transactions to be reconciled", this));

  auto* Middle = new QHBoxLayout;
  auto* View = new TReconcileView(this);
  // Space ticks through the same ToggleRow as a mouse press.
  View->OnSpace = [this](int Row) { ToggleRow(Row); };
  ListView = View;
  FModel = new TReconcileModel(FLogic, this);
  ListView->setModel(FModel);
  ListView->setRootIsDecorated(false);
  ListView->setUniformRowHeights(true);
  ListView->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
  // No cell editing; ticks change only through the handlers below.
  ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView->setItemDelegate(new TReconcileRowDelegate(ListView));
  ListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListView->header()->setStretchLastSection(false);
  ListView->header()->setSectionsMovable(false);
  // Minimum width is the six default column widths plus 6 pixels: 556.
  ListView->setMinimumSize(20 + 90 + 80 + 130 + 130 + 100 + 6, 280);
  Middle->addWidget(ListView, 1);

  SelAllBtn = new QPushButton("&Select All", this);
  UnSelAllBtn = new QPushButton("&Unselect All", this);
  ReconcileBtn = new QPushButton("&Reconcile Now", this);
  OKBtn = new QPushButton("&Close", this);
  HelpBtn = new QPushButton("&Help", this);
  Middle->addLayout(SideButtons({SelAllBtn, UnSelAllBtn, ReconcileBtn}, {OKBtn, HelpBtn}, OKBtn));
  Top->addLayout(Middle);

  auto* Balances = new QGroupBox("Balances", this);
  auto* G = new QGridLayout(Balances);
  BalLabel = MoneyLabel(Balances);
  UnclearedLabel = new QLabel(Balances);
  TotalDisLabel = MoneyLabel(Balances);
  AllLabel = MoneyLabel(Balances);
  G->addWidget(new QLabel("Cleared Transactions", Balances), 0, 0);
  G->addWidget(BalLabel, 0, 1);
  G->addWidget(UnclearedLabel, 1, 0);
  G->addWidget(TotalDisLabel, 1, 1);
  G->addWidget(new QLabel("All Transactions", Balances), 2, 0);
  G->addWidget(AllLabel, 2, 1);
  // The bank's figure, not stored: how far the cleared balance is from it.
  StatementBox = new TNumberBox(Balances, bsCurrency);
  // Negative figures are allowed in the statement box.
  StatementBox->SetAllowNegative(true);
  StatementBox->SetMaxTextLength(12);
  StatementBox->setMaximumWidth(140);
  StatementBox->setToolTip("The closing balance of your statement; it is not stored in the file");
  DifferenceLabel = MoneyLabel(Balances);
  // Auto-fill lets the palette's Window colour show behind the difference.
  DifferenceLabel->setAutoFillBackground(true);
  G->addWidget(new QLabel("Statement balance", Balances), 0, 3);
  G->addWidget(StatementBox, 0, 4);
  G->addWidget(new QLabel("Difference", Balances), 1, 3);
  G->addWidget(DifferenceLabel, 1, 4);
  G->setColumnMinimumWidth(2, 30);
  G->setColumnStretch(2, 1);
  Top->addWidget(Balances);

  // Help contexts: F1 on a control opens its place in the guide (the statement box is ours: 13050).
  setProperty("HelpContext", 13000);
  for (const auto& [W, Context] : {std::pair<QWidget*, int>{ListView, 13010}, {SelAllBtn, 13020}, {UnSelAllBtn, 13030},
                                   {ReconcileBtn, 13040}, {StatementBox, 13050}, {OKBtn, 30}, {HelpBtn, 40}})
    W->setProperty("HelpContext", Context);
  // Each press anywhere in a row toggles its tick.
  connect(ListView, &QTreeView::pressed, this, [this](const QModelIndex& I) { ToggleRow(I.row()); });
  // The second press of a quick double click reaches the list as a double click: it ticks too.
  connect(ListView, &QTreeView::doubleClicked, this, [this](const QModelIndex& I) { ToggleRow(I.row()); });
  connect(SelAllBtn, &QPushButton::clicked, this, [this] { SelAllClick(); });
  connect(UnSelAllBtn, &QPushButton::clicked, this, [this] { UnSelAllClick(); });
  connect(ReconcileBtn, &QPushButton::clicked, this, [this] { ReconcileClick(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (H.ShowHelp) H.ShowHelp(13000);
  });
  connect(StatementBox, &TNumberBox::Change, this, [this] { ShowDifference(); });
  // Enter in the box takes the figure; it must not press "&Close".
  connect(StatementBox, &TNumberBox::EnterPress, this, [this] {
    ShowDifference();
    StatementBox->selectAll();
  });
  connect(StatementBox, &TEditBtn::BtnClick, this, [this] {
    ShowNumPad(StatementBox, TPopupPlace::Above);
    // The difference is recomputed after the pad call returns.
    ShowDifference();
  });
}

void TReconcile::Prepare() {
  // The book column appears only when more than one book has Shown set.
  FLogic.Fill(H.Lists.Trans);
  int Shown = 0;
  for (const TBookRec* B : H.Lists.Books.MasterList()) Shown += B->Shown ? 1 : 0;
  FModel->Reset(Shown > 1);
  // One width per column; the loop runs to columnCount, so the seventh width is used only with the
  // book column.
  const int Widths[] = {20, 90, 80, 130, 130, 100, 140};
  for (int C = 0; C < FModel->columnCount(); ++C) ListView->header()->resizeSection(C, Widths[C]);
  // Nine rows or more bring a scroll bar; the main account column gives way to it.
  if (FLogic.RowCount() >= 9) ListView->header()->resizeSection(3, 130 - ListView->verticalScrollBar()->sizeHint().width());
  // Minimum width is the sum of the section sizes plus 6 pixels.
  int Width = 6;
  for (int C = 0; C < FModel->columnCount(); ++C) Width += ListView->header()->sectionSize(C);
  ListView->setMinimumWidth(Width);
  Recompute();
}

void TReconcile::Recompute() {
  BalLabel->setText(QString::fromStdString(FormatMoney(FLogic.ClearedBalance())));
  TotalDisLabel->setText(QString::fromStdString(FormatMoney(FLogic.UnclearedTotal())));
  UnclearedLabel->setText(QString::number(FLogic.UnclearedCount()) + " uncleared Transactions");
  AllLabel->setText(QString::fromStdString(FormatMoney(FLogic.AllBalance())));
  ReconcileBtn->setEnabled(FLogic.AnyTicked());
  ShowDifference();
}

std::optional<Currency> TReconcile::StatementBalance() const {
  // No difference against a balance that cannot be read: the box shows why.
  if (StatementBox->text().trimmed().isEmpty() || !StatementBox->InputProblem().isEmpty()) return std::nullopt;
  return StatementBox->Value();
}

void TReconcile::ShowDifference() {
  // An empty or unreadable statement gives nullopt here, and then no difference is shown.
  const std::optional<Currency> Diff = FLogic.StatementDifference(StatementBalance());
  QPalette Pal = palette();
  if (!Diff) {
    DifferenceLabel->clear();
  } else {
    DifferenceLabel->setText(QString::fromStdString(FormatMoney(*Diff)));
    // Coloured until the ticked rows match the statement.
    if (*Diff != 0) {
      Pal.setColor(QPalette::Window, QColor(255, 0, 0));
      Pal.setColor(QPalette::WindowText, Qt::white);
    }
  }
  // The palette is set on every call, so the red background goes away once the difference is zero
  // or cleared.
  DifferenceLabel->setPalette(Pal);
}

void TReconcile::ToggleRow(int Row) {
  // Out-of-range rows are ignored, for example -1 from a press below the last row.
  if (Row < 0 || Row >= FLogic.RowCount()) return;
  FLogic.Toggle(Row);
  FModel->RowChanged(Row);
  Recompute();
}

void TReconcile::SelAllClick() {
  FLogic.TickAll(true);
  FModel->AllChanged();
  Recompute();
}

void TReconcile::UnSelAllClick() {
  FLogic.TickAll(false);
  FModel->AllChanged();
  Recompute();
}

void TReconcile::ReconcileClick() {
  if (!FLogic.AnyTicked()) return;
  // Only Yes reconciles; No and Cancel both leave the ticks as they are.
  if (H.Prompts.Ask(TMsgKind::Confirmation, ReconcileConfirmText, mbYes | mbNo | mbCancel) != mbYes) return;
  ReconcileTicked();
}

void TReconcile::ReconcileTicked() {
  const int Count = FLogic.ReconcileTicked(H.Lists);
  // The model is reset with the same book setting, because reconciling may change the rows.
  FModel->Reset(FModel->ShowsBook());
  H.Prompts.ShowMessage(TMsgKind::Information, ReconciledText(Count));
  FChanged = true;
  Recompute();
}

// Every way of closing (Close, Escape, Enter, the window's own button) comes here: ticks not yet
// reconciled are not thrown away without a question.
void TReconcile::done(int Result) {
  // Yes reconciles and then closes, and No closes with the ticks unreconciled. Cancel, or any
  // other answer, keeps the dialog open.
  if (FLogic.AnyTicked()) {
    switch (H.Prompts.Ask(TMsgKind::Confirmation, ReconcileUnsavedTicksText, mbYes | mbNo | mbCancel)) {
      case mbYes: ReconcileTicked(); break;
      case mbNo: break;
      default: return;
    }
  }
  QDialog::done(Result);
}

void TReconcile::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  CentreOnWorkArea(this);
}

bool ShowReconcile(TTransactHost& Host, QWidget* Parent) {
  TReconcile F(Host, Parent);
  F.Prepare();
  F.exec();
  // The exec result is ignored; the return value tells whether anything was reconciled.
  return F.Changed();
}
