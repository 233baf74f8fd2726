#pragma once
// "Import Rules": the rules that assign statement lines, in the order they are tried; each can be
// edited, deleted and moved up or down. OK keeps the list.
#include <QDialog>

#include "ImportRulesLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TImportRulesForm : public QDialog {
  Q_OBJECT
 public:
  TImportRulesForm(const TBookLists& Lists, const TImportRules& Rules, QWidget* Parent = nullptr);
  TImportRulesLogic& Logic() { return Edit; }

  QTableWidget* RulesTable;
  QPushButton *EditBtn, *DeleteBtn, *UpBtn, *DownBtn, *OKBtn, *CancelBtn;

 private:
  void Fill(int Current);
  void EditCurrent();
  int Current() const;

  const TBookLists& L;
  TImportRulesLogic Edit;
};

// One rule: its text, whether it is a regular expression, and where it assigns.
class TImportRuleEdit : public QDialog {
  Q_OBJECT
 public:
  TImportRuleEdit(const TImportRulesLogic& Logic, const TBookLists& Lists, const TImportRule& Rule, QWidget* Parent = nullptr);
  TImportRule Rule() const;

  QLineEdit* PatternEdit;
  QCheckBox* RegexCheck;
  QComboBox *MainCombo, *SubCombo, *GroupCombo;
  QLabel* ProblemLabel;
  QPushButton *OKBtn, *CancelBtn;

 private:
  void FillSubs(int SubActNo);
  void Check();
  const TImportRulesLogic& Logic;
  const TBookLists& L;
};

// Opens the rules list on Rules; true (Rules replaced) when the user changed them and chose OK.
bool ShowImportRules(QWidget* Parent, const TBookLists& Lists, TImportRules& Rules);
