#include "HelpPages.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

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

void ShowHelpWindow(const QUrl& url) {
  if (!HelpWindow) HelpWindow = new THelpWindow;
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
