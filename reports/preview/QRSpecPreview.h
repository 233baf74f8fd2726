#pragma once
// "Print Preview": the pages of a band report while they are laid out, page buttons, three
// zooms and "&Print" through the print range dialog. Pages are drawn on demand from the
// layout, so no page is kept as a picture. Not modal: the window it is opened from stays usable,
// and the preview closes when that window closes or when its report is freed, so it never reads
// a report or records that are gone.
#include <QDialog>
#include <memory>

#include "BandPainter.h"
#include "ReportOutput.h"

class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class TPreviewPage;

class TQRSpecPreview : public QDialog {
  Q_OBJECT
 public:
  enum class TZoom { Fit, Width, Full };
  static constexpr double LayoutDpi = 1200;  // as the PDF writer and printers lay pages out

  TQRSpecPreview(const TBandReport& Report, const TReportPageSetup& Setup, const TPrintJob& Job,
                 QWidget* Parent = nullptr);
  ~TQRSpecPreview() override;

  int CurrentPage() const { return Current; }  // from 1; 0 before page 1 is laid out
  int PagesProduced() const;
  bool Producing() const { return Running; }
  // Provider's page count, or 1 without one.
  int ProviderCount() const;
  void GoTo(int Page);
  void SetZoom(TZoom Mode);
  double ZoomPercent() const { return Percent; }
  QString StatusText() const;
  bool Printed() const { return PrintDone; }
  const TBandReport& ShownReport() const { return Report; }
  QWidget* Opener() const { return OpenedFrom; }

  // Every preview open now, oldest first.
  static QList<TQRSpecPreview*> OpenPreviews();
  // Closes the previews opened from Opener's window; true when one was open. A window that a
  // preview came from calls it on Esc: the key was meant for the preview, which the desktop may
  // not have given the keyboard yet.
  static bool ClosePreviewsOf(QWidget* Opener);

  QProgressBar* ProgressBar() const { return Progress; }
  QToolButton* FirstBtn() const { return First; }
  QToolButton* PriorBtn() const { return Prior; }
  QToolButton* NextBtn() const { return Next; }
  QToolButton* LastBtn() const { return Last; }
  QPushButton* PrintBtn() const { return Print; }
  QPushButton* CloseBtn() const { return Close; }
  QPushButton* ZoomFitBtn() const { return ZoomFit; }
  QPushButton* ZoomWidthBtn() const { return ZoomWidth; }
  QPushButton* Zoom100Btn() const { return Zoom100; }
  TPreviewPage* PageView() const { return Page; }
  // The row and column under a point of the page widget; Row -1 where none is.
  TBandHit HitAt(QPoint PagePos) const;
  // What a double click and "Show Transactions" do with a drillable row: hand it to the job's
  // ShowTransactions and close. False, doing nothing, for any other row.
  bool ShowTransactionsAt(QPoint PagePos);
  // The pop-up menu at a point of the page: "Show Transactions" on a drillable row; null elsewhere.
  QMenu* PreparePopup(QPoint PagePos);

 signals:
  void PagePainted(int Page);  // a page has been drawn on the screen
  void ProductionFinished();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  friend class TPreviewPage;
  void ProduceSlice();
  void StopProduction();
  void UpdateState();
  void Relayout();
  void PageClicked();
  TBandHit HitAtMm(QPointF Mm) const;
  bool ShowTransactionsFor(const TBandHit& Hit);
  void PrintClicked();
  void DeferredPrint();
  static void ReportFreed(const TBandReport* Freed);

  const TBandReport& Report;
  TReportPageSetup Setup;
  TPrintJob Job;
  std::unique_ptr<TBandPainter> Bands;
  bool Running = false;
  quint64 Generation = 0;
  int Current = 0;
  TZoom Mode = TZoom::Fit;
  double Percent = 100;
  bool PrintDone = false;
  QWidget* OpenedFrom = nullptr;  // the window the preview closes with

  QToolButton *First, *Prior, *Next, *Last;
  QPushButton *ZoomWidth, *Zoom100, *ZoomFit, *Print, *Close, *Help;
  QScrollArea* Scroll;
  TPreviewPage* Page;
  QLabel* Status;
  QProgressBar* Progress;
};

// The widget that draws the shown page at the preview's zoom.
class TPreviewPage : public QWidget {
  Q_OBJECT
 public:
  explicit TPreviewPage(TQRSpecPreview* Preview);
  void SetScale(double PxPerMm);
  QSizeF PageMm() const;
  // A point of the widget in millimetres from the printable area's top left, at the scale shown.
  QPointF ToPrintable(QPoint Pos) const;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  // The first click of a double click has zoomed already: the double click looks where that
  // click was, at the scale it was made.
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  TQRSpecPreview* Preview;
  double PxPerMm = 1;
  struct TPress {
    QPoint At;
    double Scale = 1;
  };
  TPress Last, Before;  // the last two presses, where and at what scale
  bool Held = false;    // the button is down since the last press
};
