/*
 * Shows the import review as a table, lets the user change proposals with combo boxes, and wires
 * the dialog's buttons and labels to the review logic. TImportReviewModel maps each statement line
 * to a row, followed by one row for each of its split parts, and passes every read and edit to
 * TImportReviewLogic. TReviewComboDelegate fills each combo box with names and keeps record
 * numbers as item data; transfers are encoded as negative numbers. The model signals back after
 * edits: TicksChanged refreshes the summary and Import button, and ProposalChanged is queued so
 * the rule offer comes after the editor closes. Rules and remembered rules re-propose every line
 * and then reset the model.
 */
#include "ImportReviewForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "CentreOnWorkArea.h"
#include "MoneyFormat.h"
#include "StatementText.h"

namespace {
QString Q(const std::string& S) { return QString::fromStdString(S); }

// New has no colour of its own; the invalid QColor it returns tells data() to give no background.
QColor StateColour(TLineState State) {
  switch (State) {
    case TLineState::LikelyDuplicate: return QColor(255, 214, 140);
    case TLineState::AlreadyImported: return QColor(214, 214, 214);
    case TLineState::AlreadyTransfer: return QColor(200, 220, 255);
    case TLineState::Refused: return QColor(255, 190, 190);
    case TLineState::New: break;
  }
  return QColor();
}
}  // namespace

// ---------------------------------------------------------------- model

TImportReviewModel::TImportReviewModel(TBookLists& Lists, TImportReviewLogic& Logic, QObject* Parent)
    : QAbstractTableModel(Parent), L(Lists), R(Logic) {
  // Rows is built once. For lines with 0 and 2 splits, Rows is (0,-1),(1,-1),(1,0),(1,1) and
  // LineRows is {0,1}. Reset() only tells the views to re-read, so line and split counts must stay
  // as they were when the model was built.
  for (int I = 0; I < R.Count(); ++I) {
    LineRows.push_back(static_cast<int>(Rows.size()));
    Rows.emplace_back(I, -1);
    for (int P = 0; P < static_cast<int>(R.Line(I).Source.Splits.size()); ++P) Rows.emplace_back(I, P);
  }
}

QVariant TImportReviewModel::data(const QModelIndex& Index, int Role) const {
  // Rows past the end give no data, just as invalid indexes give none.
  if (!Index.isValid() || Index.row() >= rowCount()) return {};
  const int Row = LineOf(Index.row()), Part = PartOf(Index.row());
  const TReviewLine& Line = R.Line(Row);
  const int Col = Index.column();
  // The three account columns sit next to each other in TColumn, so one range test covers main
  // account, sub account and group.
  const bool Accounts = Col >= colMainAct && Col <= colGroup;
  if (Part >= 0) {
    // A part of a split line: its amount and text, and its accounts, which are its own or the
    // line's (marked: nothing matched the part's category).
    const TStatementSplit& S = Line.Source.Splits[Part];
    // Own is false when the part falls back to the line's accounts; those cells are then shown
    // greyed, italic and shaded.
    const bool Own = Line.Parts[Part].Own;
    if (Role == Qt::DisplayRole || Role == Qt::EditRole) {
      switch (Col) {
        case colAmount: return Q(FormatMoney(S.Amount));
        // The corner prefix indents the part under its line.
        case colDescription: return QStringLiteral("\u2514 ") + Q(JoinDescription(S.Category, S.Memo));
        case colMainAct: return Q(R.PartMainActText(Row, Part));
        case colSubAct: return Q(R.PartSubActText(Row, Part));
        case colGroup: return Q(R.PartGroupText(Row, Part));
        // Parts are lettered from A: part 0 is "Part A" and part 2 is "Part C".
        case colState: return Own ? QStringLiteral("Part %1").arg(QChar(u'A' + Part)) : QStringLiteral("Part %1: as the line").arg(QChar(u'A' + Part));
        default: return {};
      }
    }
    if (Role == Qt::TextAlignmentRole && Col == colAmount) return int(Qt::AlignRight | Qt::AlignVCenter);
    // Only a positive amount counts as in; zero is coloured as out.
    if (Role == Qt::ForegroundRole && Col == colAmount) return S.Amount > 0 ? QColor(0, 110, 0) : QColor(180, 0, 0);
    if (Role == Qt::ForegroundRole && !Own && Accounts) return QColor(110, 110, 110);
    if (Role == Qt::FontRole && !Own && Accounts) {
      QFont F;
      F.setItalic(true);
      return F;
    }
    if (Role == Qt::BackgroundRole && !Own && Accounts) return QColor(255, 244, 200);
    if (Role == Qt::ToolTipRole && !Own)
      return QStringLiteral("Nothing in the book matched this part's category: it goes to the line's accounts "
                            "unless you choose its own.");
    return {};
  }
  // Only line rows have a tick. Part rows returned earlier, so they never reach this check.
  if (Role == Qt::CheckStateRole && Col == colTick) return Line.Ticked ? Qt::Checked : Qt::Unchecked;
  if (Role == Qt::DisplayRole || Role == Qt::EditRole) {
    switch (Col) {
      case colBook: {
        const TBookRec* B = L.Books.FindPtr(Line.BookNo);
        return B ? Q(B->Name) : QString();
      }
      // A date of 0 is shown blank rather than formatted.
      case colDate: return Line.Source.Date != 0 ? Q(FormatDate(Line.Source.Date)) : QString();
      // A refused line shows no amount, because the reader may not have read one.
      case colAmount: return Line.Source.Refusal.empty() ? Q(FormatMoney(Line.Source.Amount)) : QString();
      case colDescription: return Q(Line.Source.Description);
      case colReference: return Q(Line.Source.Reference);
      case colMainAct:
        // A split line whose parts carry the accounts shows "(split)". When NeedsLineProposal()
        // holds, the line's own main account is shown instead.
        if (!Line.Parts.empty() && !Line.NeedsLineProposal()) return QStringLiteral("(split)");
        return Q(R.MainActText(Row));
      case colSubAct: return Q(R.SubActText(Row));
      case colGroup: return Q(R.GroupText(Row));
      case colState: return Q(TImportReviewLogic::StateText(Line));
      default: return {};
    }
  }
  if (Role == Qt::TextAlignmentRole && Col == colAmount) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (Role == Qt::ForegroundRole && Col == colAmount) return Line.Source.Amount > 0 ? QColor(0, 110, 0) : QColor(180, 0, 0);
  if (Role == Qt::ForegroundRole && Col == colMainAct && Line.IsTransfer()) return QColor(0, 70, 160);
  if (Role == Qt::BackgroundRole) {
    // The state column always gets the state's colour. Other cells get a 12% lighter shade, and
    // only for lines that are not New.
    if (Col == colState || Line.State != TLineState::New) {
      const QColor C = StateColour(Line.State);
      if (!C.isValid()) return {};
      return Col == colState ? C : C.lighter(112);
    }
    // What still needs the user: the empty account cells of an unassigned line.
    if (!Line.Assigned() && Accounts) return QColor(255, 244, 200);
  }
  // Tool tips are chosen in order: why the tick is disabled, the full description, then the line's
  // reason, then the reader's note.
  if (Role == Qt::ToolTipRole) {
    if (Col == colTick && !R.CanTick(Row) && Line.State != TLineState::Refused)
      return QStringLiteral("Choose the main account, sub account and group first.");
    if (Col == colDescription) return Q(Line.Source.Description);
    if (!Line.Why.empty()) return Q(Line.Why);
    if (!Line.Source.Note.empty()) return Q(Line.Source.Note);
  }
  return {};
}

QVariant TImportReviewModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  // Vertical headers and other roles fall back to the base class.
  if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole) return QAbstractTableModel::headerData(Section, Orientation, Role);
  // There is one title for each TColumn value, in the same order.
  static const char* const Titles[ColumnCount] = {"Import", "Book", "Date", "Amount", "Description", "Reference",
                                                  "Main Account", "Sub Account", "Group", "State"};
  return Section >= 0 && Section < ColumnCount ? QString::fromLatin1(Titles[Section]) : QVariant();
}

Qt::ItemFlags TImportReviewModel::flags(const QModelIndex& Index) const {
  if (!Index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags F = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int Row = LineOf(Index.row()), Part = PartOf(Index.row());
  const TReviewLine& Line = R.Line(Row);
  const int Col = Index.column();
  // Refused lines get no editable account cells, on the line row or on any part row.
  const bool Accounts = Col >= colMainAct && Col <= colGroup && Line.State != TLineState::Refused;
  if (Part >= 0) {
    // Parts of a transfer line cannot be edited. A part's sub account can be edited only once the
    // part has a main account.
    if (Accounts && !Line.IsTransfer()) F |= Qt::ItemIsEditable;
    if (Col == colSubAct && Line.PartAccounts(Part).MainActNo == 0) F &= ~Qt::ItemIsEditable;
    return F;
  }
  if (Col == colTick) {
    F |= Qt::ItemIsUserCheckable;
    // A line that cannot be ticked has its checkbox disabled. A line that is already ticked stays
    // enabled, so it can still be unticked.
    if (!Line.Ticked && !R.CanTick(Row)) F &= ~Qt::ItemIsEnabled;
  }
  if (Accounts) F |= Qt::ItemIsEditable;
  // The sub account follows the main account; a transfer has neither.
  if ((Col == colSubAct || Col == colGroup) && Line.IsTransfer()) F &= ~Qt::ItemIsEditable;
  if (Col == colSubAct && Line.MainActNo == 0) F &= ~Qt::ItemIsEditable;
  return F;
}

bool TImportReviewModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
  if (!Index.isValid()) return false;
  const int Row = LineOf(Index.row()), Part = PartOf(Index.row());
  bool Done = false;
  // Ticks are only taken on line rows. Part rows have no checkbox.
  if (Index.column() == colTick && Role == Qt::CheckStateRole && Part < 0) {
    Done = R.SetTicked(Row, Value.toInt() == Qt::Checked);
  } else if (Role == Qt::EditRole && Value.isValid()) {
    const int No = Value.toInt();
    switch (Index.column()) {
      case colMainAct:
        if (Part >= 0) Done = R.SetPartMainAct(Row, Part, No);
        else Done = TransferBookOf(No) >= 0 ? R.SetTransfer(Row, TransferBookOf(No)) : R.SetMainAct(Row, No);
        break;
      case colSubAct: Done = Part >= 0 ? R.SetPartSubAct(Row, Part, No) : R.SetSubAct(Row, No); break;
      case colGroup: Done = Part >= 0 ? R.SetPartGroup(Row, Part, No) : R.SetGroup(Row, No); break;
      default: break;
    }
    // ProposalChanged fires only for line rows, so rules are offered only for whole lines.
    if (Done && Part < 0) emit ProposalChanged(Row);
  }
  if (Done) {
    // The line and its parts: a part's change may change the line's state, the line's its parts.
    const int First = RowOfLine(Row);
    // The repaint covers the line and each of its part rows. A line at row 4 with 2 splits
    // repaints rows 4 to 6.
    const int Last = First + static_cast<int>(R.Line(Row).Source.Splits.size());
    emit dataChanged(index(First, 0), index(Last, ColumnCount - 1));
    // Any accepted change can tick or untick the line through the logic's recheck, so the summary
    // is refreshed each time.
    emit TicksChanged();
  }
  return Done;
}

// ---------------------------------------------------------------- delegate

QWidget* TReviewComboDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
  // Each item shows a name and keeps the account, sub account, group or encoded transfer number as
  // its data. setEditorData and setModelData both rely on that data.
  auto* Combo = new QComboBox(Parent);
  Combo->setObjectName(QStringLiteral("ReviewCombo"));
  const int Row = M.LineOf(Index.row()), Part = M.PartOf(Index.row());
  switch (Index.column()) {
    case TImportReviewModel::colMainAct:
      for (const TMainActRec* Main : R.MainActsFor(Row)) Combo->addItem(Q(Main->Name), Main->ActNo);
      if (Part < 0) {
        // Transfers are offered only on line rows. The label depends on the amount's sign: only a
        // negative amount reads "Transfer to".
        const bool Out = R.Line(Row).Source.Amount < 0;
        for (const TBookRec* B : R.TransferBooksFor(Row))
          Combo->addItem(QStringLiteral("%1 %2").arg(Out ? QStringLiteral("Transfer to") : QStringLiteral("Transfer from"), Q(B->Name)),
                         TImportReviewModel::TransferData(B->BookNo));
      }
      break;
    case TImportReviewModel::colSubAct:
      // A part lists the sub accounts of its own main account, or of the line's main account when
      // it falls back.
      for (const TSubActRec* S : Part >= 0 ? R.PartSubActsFor(Row, Part) : R.SubActsFor(Row)) Combo->addItem(Q(S->Name), S->ActNo);
      break;
    case TImportReviewModel::colGroup:
      for (const TGroupRec* G : R.Groups()) Combo->addItem(Q(G->Name), G->GroupNo);
      break;
    default: break;
  }
  // A choice is taken at once, as in the transaction form's lists.
  auto* Self = const_cast<TReviewComboDelegate*>(this);
  // activated fires only when the user picks an item. Setting the current item in setEditorData
  // therefore commits nothing.
  connect(Combo, &QComboBox::activated, Self, [Self, Combo] {
    emit Self->commitData(Combo);
    emit Self->closeEditor(Combo);
  });
  return Combo;
}

void TReviewComboDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  auto* Combo = static_cast<QComboBox*>(Editor);
  const int Row = M.LineOf(Index.row()), Part = M.PartOf(Index.row());
  const TReviewLine& Line = R.Line(Row);
  // Part rows read the accounts as shown, their own or the line's. Line rows build the same triple
  // from the line.
  const TPartProposal A = Part >= 0 ? Line.PartAccounts(Part) : TPartProposal{Line.MainActNo, Line.SubActNo, Line.GroupNo};
  int No = -1;
  switch (Index.column()) {
    case TImportReviewModel::colMainAct:
      // A transfer line's current item is found by its encoded book number, not by an account
      // number.
      No = Part < 0 && Line.IsTransfer() ? TImportReviewModel::TransferData(Line.TransferBookNo) : A.MainActNo;
      break;
    case TImportReviewModel::colSubAct: No = A.SubActNo; break;
    case TImportReviewModel::colGroup: No = A.GroupNo; break;
    default: break;
  }
  // findData gives -1 when nothing matches, for example on an unassigned line. The combo then has
  // no current item.
  Combo->setCurrentIndex(Combo->findData(No));
}

void TReviewComboDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const {
  auto* Combo = static_cast<QComboBox*>(Editor);
  // With no item chosen, nothing is written back.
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
  // The delegate is parented to the table and shares the logic and the model with it.
  ReviewTable->setItemDelegate(new TReviewComboDelegate(Logic, *FModel, ReviewTable));
  ReviewTable->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
  ReviewTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  ReviewTable->setSelectionMode(QAbstractItemView::SingleSelection);
  ReviewTable->verticalHeader()->hide();
  ReviewTable->verticalHeader()->setDefaultSectionSize(ReviewTable->fontMetrics().height() + 8);
  // Columns as wide as their texts (judged on the first rows: a statement may be long), the
  // description within bounds, the state taking what is left.
  QHeaderView* H = ReviewTable->horizontalHeader();
  // Only 200 rows are measured when columns are sized to their contents.
  H->setResizeContentsPrecision(200);
  ReviewTable->resizeColumnsToContents();
  const int Em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
  const int Gap = Em / 2;
  // Every column gets half an em of extra room. The description is then held between 14 and 26 em;
  // with a 10-pixel em, that is 140 to 260 pixels.
  for (int C = 0; C < TImportReviewModel::ColumnCount; ++C) ReviewTable->setColumnWidth(C, ReviewTable->columnWidth(C) + Gap);
  ReviewTable->setColumnWidth(TImportReviewModel::colDescription,
                              std::clamp(ReviewTable->columnWidth(TImportReviewModel::colDescription), 14 * Em, 26 * Em));
  // A refusal's whole reason is in the tool tip; the state fills what is left, no more.
  ReviewTable->setColumnWidth(TImportReviewModel::colState, std::min(ReviewTable->columnWidth(TImportReviewModel::colState), 14 * Em));
  // The last column, State, stretches to fill any width left over.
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
  // Only Import is a default button, so Enter presses Import.
  RulesBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);

  ReasonLabel = new QLabel(this);
  ReasonLabel->setObjectName(QStringLiteral("ReasonLabel"));
  ReasonLabel->setWordWrap(true);
  // Rows of the file the reader passed over, and its warnings, under the table.
  SkippedLabel = new QLabel(this);
  SkippedLabel->setObjectName(QStringLiteral("SkippedLabel"));
  SkippedLabel->setWordWrap(true);
  const TImportReview& Whole = Logic.Review();
  QStringList Notes;
  // The label becomes rich text once it holds the link, so warnings are HTML-escaped.
  for (const std::string& W : Whole.Warnings) Notes << Q(W).toHtmlEscaped();
  // N=1 reads "1 row of the file is no transaction and was skipped"; N=3 reads "3 rows of the file
  // are no transactions and were skipped".
  if (const int N = int(Whole.Skipped.size()); N > 0)
    Notes << QStringLiteral("<a href=\"#skipped\">%1 row%2 of the file</a> %3 no transaction%2 and %4 skipped.")
                 .arg(N)
                 .arg(N == 1 ? QString() : QStringLiteral("s"))
                 .arg(N == 1 ? QStringLiteral("is") : QStringLiteral("are"))
                 .arg(N == 1 ? QStringLiteral("was") : QStringLiteral("were"));
  SkippedLabel->setText(Notes.join(QStringLiteral(" ")));
  SkippedLabel->setVisible(!Notes.isEmpty());
  // Clicking the link opens a box whose details list each skipped row as SkippedText() formats it.
  connect(SkippedLabel, &QLabel::linkActivated, this, [this] {
    QMessageBox Box(QMessageBox::Information, QStringLiteral("Information"),
                    QStringLiteral("These rows of the file are no transactions; nothing of them is imported."),
                    QMessageBox::Ok, this);
    Box.setObjectName(QStringLiteral("SkippedRows"));
    Box.setDetailedText(SkippedText());
    Box.exec();
  });

  auto* Lay = new QVBoxLayout(this);
  Lay->addWidget(ReviewTable, 1);
  Lay->addWidget(SkippedLabel);
  Lay->addWidget(ReasonLabel);
  auto* Bottom = new QHBoxLayout;
  Bottom->addWidget(SummaryLabel, 1);
  for (QPushButton* B : {RulesBtn, ImportBtn, CancelBtn}) Bottom->addWidget(B);
  Lay->addLayout(Bottom);

  // This is the default prompt; AskRule is public and can be replaced. The target reads "Main -
  // Sub / Group".
  AskRule = [this](int Row) {
    const TReviewLine& Line = R.Line(Row);
    return AskRememberRule(this, Line, R.MainActText(Row) + " - " + R.SubActText(Row) + " / " + R.GroupText(Row));
  };
  connect(FModel, &TImportReviewModel::TicksChanged, this, [this] { UpdateSummary(); });
  // Asked once the combo box has closed, never from inside the model's change.
  connect(FModel, &TImportReviewModel::ProposalChanged, this, [this](int Row) { OfferRule(Row); }, Qt::QueuedConnection);
  const auto ShowReason = [this] {
    const int Row = ReviewTable->currentIndex().row();
    // With no current row the reason is cleared. It is refreshed on selection, on data changes and
    // on reset.
    if (Row < 0 || Row >= FModel->rowCount()) {
      ReasonLabel->clear();
      return;
    }
    const TReviewLine& Line = R.Line(FModel->LineOf(Row));
    std::string Why = Line.Why.empty() ? Line.Source.Note : Line.Why;
    // A part that falls back to the line's accounts shows that fact instead of the line's reason.
    if (FModel->PartOf(Row) >= 0 && !Line.Parts[FModel->PartOf(Row)].Own)
      Why = "Nothing in the book matched this part's category: it goes to the line's accounts.";
    ReasonLabel->setText(Why.empty() ? QString() : QStringLiteral("Line %1: %2").arg(Line.Source.SourceLine).arg(Q(Why)));
  };
  connect(ReviewTable->selectionModel(), &QItemSelectionModel::currentChanged, this, ShowReason);
  connect(FModel, &QAbstractItemModel::dataChanged, this, ShowReason);
  connect(FModel, &QAbstractItemModel::modelReset, this, ShowReason);
  // Nothing happens when EditRules is unset or reports no saved change. Otherwise unassigned lines
  // are proposed again from the new rules and every row is re-read.
  connect(RulesBtn, &QPushButton::clicked, this, [this] {
    if (!EditRules || !EditRules()) return;
    R.Repropose();
    FModel->Reset();
    UpdateSummary();
  });
  connect(ImportBtn, &QPushButton::clicked, this, [this] {
    // The dialog writes nothing itself; it only closes with accept() when the logic allows the
    // import.
    if (R.CanImport()) accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  UpdateSummary();
  // As wide as the columns want, within the screen it opens on (1024x768 included).
  const QRect Area = (Parent && Parent->screen() ? Parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
  // A work area 1024 wide and 738 high gives a 984 by 560 dialog.
  resize(std::min(1060, Area.width() - 40), std::min(560, Area.height() - 60));
  // The book column only when the lines go to several books; the description gives up what the
  // others need, down to its least, so that the state shows without scrolling.
  bool OneBook = true;
  for (int I = 1; I < R.Count() && OneBook; ++I) OneBook = R.Line(I).BookNo == R.Line(0).BookNo;
  ReviewTable->setColumnHidden(TImportReviewModel::colBook, OneBook);
  int Wanted = 0;
  for (int C = 0; C < TImportReviewModel::ColumnCount; ++C)
    if (!ReviewTable->isColumnHidden(C)) Wanted += ReviewTable->columnWidth(C);
  // Room is the dialog width less both layout margins (the left one counted twice), the vertical
  // scroll bar and 4 pixels.
  const int Room = width() - 2 * Lay->contentsMargins().left() - ReviewTable->verticalScrollBar()->sizeHint().width() - 4;
  const int Description = ReviewTable->columnWidth(TImportReviewModel::colDescription);
  // The description gives up the overflow but never drops below 12 em. With Wanted 1100, Room 950,
  // description 220 and a 10-pixel em, it becomes 120, not 70.
  if (Wanted > Room) ReviewTable->setColumnWidth(TImportReviewModel::colDescription, std::max(12 * Em, Description - (Wanted - Room)));
  CentreOnWorkArea(this);
}

QString TImportReviewForm::SkippedText() const {
  QStringList Out;
  for (const TSkippedRow& Row : R.Review().Skipped)
    Out << QStringLiteral("Line %1: %2  [%3]").arg(Row.SourceLine).arg(Q(Row.Why), Q(Row.Text));
  return Out.join(QLatin1Char('\n'));
}

void TImportReviewForm::OfferRule(int Row) {
  // A rule is asked for only when the logic finds one worth offering and a prompt is set.
  if (Row < 0 || Row >= R.Count() || !R.OfferRule(Row) || !AskRule) return;
  const std::string Pattern = AskRule(Row);
  // An empty pattern means the user declined.
  if (Pattern.empty()) return;
  // If the save fails, the logic has already taken the rule back, so only a warning is needed.
  if (!R.RememberRule(Row, Pattern)) {
    QMessageBox::warning(this, QStringLiteral("Warning"), QStringLiteral("The rule could not be saved."));
    return;
  }
  // Remembering re-proposes other lines, so the whole table is re-read.
  FModel->Reset();
  UpdateSummary();
}

void TImportReviewForm::UpdateSummary() {
  SummaryLabel->setText(Q(R.SummaryText()));
  // The Import button follows CanImport after every tick change, rules change and remembered rule.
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
  // Remember is disabled while the pattern is blank or only spaces.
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
  // Surrounding spaces are dropped from the pattern kept.
  return Edit->text().trimmed().toStdString();
}
