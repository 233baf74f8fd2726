/*
 * Runs a band report's pages into a paged device. Begin sets the layout, plans every page and
 * opens a painter; Step draws one page; End closes the painter and signals. Start spreads the
 * steps over zero-delay timer turns, while RunToEnd and Finish loop in place. The busy mark lasts
 * from Begin to End.
 */
#include "PageRun.h"

#include <QPagedPaintDevice>
#include <QTimer>

TPageRun::TPageRun(const TBandReport& Report, const TReportPageSetup& Setup, QObject* Parent)
    : QObject(Parent), Report(Report), Setup(Setup) {}

TPageRun::~TPageRun() {
  if (!Painter) return;
  Painter->end();
  MarkReportBusy(Report, false);
}

void TPageRun::SetPageRange(int First, int Last) {
  FirstPage = First;
  LastPage = Last;
}

int TPageRun::PageCount() const { return Bands ? Bands->Plan().PageCount() : 0; }

bool TPageRun::Begin(QPagedPaintDevice* Target) {
  if (Painter || !Target) return false;
  if (!Target->setPageLayout(Setup.Layout())) return false;
  Device = Target;
  Bands = std::make_unique<TBandPainter>(Report, Setup, Device);
  Painter = std::make_unique<QPainter>();
  if (!Painter->begin(Device)) {
    Painter.reset();
    return false;
  }
  MarkReportBusy(Report, true);
  int Count = Bands->Plan().PageCount();
  // Example: a range of 3 to 5 out of 8 pages gives First 2 and LastPage 5. A first page beyond
  // the count is clamped to the last page.
  First = FirstPage > 0 ? std::min(FirstPage, Count) - 1 : 0;
  if (LastPage > 0 && LastPage < Count) Count = LastPage;
  LastPage = Count;  // from here on the last page to draw, counting from 1
  Produced = 0;
  ++Generation;
  return true;
}

bool TPageRun::Step() {
  const int Total = PagesToProduce();
  if (!Painter || Produced >= Total) return false;
  if (Produced > 0) Device->newPage();
  // Copies repeat the whole range in order: with pages 2 to 4 (counting from 0) and two copies,
  // six steps draw 2, 3, 4, 2, 3, 4.
  const int Page = First + Produced % (LastPage - First);
  Bands->DrawPage(*Painter, Page);
  ++Produced;
  emit PageProduced(Page + 1);
  return Produced < Total;
}

void TPageRun::End(bool Completed) {
  if (!Painter) return;
  Painter->end();
  Painter.reset();
  MarkReportBusy(Report, false);
  emit Finished(Completed);
}

void TPageRun::ScheduleNext() {
  quint64 Run = Generation;
  QTimer::singleShot(0, this, [this, Run] {
    // A changed Generation means the run was finished or cancelled after this step was queued.
    if (Run != Generation || !Painter) return;
    if (Step())
      ScheduleNext();
    else
      End(true);
  });
}

bool TPageRun::Start(QPagedPaintDevice* Target) {
  if (!Begin(Target)) return false;
  ScheduleNext();
  return true;
}

bool TPageRun::RunToEnd(QPagedPaintDevice* Target) {
  if (!Begin(Target)) return false;
  Finish();
  return true;
}

void TPageRun::Finish() {
  if (!Painter) return;
  ++Generation;  // the queued step of Start is not needed any more
  while (Step()) {
  }
  End(true);
}

void TPageRun::Cancel() {
  ++Generation;
  End(false);
}
