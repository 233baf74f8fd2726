#include "SingleInstance.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <unistd.h>

#include "AppSettings.h"
#include "QBApplication.h"

namespace {
// Messages are lines: "R" restore, "F <file>" open a file; the reply "D" means done.
constexpr int ConnectTimeout = 2000;
// While a request waits for a modal window to close, how often the running copy looks again.
constexpr int RetryInterval = 50;

// The graphical session this start belongs to: a window on another display is not seen here.
QString DisplayKey() {
  QString d = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (d.isEmpty()) {
    d = qEnvironmentVariable("DISPLAY");
    // "host:display.screen": the screens of one display are one session.
    const qsizetype colon = d.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = d.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon) d.truncate(dot);
  }
  static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_.:-]"));
  return d.replace(unsafe, QStringLiteral("_"));
}
}  // namespace

TSingleInstance::TSingleInstance(QObject* parent) : QObject(parent) {
  retry_.setSingleShot(true);
  retry_.setInterval(RetryInterval);
  connect(&retry_, &QTimer::timeout, this, [this] { Deliver(); });
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName() {
  QString name = qEnvironmentVariable("QB_INSTANCE_NAME");
  if (name.isEmpty()) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    name = QStringLiteral("QuimbelBooks2-%1").arg(getuid());
    if (!runtime.isEmpty()) name = runtime + QLatin1Char('/') + name;
  }
  const QString display = DisplayKey();
  return display.isEmpty() ? name : name + QLatin1Char('-') + display;
}

bool TSingleInstance::HandOverToRunning(const QString& fileName) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (socket.waitForConnected(ConnectTimeout)) {
      QByteArray message = "R\n";
      if (!fileName.isEmpty()) {
        // The value stays behind after use, as the running copy's record of the last hand-over.
        WriteAppString(QStringLiteral("FileMessageInfo"), fileName);
        message += "F " + fileName.toUtf8() + '\n';
      }
      socket.write(message);
      socket.flush();
      if (fileName.isEmpty()) {
        socket.waitForBytesWritten(ConnectTimeout);
        return true;
      }
      // Wait as long as the running copy needs (it may be asking the user questions, or waiting
      // for a window of its own to close).
      while (socket.state() == QLocalSocket::ConnectedState) {
        if (socket.canReadLine() || socket.waitForReadyRead(1000))
          if (socket.readLine().startsWith('D')) return true;
      }
      // The running copy ended before it handled the file: this start takes its place.
      continue;
    }
    if (Listen()) return false;
    // Someone else began listening in between: hand over to them.
  }
  return false;
}

bool TSingleInstance::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(ServerName())) {
    // A socket file left by a copy that crashed: nobody answered it, so take it over.
    QLocalSocket probe;
    probe.connectToServer(ServerName());
    if (probe.waitForConnected(200)) {
      delete server_;
      server_ = nullptr;
      return false;
    }
    QLocalServer::removeServer(ServerName());
    if (!server_->listen(ServerName())) {
      delete server_;
      server_ = nullptr;
      return true;  // no single-instance guard possible; run anyway
    }
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QLocalSocket::readyRead, this, [this, s] { Serve(s); });
      if (s->bytesAvailable() > 0) Serve(s);
    }
  });
  return true;
}

void TSingleInstance::Serve(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    const QByteArray line = socket->readLine().trimmed();
    if (line == "R") waiting_.push_back({socket, false, QString()});
    else if (line.startsWith("F ")) waiting_.push_back({socket, true, QString::fromUtf8(line.mid(2))});
  }
  Deliver();
}

void TSingleInstance::SetReady(bool ready) {
  ready_ = ready;
  if (ready) Deliver();
}

// A request is handled from the outermost event loop only: a modal window's loop, or pending
// events let run inside a handler, may hold the book's records the open would free.
bool TSingleInstance::CanDeliver() const {
  return ready_ && !delivering_ && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
         EventNesting() <= 1;
}

void TSingleInstance::Deliver() {
  while (!waiting_.empty() && CanDeliver()) {
    const TRequest r = waiting_.front();
    waiting_.pop_front();
    delivering_ = true;
    if (!r.file) {
      if (OnRestore) OnRestore();
    } else {
      if (OnFile) OnFile(r.fileName);
      if (r.socket) {
        r.socket->write("D\n");
        r.socket->flush();
      }
    }
    delivering_ = false;
  }
  if (waiting_.empty()) return;
  for (const TRequest& r : waiting_)
    if (r.file && ready_ && OnFileWaiting) {
      OnFileWaiting();
      break;
    }
  if (!retry_.isActive()) retry_.start();
}
