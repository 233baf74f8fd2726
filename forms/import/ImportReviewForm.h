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

// The review's lines as a table over the logic (a statement may have many thousand lines).
class TImportReviewModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn { colTick, colBook, colDate, colAmount, colDescription, colReference, colMainAct, colSubAct, colGroup,
                 colState, ColumnCount };
  TImportReviewModel(TBookLists& Lists, TImportReviewLogic& Logic, QObject* Parent = nullptr)
      : QAbstractTableModel(Parent), L(Lists), R(Logic) {}

  int rowCount(const QModelIndex& Parent = {}) const override { return Parent.isValid() ? 0 : R.Count(); }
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
};

// Combo boxes of the book's accounts of the line's kind, and of its groups.
class TReviewComboDelegate : public QStyledItemDelegate {
 public:
  TReviewComboDelegate(TImportReviewLogic& Logic, QObject* Parent) : QStyledItemDelegate(Parent), R(Logic) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const override;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;

 private:
  TImportReviewLogic& R;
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
  QPushButton *RulesBtn, *ImportBtn, *CancelBtn;

 private:
  void OfferRule(int Row);
  void UpdateSummary();

  TImportReviewLogic& R;
  TImportReviewModel* FModel;
};

// Asks "Remember as a rule" for a line; the pattern the user keeps, empty when declined.
std::string AskRememberRule(QWidget* Parent, const TReviewLine& Line, const std::string& Target);
