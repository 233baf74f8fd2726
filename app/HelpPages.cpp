#include "HelpPages.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>

#include "AppPaths.h"
#include "HelpTopics.h"

namespace {

// A plain browser window over the guide's pages: back, forward and contents.
class THelpWindow : public QWidget {
 public:
  THelpWindow() {
    setWindowTitle(tr("Quimbel Books Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    Browser = new QTextBrowser(this);
    Browser->setOpenExternalLinks(true);
    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* close = new QPushButton(tr("&Close"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { Browser->setSource(HelpUrl(0)); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(Browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {back, forward, contents}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser);
    resize(760, 620);
  }
  QTextBrowser* Browser;

  void FollowOwner(QWidget* owner) {
    if (Owner) Owner->removeEventFilter(this);
    Owner = owner;
    Owner->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Owner && event->type() == QEvent::Hide) {
      Owner->removeEventFilter(this);
      Owner = nullptr;
      if (windowHandle()) windowHandle()->setTransientParent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
  }
  // Esc closes the help; it never reaches the dialog the help was opened from.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Cancel)) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  QPointer<QWidget> Owner;
};

QPointer<THelpWindow> HelpWindow;

}  // namespace

QString DataFolder() { return QString::fromStdString(FindInstDir()); }

QUrl HelpUrl(int context) {
  QUrl url = QUrl::fromLocalFile(HelpFile(DataFolder(), context));
  const THelpTarget target = HelpTarget(context);
  if (!target.Anchor.isEmpty() && url.fileName() == target.Page) url.setFragment(target.Anchor);
  return url;
}

QString HelpPage(int context) { return HelpUrl(context).toLocalFile(); }

namespace {
// A modal dialog blocks every window but its own (those whose transient parent it is): help asked
// for from a dialog belongs to that dialog while it is open, so it can be read, scrolled and
// clicked beside it. It stays a window of its own, and outlives the dialog.
void KeepBesideModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == HelpWindow) return;
  HelpWindow->winId();  // makes the native window
  QWindow* window = HelpWindow->windowHandle();
  QWindow* owner = modal ? modal->window()->windowHandle() : nullptr;
  if (!window || window->transientParent() == owner) return;
  const bool shown = HelpWindow->isVisible();
  if (shown) HelpWindow->hide();  // whether a window is blocked is settled as it is shown
  window->setTransientParent(owner);
  if (shown) HelpWindow->show();
  // When the dialog closes the help is nobody's again (a hidden owner could take it along).
  if (modal) HelpWindow->FollowOwner(modal->window());
}
}  // namespace

void ShowHelpWindow(const QUrl& url) {
  if (!HelpWindow) HelpWindow = new THelpWindow;
  KeepBesideModal();
  HelpWindow->Browser->setSource(url);
  HelpWindow->show();
  HelpWindow->raise();
  HelpWindow->activateWindow();
}

QTextBrowser* HelpWindowBrowser() { return HelpWindow ? HelpWindow->Browser : nullptr; }

bool OpenHelp(int context) {
  const QUrl url = HelpUrl(context);
  if (!QFileInfo::exists(url.toLocalFile())) return false;
  // xdg-open answers whether it could start a browser; where it cannot, the page opens here.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    ShowHelpWindow(url);
    return true;
  }
  auto* process = new QProcess(qApp);
  auto done = [process, url](bool opened) {
    if (process->property("answered").toBool()) return;
    process->setProperty("answered", true);
    if (!opened) ShowHelpWindow(url);
    process->deleteLater();
  };
  QObject::connect(process, &QProcess::finished, process,
                   [done](int code, QProcess::ExitStatus status) { done(status == QProcess::NormalExit && code == 0); });
  QObject::connect(process, &QProcess::errorOccurred, process, [done](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart || error == QProcess::Crashed) done(false);
  });
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->start(opener, {url.toString()});
  return true;
}
