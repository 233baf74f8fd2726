#pragma once
// "Import Statement": the statement's lines before anything is written, each with its proposed
// accounts and group (changed with combo boxes), its state and a tick; "Import" writes.
#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>
#include <functional>

#include "ImportReviewLogic.h"

class QLabel;
class QPushButton;
class QTableView;

// The review's lines as a table over the logic (a statement may have many thousand lines); the
// parts of a split line follow it, a row each.
class TImportReviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn { colTick, colBook, colDate, colAmount, colDescription, colReference, colMainAct, colSubAct, colGroup,
                 colState, ColumnCount };
  TImportReviewModel(TBookLists& Lists, TImportReviewLogic& Logic, QObject* Parent = nullptr);

  // Rows to lines and parts: the line of Row, its part (-1 for the line's own row), and back.
  int LineOf(int Row) const { return Rows.at(Row).first; }
  int PartOf(int Row) const { return Rows.at(Row).second; }
  int RowOfLine(int Line) const { return LineRows.at(Line); }
  // A transfer in the main account's combo box: the other book's number, encoded below zero.
  static int TransferData(int BookNo) { return -2 - BookNo; }
  static int TransferBookOf(int Data) { return Data <= -2 ? -2 - Data : -1; }

  int rowCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : static_cast<int>(Rows.size()); }
  int columnCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : ColumnCount; }
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  Qt::ItemFlags flags(const QModelIndex& Index) const override;
  bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
  void Reset() { beginResetModel(); endResetModel(); }

 signals:
  void ProposalChanged(int Row);  // the user changed a line's accounts or group
  void TicksChanged();

 private:
  TBookLists& L;
  TImportReviewLogic& R;
  std::vector<std::pair<int, int>> Rows;  // line, part
  std::vector<int> LineRows;
};

// Combo boxes of the book's accounts of the line's kind (and transfers to the other books), and of
// its groups.
class TReviewComboDelegate : public QStyledItemDelegate {
 public:
  TReviewComboDelegate(TImportReviewLogic& Logic, const TImportReviewModel& Model, QObject* Parent)
      : QStyledItemDelegate(Parent), R(Logic), M(Model) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;

 private:
  TImportReviewLogic& R;
  const TImportReviewModel& M;
};

class TImportReviewForm : public QDialog {
  Q_OBJECT
 public:
  // EditRules opens the rules list on Rules (true when they changed and were saved).
  TImportReviewForm(TBookLists& Lists, TImportReviewLogic& Logic, QWidget* Parent = nullptr);
  TImportReviewModel* Model() const { return FModel; }

  std::function<bool()> EditRules;
  // Asks whether to remember line Row as a rule; returns the pattern, empty for no.
  std::function<std::string(int Row)> AskRule;

  QTableView* ReviewTable;
  QLabel* SummaryLabel;
  QLabel* ReasonLabel;  // why the current line is a duplicate or refused
  QLabel* SkippedLabel; // rows of the file that are no transactions, the reader's warnings
  // The rows passed over, one a line, as the link under the table shows them.
  QString SkippedText() const;
  QPushButton *RulesBtn, *ImportBtn, *CancelBtn;

 private:
  void OfferRule(int Row);
  void UpdateSummary();

  TImportReviewLogic& R;
  TImportReviewModel* FModel;
};

// Asks "Remember as a rule" for a line; the pattern the user keeps, empty when declined.
std::string AskRememberRule(QWidget* Parent, const TReviewLine& Line, const std::string& Target);
