#include "ImportReviewForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "CentreOnWorkArea.h"
#include "MoneyFormat.h"

namespace {
QString Q(const std::string& S) { return QString::fromStdString(S); }

QColor StateColour(TLineState State) {
  switch (State) {
    case TLineState::LikelyDuplicate: return QColor(255, 214, 140);
    case TLineState::AlreadyImported: return QColor(214, 214, 214);
    case TLineState::Refused: return QColor(255, 190, 190);
    case TLineState::New: break;
  }
  return QColor();
}
}  // namespace

// ---------------------------------------------------------------- model

QVariant TImportReviewModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= R.Count()) return {};
  const int Row = Index.row();
  const TReviewLine& Line = R.Line(Row);
  const int Col = Index.column();
  if (Role == Qt::CheckStateRole && Col == colTick) return Line.Ticked ? Qt::Checked : Qt::Unchecked;
  if (Role == Qt::DisplayRole || Role == Qt::EditRole) {
    switch (Col) {
      case colBook: {
        const TBookRec* B = L.Books.FindPtr(Line.BookNo);
        return B ? Q(B->Name) : QString();
      }
      case colDate: return Q(FormatDate(Line.Source.Date));
      case colAmount: return Q(FormatMoney(Line.Source.Amount));
      case colDescription: return Q(Line.Source.Description);
      case colReference: return Q(Line.Source.Reference);
      case colMainAct: return Q(R.MainActText(Row));
      case colSubAct: return Q(R.SubActText(Row));
      case colGroup: return Q(R.GroupText(Row));
      case colState: return Q(TImportReviewLogic::StateText(Line));
      default: return {};
    }
  }
  if (Role == Qt::TextAlignmentRole && Col == colAmount) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (Role == Qt::ForegroundRole && Col == colAmount) return Line.Source.Amount > 0 ? QColor(0, 110, 0) : QColor(180, 0, 0);
  if (Role == Qt::BackgroundRole) {
    if (Col == colState || Line.State != TLineState::New) {
      const QColor C = StateColour(Line.State);
      if (!C.isValid()) return {};
      return Col == colState ? C : C.lighter(112);
    }
    // What still needs the user: the empty account cells of an unassigned line.
    if (!Line.Assigned() && Col >= colMainAct && Col <= colGroup) return QColor(255, 244, 200);
  }
  if (Role == Qt::ToolTipRole) {
    if (Col == colTick && !R.CanTick(Row) && Line.State != TLineState::Refused)
      return QStringLiteral("Choose the main account, sub account and group first.");
    if (Col == colDescription) return Q(Line.Source.Description);
    if (!Line.Why.empty()) return Q(Line.Why);
  }
  return {};
}

QVariant TImportReviewModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return QAbstractTableModel::headerData(Section, Orientation, Role);
  static const char* const Titles[ColumnCount] = {"Import", "Book", "Date", "Amount", "Description", "Reference",
                                                  "Main Account", "Sub Account", "Group", "State"};
  return Section >= 0 && Section < ColumnCount ? QString::fromLatin1(Titles[Section]) : QVariant();
}

Qt::ItemFlags TImportReviewModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const TReviewLine& Line = R.Line(Index.row());
  if (Index.column() == colTick) {
    F |= Qt::ItemIsUserCheckable;
    if (!Line.Ticked && !R.CanTick(Index.row())) F &= ~Qt::ItemIsEnabled;
  }
  if (Index.column() >= colMainAct && Index.column() <= colGroup && Line.State != TLineState::Refused) F |= Qt::ItemIsEditable;
  // The sub account follows the main account.
  if (Index.column() == colSubAct && Line.MainActNo == 0) F &= ~Qt::ItemIsEditable;
  return F;
}

bool TImportReviewModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid()) return false;
  const int Row = Index.row();
  bool Done = false;
  if (Index.column() == colTick && Role == Qt::CheckStateRole) {
    Done = R.SetTicked(Row, Value.toInt() == Qt::Checked);
  } else if (Role == Qt::EditRole && Value.isValid()) {
    const int No = Value.toInt();
    switch (Index.column()) {
      case colMainAct: Done = R.SetMainAct(Row, No); break;
      case colSubAct: Done = R.SetSubAct(Row, No); break;
      case colGroup: Done = R.SetGroup(Row, No); break;
      default: break;
    }
    if (Done) emit ProposalChanged(Row);
  }
  if (Done) {
    emit dataChanged(index(Row, 0), index(Row, ColumnCount - 1));
    emit TicksChanged();
  }
  return Done;
}

// ---------------------------------------------------------------- delegate

QWidget* TReviewComboDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  auto* Combo = new QComboBox(Parent);
  Combo->setObjectName(QStringLiteral("ReviewCombo"));
  const int Row = Index.row();
  switch (Index.column()) {
    case TImportReviewModel::colMainAct:
      for (const TMainActRec* M : R.MainActsFor(Row)) Combo->addItem(Q(M->Name), M->ActNo);
      break;
    case TImportReviewModel::colSubAct:
      for (const TSubActRec* S : R.SubActsFor(Row)) Combo->addItem(Q(S->Name), S->ActNo);
      break;
    case TImportReviewModel::colGroup:
      for (const TGroupRec* G : R.Groups()) Combo->addItem(Q(G->Name), G->GroupNo);
      break;
    default: break;
  }
  // A choice is taken at once, as in the transaction form's lists.
  auto* Self = const_cast<TReviewComboDelegate*>(this);
  connect(Combo, &QComboBox::activated, Self, [Self, Combo] {
    emit Self->commitData(Combo);
    emit Self->closeEditor(Combo);
  });
  return Combo;
}

void TReviewComboDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  auto* Combo = static_cast<QComboBox*>(Editor);
  const TReviewLine& Line = R.Line(Index.row());
  int No = -1;
  switch (Index.column()) {
    case TImportReviewModel::colMainAct: No = Line.MainActNo; break;
    case TImportReviewModel::colSubAct: No = Line.SubActNo; break;
    case TImportReviewModel::colGroup: No = Line.GroupNo; break;
    default: break;
  }
  Combo->setCurrentIndex(Combo->findData(No));
}

void TReviewComboDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const {
  auto* Combo = static_cast<QComboBox*>(Editor);
  if (Combo->currentIndex() >= 0) Model->setData(Index, Combo->currentData(), Qt::EditRole);
}

// ---------------------------------------------------------------- form

TImportReviewForm::TImportReviewForm(TBookLists& Lists, TImportReviewLogic& Logic, QWidget* Parent)
    : QDialog(Parent), R(Logic) {
  setObjectName(QStringLiteral("ImportReview"));
  setWindowTitle(QStringLiteral("Import Statement"));
  setProperty("HelpContext", 33100);  // F1 opens the guide's import page there
  FModel = new TImportReviewModel(Lists, Logic, this);
  ReviewTable = new QTableView(this);
  ReviewTable->setObjectName(QStringLiteral("ReviewTable"));
  ReviewTable->setModel(FModel);
  ReviewTable->setItemDelegate(new TReviewComboDelegate(Logic, ReviewTable));
  ReviewTable->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  ReviewTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  ReviewTable->setSelectionMode(QAbstractItemView::SingleSelection);
  ReviewTable->verticalHeader()->hide();
  ReviewTable->verticalHeader()->setDefaultSectionSize(ReviewTable->fontMetrics().height() + 8);
  // Columns as wide as their texts (judged on the first rows: a statement may be long), the
  // description within bounds, the state taking what is left.
  QHeaderView* H = ReviewTable->horizontalHeader();
  H->setResizeContentsPrecision(200);
  ReviewTable->resizeColumnsToContents();
  const int Em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
  const int Gap = Em / 2;
  for (int C = 0; C < TImportReviewModel::ColumnCount; ++C) ReviewTable->setColumnWidth(C, ReviewTable->columnWidth(C) + Gap);
  ReviewTable->setColumnWidth(TImportReviewModel::colDescription,
                              std::clamp(ReviewTable->columnWidth(TImportReviewModel::colDescription), 14 * Em, 26 * Em));
  // A refusal's whole reason is in the tool tip; the state fills what is left, no more.
  ReviewTable->setColumnWidth(TImportReviewModel::colState, std::min(ReviewTable->columnWidth(TImportReviewModel::colState), 14 * Em));
  H->setStretchLastSection(true);

  SummaryLabel = new QLabel(this);
  SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
  RulesBtn = new QPushButton(QStringLiteral("&Rules..."), this);
  RulesBtn->setObjectName(QStringLiteral("RulesBtn"));
  ImportBtn = new QPushButton(QStringLiteral("&Import"), this);
  ImportBtn->setObjectName(QStringLiteral("ImportBtn"));
  ImportBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setProperty("HelpContext", 20);
  RulesBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);

  ReasonLabel = new QLabel(this);
  ReasonLabel->setObjectName(QStringLiteral("ReasonLabel"));
  ReasonLabel->setWordWrap(true);

  auto* Lay = new QVBoxLayout(this);
  Lay->addWidget(ReviewTable, 1);
  Lay->addWidget(ReasonLabel);
  auto* Bottom = new QHBoxLayout;
  Bottom->addWidget(SummaryLabel, 1);
  for (QPushButton* B : {RulesBtn, ImportBtn, CancelBtn}) Bottom->addWidget(B);
  Lay->addLayout(Bottom);

  AskRule = [this](int Row) {
    const TReviewLine& Line = R.Line(Row);
    return AskRememberRule(this, Line, R.MainActText(Row) + " - " + R.SubActText(Row) + " / " + R.GroupText(Row));
  };
  connect(FModel, &TImportReviewModel::TicksChanged, this, [this] { UpdateSummary(); });
  // Asked once the combo box has closed, never from inside the model's change.
  connect(FModel, &TImportReviewModel::ProposalChanged, this, [this](int Row) { OfferRule(Row); }, Qt::QueuedConnection);
  const auto ShowReason = [this] {
    const int Row = ReviewTable->currentIndex().row();
    const std::string Why = Row >= 0 && Row < R.Count() ? R.Line(Row).Why : std::string();
    ReasonLabel->setText(Why.empty() ? QString() : QStringLiteral("Line %1: %2").arg(R.Line(Row).Source.SourceLine).arg(Q(Why)));
  };
  connect(ReviewTable->selectionModel(), &QItemSelectionModel::currentChanged, this, ShowReason);
  connect(FModel, &QAbstractItemModel::dataChanged, this, ShowReason);
  connect(FModel, &QAbstractItemModel::modelReset, this, ShowReason);
  connect(RulesBtn, &QPushButton::clicked, this, [this] {
    if (!EditRules || !EditRules()) return;
    R.Repropose();
    FModel->Reset();
    UpdateSummary();
  });
  connect(ImportBtn, &QPushButton::clicked, this, [this] {
    if (R.CanImport()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  UpdateSummary();
  resize(1060, 560);
  CentreOnWorkArea(this);
}

void TImportReviewForm::OfferRule(int Row) {
  if (Row < 0 || Row >= R.Count() || !R.OfferRule(Row) || !AskRule) return;
  const std::string Pattern = AskRule(Row);
  if (Pattern.empty()) return;
  if (!R.RememberRule(Row, Pattern)) {
    QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("The rule could not be saved."));
    return;
  }
  FModel->Reset();
  UpdateSummary();
}

void TImportReviewForm::UpdateSummary() {
  SummaryLabel->setText(Q(R.SummaryText()));
  ImportBtn->setEnabled(R.CanImport());
}

std::string AskRememberRule(QWidget* Parent, const TReviewLine& Line, const std::string& Target) {
  QDialog D(Parent);
  D.setObjectName(QStringLiteral("RememberRule"));
  D.setWindowTitle(QStringLiteral("Remember as a Rule"));
  auto* Edit = new QLineEdit(Q(Line.Source.Description), &D);
  Edit->setObjectName(QStringLiteral("PatternEdit"));
  Edit->setMinimumWidth(320);
  auto* Buttons = new QDialogButtonBox(&D);
  QPushButton* Yes = Buttons->addButton(QStringLiteral("&Remember"), QDialogButtonBox::AcceptRole);
  Yes->setObjectName(QStringLiteral("RememberBtn"));
  Buttons->addButton(QStringLiteral("&Not Now"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("NotNowBtn"));
  QObject::connect(Buttons, &QDialogButtonBox::accepted, &D, &QDialog::accept);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, &D, &QDialog::reject);
  QObject::connect(Edit, &QLineEdit::textChanged, Yes, [Yes](const QString& T) { Yes->setEnabled(!T.trimmed().isEmpty()); });
  auto* Lay = new QVBoxLayout(&D);
  Lay->addWidget(new QLabel(QStringLiteral("Assign every statement line whose description contains"), &D));
  Lay->addWidget(Edit);
  auto* To = new QLabel(QStringLiteral("to %1 from now on?").arg(Q(Target)), &D);
  To->setWordWrap(true);
  Lay->addWidget(To);
  Lay->addWidget(Buttons);
  CentreOnWorkArea(&D);
  if (D.exec() != QDialog::Accepted) return {};
  return Edit->text().trimmed().toStdString();
}
