/*
 * Turns a book's backup copies, as listed by TBookBackups, into the rows of the restore window and
 * carries out a restore of the chosen one. Load fills Copies_, and the row methods,
 * RestoreQuestion and Restore all index it by a row number or Selected_, with the range checked
 * first. Restore passes the chosen copy's path to the backups and then calls Load, so the rows
 * show the copies as they are after the restore.
 */
#include "RestoreLogic.h"

#include <cstdio>

#include "BackupNames.h"

const std::array<const char*, TRestoreLogic::colCount> TRestoreLogic::ColumnTitles = {"Date", "Size", "Transactions",
                                                                                      "Check", "Made"};

namespace {
std::string FileNameOf(const std::string& Path) {
  std::size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}
}  // namespace

TRestoreLogic::TRestoreLogic(TBookBackups& Backups, std::string Book) : Backups_(Backups), Book_(std::move(Book)) {}

void TRestoreLogic::Load(bool Recheck) {
  // The chosen copy's path is read before the list is replaced, so the same copy stays chosen
  // after a reload even if its row moves. If it is no longer listed, nothing is chosen.
  std::string Chosen = Selected_ >= 0 ? Copies_[std::size_t(Selected_)].Path : std::string();
  Copies_ = Backups_.List(Book_, Recheck);
  Selected_ = -1;
  for (std::size_t I = 0; I < Copies_.size(); ++I)
    if (Copies_[I].Path == Chosen) Selected_ = static_cast<int>(I);
}

std::string TRestoreLogic::FolderText() const {
  return "Book: " + BookKeyPath(Book_) + "\rCopies: " + Backups_.FolderOf(Book_);
}

std::string TRestoreLogic::EmptyText() const {
  return "There are no backup copies of this book yet.  A copy is made each time the book is closed after a "
         "change.";
}

std::vector<std::string> TRestoreLogic::RowTexts(int Row) const {
  if (Row < 0 || Row >= static_cast<int>(Copies_.size())) return {};
  const TBackupCopy& C = Copies_[std::size_t(Row)];
  // A copy with a Sequence above 1 shows it after the date, as in "2025-06-15 12:00:00 (2)". The
  // transaction count is left blank for a copy that is not sound.
  return {C.Stamp.Text() + (C.Sequence > 1 ? " (" + std::to_string(C.Sequence) + ")" : ""), SizeText(C.Size),
          C.Sound ? std::to_string(C.Transactions) : std::string(), C.Verdict, MadeText(C.Kind)};
}

bool TRestoreLogic::RowDamaged(int Row) const {
  return Row >= 0 && Row < static_cast<int>(Copies_.size()) && !Copies_[std::size_t(Row)].Sound;
}

void TRestoreLogic::Select(int Row) { Selected_ = Row >= 0 && Row < static_cast<int>(Copies_.size()) ? Row : -1; }

std::string TRestoreLogic::RestoreQuestion() const {
  if (Selected_ < 0) return {};
  return "Replace the book " + BookKeyPath(Book_) + " with its copy of " + Copies_[std::size_t(Selected_)].Stamp.Text() +
         "?\rThe book as it is now is kept as another copy first.";
}

TBackupResult TRestoreLogic::Restore() {
  TBackupResult R;
  if (Selected_ < 0) {
    R.Error = "no copy is chosen";
    return R;
  }
  // Load then keeps this copy chosen by its path if it is still listed.
  R = Backups_.Restore(Book_, Copies_[std::size_t(Selected_)].Path);
  Load();
  return R;
}

std::string TRestoreLogic::ResultText(const TBackupResult& R) const {
  if (!R.Ok) return "The book was not restored: " + R.Error + ".";
  std::string Text = "The book was restored from its copy.";
  // R.Copy is empty when nothing was kept, for instance when there was no book to keep.
  if (!R.Copy.empty()) Text += "\rThe book as it was before is kept as the copy \"" + FileNameOf(R.Copy) + "\".";
  return Text;
}

std::string TRestoreLogic::SizeText(std::uint64_t Bytes) {
  char Buf[32];
  // Each unit is 1024 of the one below. For example, 1536 gives "1.5 KB" and 3221225472 gives
  // "3.00 GB".
  if (Bytes < 1024) std::snprintf(Buf, sizeof Buf, "%llu bytes", static_cast<unsigned long long>(Bytes));
  else if (Bytes < 1024 * 1024) std::snprintf(Buf, sizeof Buf, "%.1f KB", Bytes / 1024.0);
  else if (Bytes < 1024ull * 1024 * 1024) std::snprintf(Buf, sizeof Buf, "%.1f MB", Bytes / (1024.0 * 1024));
  else std::snprintf(Buf, sizeof Buf, "%.2f GB", Bytes / (1024.0 * 1024 * 1024));
  return Buf;
}

std::string TRestoreLogic::MadeText(TBackupKind Kind) {
  switch (Kind) {
    case TBackupKind::Closed: return "on closing";
    case TBackupKind::Hourly: return "while open";
    case TBackupKind::BeforeRestore: return "before a restore";
    case TBackupKind::Manual: return "qbtool backup";
    // Any kind not named above shows as an empty cell.
    default: return "";
  }
}
