#pragma once
// The main window's side of the dated backup copies: a copy each time a changed book is closed
// (the file manager's AfterSavedClose), one an hour at most while it stays open and changes, a
// failure said once per session, copies opened read-only, and the "Restore from Backup..."
// command. The copying, checking, keeping and restoring are TBookBackups'.
#include <QObject>
#include <memory>
#include <string>

class QTimer;
class TMain;
class TBookBackups;
struct TBackupResult;

class TBackupService : public QObject {
 public:
  explicit TBackupService(TMain* main);
  ~TBackupService() override;

  TBookBackups& Backups() { return *backups_; }
  // Once a minute: notes a book opened since, and makes the hourly copy when it is due.
  void Tick();
  QTimer* Timer() const { return timer_; }
  // The book a window restores: the open book, or the book of a copy open read-only.
  std::string BookOf(const std::string& openFile) const;
  // The book is one whose copies are made (not a copy itself, not a ".~bk" file).
  bool Backed(const std::string& file) const;

 private:
  void Closed(const std::string& name);
  void Report(const TBackupResult& result);
  TMain* main_;
  std::unique_ptr<TBookBackups> backups_;
  QTimer* timer_ = nullptr;
};

// Made once by the main window, after its options manager.
void InstallBackups(TMain* main);
TBackupService* BackupService(TMain* main);
// File -> "Restore from Backup...".
void RestoreFromBackupCommand(TMain* main);
