#pragma once
// One running copy per user and display: a later start hands its command line to the running
// copy over a local socket, waits until that copy has opened the file or refused it, and ends
// without showing a window.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QLocalServer;
class QLocalSocket;

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  // The socket name is per user and graphical session; QB_INSTANCE_NAME replaces its user part
  // (tests run side by side).
  explicit TSingleInstance(QObject* parent = nullptr);
  ~TSingleInstance() override;
  static QString ServerName();

  // When another copy runs: asks it to come to the front and, with a file, to open it; returns
  // true once it has handled the request (this copy then ends). False: this is the first copy,
  // which now listens.
  bool HandOverToRunning(const QString& fileName);

  // The running copy's side. Requests wait until SetReady (the start has finished) and until no
  // modal window is open and no handler is running; the second start is released when OnFile
  // returns. OnFileWaiting is called while a file waits (the welcome screen gives way to it).
  std::function<void()> OnRestore;
  std::function<void(const QString& fileName)> OnFile;
  std::function<void()> OnFileWaiting;
  void SetReady(bool ready);
  int Waiting() const { return int(waiting_.size()); }

 private:
  struct TRequest {
    QPointer<QLocalSocket> socket;
    bool file = false;
    QString fileName;
  };
  bool Listen();
  void Serve(QLocalSocket* socket);
  bool CanDeliver() const;
  void Deliver();
  QLocalServer* server_ = nullptr;
  std::deque<TRequest> waiting_;
  bool ready_ = false;
  bool delivering_ = false;
  QTimer retry_;
};
