// Program entry: single instance, splash screen, main window, start step, message loop.
#include <QApplication>
#include <QMessageBox>
#include <QScopedPointer>

#include "InfoOptions.h"
#include "MainWindow.h"
#include "MoneyFormat.h"
#include "QBApplication.h"
#include "RegionalReader.h"
#include "RegionalStart.h"
#include "SingleInstance.h"
#include "SplashScreen.h"

QString JoinCommandLine(const QStringList& arguments);

int main(int argc, char* argv[]) {
  // A result of 0 or more means the option was answered, and that value becomes the exit code
  // before any application object exists.
  if (const int answered = AnswerInfoOption(argc, argv); answered >= 0) return answered;
  TQBApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quimbel Books 2"));
  QApplication::setOrganizationName(QStringLiteral("QuimbelSoftware"));
  QApplication::setApplicationVersion(QStringLiteral(QB_VERSION));

  // Drops the program path so only the user's arguments are handed on.
  const QStringList arguments = app.arguments().mid(1);
  TSingleInstance instance;
  // When a running instance takes the joined command line, this process ends with 0.
  if (instance.HandOverToRunning(JoinCommandLine(arguments))) return 0;

  // Read once, before any window: the program and the export library format with these.
  UseRegionalSettings(ReadRegionalSettings());

  // Shown and painted at once; reset below deletes it once the long-lived forms exist and the
  // instance is attached.
  QScopedPointer<TSplashScrn> splash(new TSplashScrn);
  splash->show();
  splash->repaint();
  QApplication::processEvents();

  TMain main;
  main.CreateLongLivedForms();
  main.AttachInstance(&instance);
  QApplication::processEvents();
  splash.reset();
  // In 16-colour mode this information box is shown before the main window appears.
  if (ColourMode == cm16Colour) QMessageBox::information(&main, QObject::tr("Information"), SixteenColourMessage());

  main.show();
  main.StartUp(arguments);
  return app.exec();
}
