#pragma once
// What the "Restore from Backup" window shows and does, without the window: the book's copies as
// rows (date, size, transactions, the check's verdict, how the copy came to be), which commands a
// chosen row allows, the question before a restore and the restore itself. qbtool backups and
// qbtool restore use the same rows and the same restore.
#include <array>
#include <string>
#include <vector>

#include "BookBackups.h"

class TRestoreLogic {
 public:
  TRestoreLogic(TBookBackups& Backups, std::string Book);

  enum TColumn { colDate, colSize, colTransactions, colCheck, colMade, colCount };
  static const std::array<const char*, colCount> ColumnTitles;

  // Reads the book's copies again (checking those that changed; with Recheck every one).
  void Load(bool Recheck = false);
  const std::vector<TBackupCopy>& Copies() const { return Copies_; }
  const std::string& Book() const { return Book_; }
  std::string FolderText() const;  // the book and where its copies are (two lines)
  std::string EmptyText() const;   // shown instead of rows when there are none

  std::vector<std::string> RowTexts(int Row) const;
  bool RowDamaged(int Row) const;
  // The row chosen (-1: none); a row out of range chooses none.
  void Select(int Row);
  int Selected() const { return Selected_; }
  bool CanOpen() const { return Selected_ >= 0; }
  bool CanRestore() const { return Selected_ >= 0 && Copies_[std::size_t(Selected_)].Sound; }

  std::string RestoreQuestion() const;
  // Restores the chosen copy; the rows are read again afterwards.
  TBackupResult Restore();
  std::string ResultText(const TBackupResult& R) const;

  static std::string SizeText(std::uint64_t Bytes);
  static std::string MadeText(TBackupKind Kind);

 private:
  TBookBackups& Backups_;
  std::string Book_;
  std::vector<TBackupCopy> Copies_;
  int Selected_ = -1;
};
