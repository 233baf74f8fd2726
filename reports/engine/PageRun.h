#pragma once
// Produces the pages of a band report into a PDF writer or a printer, one page per turn of the
// event loop on the main thread, so a preview stays live and the run can be cancelled.
#include <QObject>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "BandPainter.h"

class QPagedPaintDevice;

class TPageRun : public QObject {
  Q_OBJECT
 public:
  TPageRun(const TBandReport& Report, const TReportPageSetup& Setup, QObject* Parent = nullptr);
  ~TPageRun() override;

  // Pages 1-based and inclusive; 0 and 0 mean all pages.
  void SetPageRange(int First, int Last);
  // Copies drawn into the output itself, for devices that cannot make them (PDF); collated:
  // the whole range, then the whole range again.
  void SetCopies(int Count) { Copies = std::max(1, Count); }
  // Sets the device's page layout and starts; false when the device cannot be painted on.
  bool Start(QPagedPaintDevice* Device);
  // Draws every page before returning.
  bool RunToEnd(QPagedPaintDevice* Device);
  // Draws the pages a started run has left before returning.
  void Finish();
  void Cancel();
  bool Busy() const { return Painter != nullptr; }
  int PagesProduced() const { return Produced; }
  int PagesToProduce() const { return std::max(0, LastPage - First) * Copies; }  // once started
  int PageCount() const;  // planned pages; 0 before Start

 signals:
  void PageProduced(int Page);     // the page's number, counting from 1
  void Finished(bool Completed);   // false when cancelled

 private:
  bool Begin(QPagedPaintDevice* Device);
  bool Step();  // draws the next page; false when none is left
  void End(bool Completed);
  void ScheduleNext();

  const TBandReport& Report;
  TReportPageSetup Setup;
  std::unique_ptr<TBandPainter> Bands;
  std::unique_ptr<QPainter> Painter;
  QPagedPaintDevice* Device = nullptr;
  int FirstPage = 0, LastPage = 0;
  int First = 0;      // first page to draw, from 0
  int Copies = 1;
  int Produced = 0;
  quint64 Generation = 0;  // drops queued steps of a run that was cancelled
};
