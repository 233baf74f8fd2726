#pragma once
// "Restore from Backup": the dated copies of a book with their date, size, transactions and the
// check's verdict; "Open Read-Only" and "Restore" end the window with the chosen copy, and the
// main window does the rest (BackupService.h). The rows and the rules are TRestoreLogic's.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TRestoreLogic;

class TRestoreWindow : public QDialog {
  Q_OBJECT
 public:
  enum TChoice { rwClose = 0, rwOpenReadOnly = 1, rwRestore = 2 };
  // Help contexts: the window and its controls.
  enum { hcWindow = 34000, hcList = 34010, hcOpen = 34020, hcRestore = 34030, hcCheck = 34040, hcKeep = 34050 };

  TRestoreWindow(TRestoreLogic& logic, QWidget* parent = nullptr);

  // Asks the restore question (Yes and No); true for Yes. Unset: a message box.
  std::function<bool(const QString& question)> ConfirmRestore;
  std::function<void()> ShowHelp;

  QLabel* FolderLabel = nullptr;
  QTreeWidget* CopyList = nullptr;
  QLabel* EmptyLabel = nullptr;
  QSpinBox* KeepSpin = nullptr;
  QPushButton* OpenBtn = nullptr;
  QPushButton* RestoreBtn = nullptr;
  QPushButton* CheckBtn = nullptr;
  QPushButton* CloseBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Fill();
  void UpdateButtons();
  void RestoreClicked();
  TRestoreLogic& logic_;
};
