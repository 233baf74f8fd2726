#pragma once
// "Transaction Selection": the quick and the detailed page of criteria on the transactions. Made
// once per owner window and reused, so its controls keep the last applied criteria; it only sets
// FindMatch and FindIncludesDisabled (with ApplyFilter), the caller sets TransSelActive.
#include <QDialog>
#include <functional>

#include "TransFindLogic.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TNumberBox;
struct TBookLists;

class TTransFindForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTransFindForm(QWidget* Parent = nullptr);

  std::function<void(int)> Progress;                 // the main window's progress bar
  std::function<void(const QString&)> ShowInfo;      // an information box with one OK button
  std::function<void(int)> ShowHelp;

  // ShowTransactionSelection: modal; true when closed with OK (criteria applied to L).
  bool Execute(TBookLists& L, bool Quick, bool FileOpen);
  // The opening steps without showing the window (Execute runs them first).
  void Prepare(TBookLists& L, bool Quick, bool FileOpen);
  // ReapplyTransactionSelection: FindMatch again from what the controls hold.
  void Reapply(TBookLists& L, bool FileOpen);

  const TTransFindCriteria& Remembered() const { return FRemembered; }
  const TTransFindState& State() const { return FState; }

 protected:
  void done(int Result) override;

 private:
  void BuildQuickPage(QWidget* Page);
  void BuildDetailedPage(QWidget* Page);
  void ShowState();      // controls from FState
  void ReadControls();   // FState from the controls
  void ShowQuickBox(QLabel* Label, TNumberBox* Box, bool On, bool Focus);
  void ShowOperator(QComboBox* Combo, TNumberBox* Box1, TNumberBox* Box2);
  void UpdateButtons();
  void OKClick();
  TNumberBox* BoxOf(TFindBox Box) const;

  TTransFindState FState;
  TTransFindCriteria FRemembered;
  TBookLists* FLists = nullptr;
  bool FFileOpen = false;
  bool FShowing = false;  // ShowState is writing the controls

  QTabWidget* Pages = nullptr;
  QAbstractButton *NumToggle = nullptr, *RefToggle = nullptr, *AmountToggle = nullptr;
  QAbstractButton *DisableToggle = nullptr, *TransferToggle = nullptr;
  QLabel *NumLabel = nullptr, *RefLabel = nullptr, *AmountLabel = nullptr;
  QLabel *DisableLabel = nullptr, *TransferLabel = nullptr;
  TNumberBox *QNumEdit = nullptr, *QRefEdit = nullptr, *QAmountEdit = nullptr;
  QAbstractButton* Kind[3] = {};
  QAbstractButton* State_[3] = {};
  QAbstractButton* Transfers[3] = {};
  QComboBox *NumCombo = nullptr, *RefCombo = nullptr, *AmountCombo = nullptr;
  TNumberBox *NumEdit1 = nullptr, *NumEdit2 = nullptr, *RefEdit1 = nullptr, *RefEdit2 = nullptr;
  TNumberBox *AmountEdit1 = nullptr, *AmountEdit2 = nullptr;
  QLineEdit* NotesEdit = nullptr;
  QPushButton *HelpBtn = nullptr, *NewSearchBtn = nullptr, *FindBtn = nullptr, *CancelBtn = nullptr;
};

// The one dialog of an owner window, made on first use.
TTransFindForm& TransFindFormOf(QWidget* Owner);
