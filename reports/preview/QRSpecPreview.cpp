/*
 * Shows a report page by page while it is still being laid out: TBandPainter plans up to SliceRows
 * rows per turn of the event loop, and TPreviewPage paints the current page from it at the zoom
 * Relayout chose. Each queued slice carries the Generation it was queued under, and StopProduction
 * bumps Generation so stale slices do nothing. A static list of open previews lets ClosePreviewsOf
 * and ReportFreed close those tied to a window or a report. Printing asks for a range, stops
 * layout and prints on a later turn through DeferredPrint.
 */
#include "QRSpecPreview.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CentreOnWorkArea.h"
#include "PrintDlg.h"
#include "ReportHelp.h"

namespace {
constexpr int SliceRows = 20000;  // rows laid out per turn of the event loop
constexpr int Border = 10;        // pixels of grey round the page

QToolButton* PageButton(QWidget* Parent, QStyle::StandardPixmap Icon, const QString& Tip) {
  auto* B = new QToolButton(Parent);
  B->setIcon(Parent->style()->standardIcon(Icon));
  B->setToolTip(Tip);
  B->setProperty("HelpContext", 17040);
  B->setFocusPolicy(Qt::NoFocus);
  return B;
}

// Every preview adds itself in its constructor and removes itself in its destructor; the static
// functions walk this list.
QList<TQRSpecPreview*>& Previews() {
  static QList<TQRSpecPreview*> Open;
  return Open;
}

QPushButton* BarButton(QWidget* Parent, const QString& Text, int HelpContext) {
  auto* B = new QPushButton(Text, Parent);
  B->setProperty("HelpContext", HelpContext);
  B->setAutoDefault(false);
  B->setFocusPolicy(Qt::NoFocus);
  return B;
}
}  // namespace

TPreviewPage::TPreviewPage(TQRSpecPreview* P) : QWidget(P), Preview(P) {
  // paintEvent fills the whole widget, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSizeF TPreviewPage::PageMm() const {
  return Preview->Setup.Layout().fullRect(QPageLayout::Millimeter).size();
}

void TPreviewPage::SetScale(double Scale) {
  PxPerMm = Scale;
  QSizeF Mm = PageMm();
  // Example: a page 210 mm wide at 4 px/mm gives 840 px plus 10 px of border on each side, 860 px.
  setFixedSize(int(Mm.width() * PxPerMm) + 2 * Border, int(Mm.height() * PxPerMm) + 2 * Border);
  update();
}

void TPreviewPage::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.fillRect(rect(), palette().color(QPalette::Dark));
  QSizeF Mm = PageMm();
  QRectF Sheet(Border, Border, Mm.width() * PxPerMm, Mm.height() * PxPerMm);
  P.fillRect(Sheet.translated(4, 4), palette().color(QPalette::Shadow));
  P.fillRect(Sheet, Qt::white);
  P.setPen(Qt::black);
  P.drawRect(Sheet);
  const int Shown = Preview->Current;
  // Before the first page is planned, or once the report is freed, only the blank sheet is shown.
  if (Shown < 1 || !Preview->Bands) return;
  P.setRenderHint(QPainter::Antialiasing);
  P.setRenderHint(QPainter::TextAntialiasing);
  P.setClipRect(Sheet);
  QRectF Printable = Preview->Setup.Layout().paintRect(QPageLayout::Millimeter);
  // The origin moves to the printable area's corner; the scale then turns layout units (LayoutDpi
  // per inch, so LayoutDpi / 25.4 per mm) into screen pixels.
  P.translate(Sheet.left() + Printable.left() * PxPerMm, Sheet.top() + Printable.top() * PxPerMm);
  double Scale = PxPerMm / (TQRSpecPreview::LayoutDpi / 25.4);
  P.scale(Scale, Scale);
  Preview->Bands->DrawPage(P, Shown - 1);
  emit Preview->PagePainted(Shown);
}

QPointF TPreviewPage::ToPrintable(QPoint Pos) const {
  const QRectF Printable = Preview->Setup.Layout().paintRect(QPageLayout::Millimeter);
  // The inverse of paintEvent's placement: 50 px across, with the 10 px border at 4 px/mm and a
  // printable area starting 5 mm in, gives 10 - 5 = 5 mm.
  return QPointF((Pos.x() - Border) / PxPerMm, (Pos.y() - Border) / PxPerMm) - Printable.topLeft();
}

void TPreviewPage::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  // A press keeps the scale it was made at: Clicked changes the zoom, so a later double click must
  // map its first press with the old scale.
  Before = Last;
  Last = {Event->position().toPoint(), PxPerMm};
  Held = true;
  emit Clicked();
}

void TPreviewPage::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) Held = false;
}

void TPreviewPage::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  // The second click comes as a press of its own before the double click (held now) or only as
  // the double click: either way the first click is the one that saw the page as the user did.
  const TPress& First = Held ? Before : Last;
  const QPointF Mm = QPointF((First.At.x() - Border) / First.Scale, (First.At.y() - Border) / First.Scale) -
                     Preview->Setup.Layout().paintRect(QPageLayout::Millimeter).topLeft();
  // A row that drills down shows its transactions and closes the preview; the double click does
  // nothing more.
  if (Preview->ShowTransactionsFor(Preview->HitAtMm(Mm))) return;
  if (!Held) mousePressEvent(Event);  // elsewhere a double click is two clicks
}

void TPreviewPage::contextMenuEvent(QContextMenuEvent* Event) {
  if (QMenu* Menu = Preview->PreparePopup(Event->pos())) {
    Menu->exec(Event->globalPos());
    // PreparePopup returns a new menu each time; it is deleted as soon as exec returns.
    delete Menu;
  }
}

TQRSpecPreview::TQRSpecPreview(const TBandReport& R, const TReportPageSetup& S,
                               const TPrintJob& J, QWidget* Parent)
    : QDialog(Parent), Report(R), Setup(S), Job(J) {
  Previews().append(this);
  // ReportFreed is static and finds its previews through the list, so one handler serves every
  // open preview.
  SetReportFreedHandler(&TQRSpecPreview::ReportFreed);
  setWindowTitle(tr("Print Preview"));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  setProperty("HelpContext", 17000);

  auto* Bar = new QHBoxLayout;
  Bar->setSpacing(2);
  First = PageButton(this, QStyle::SP_MediaSkipBackward, tr("First Page"));
  Prior = PageButton(this, QStyle::SP_MediaSeekBackward, tr("Previous Page"));
  Next = PageButton(this, QStyle::SP_MediaSeekForward, tr("Next Page"));
  Last = PageButton(this, QStyle::SP_MediaSkipForward, tr("Last Page"));
  ZoomWidth = BarButton(this, tr("Zoom to Width"), 17030);
  Zoom100 = BarButton(this, tr("Zoom to 100%"), 17020);
  ZoomFit = BarButton(this, tr("Zoom to Fit"), 17010);
  Print = BarButton(this, tr("&Print"), 17050);
  Close = BarButton(this, tr("&Close"), 30);
  Help = BarButton(this, tr("&Help"), 40);
  for (QWidget* W : std::initializer_list<QWidget*>{First, Prior, Next, Last}) Bar->addWidget(W);
  Bar->addSpacing(8);
  for (QWidget* W : std::initializer_list<QWidget*>{ZoomWidth, Zoom100, ZoomFit}) Bar->addWidget(W);
  Bar->addSpacing(8);
  Bar->addWidget(Print);
  Bar->addStretch();
  Bar->addWidget(Close);
  Bar->addSpacing(3 - Bar->spacing());
  Bar->addWidget(Help);

  Scroll = new QScrollArea(this);
  Scroll->setProperty("HelpContext", 17000);
  Scroll->setAlignment(Qt::AlignCenter);
  Scroll->setBackgroundRole(QPalette::Dark);
  Page = new TPreviewPage(this);
  Scroll->setWidget(Page);
  Scroll->viewport()->installEventFilter(this);

  auto* StatusBar = new QStatusBar(this);
  StatusBar->setSizeGripEnabled(false);
  Progress = new QProgressBar(StatusBar);
  Progress->setFixedWidth(150);
  Progress->setTextVisible(false);
  Status = new QLabel(tr("Working..."), StatusBar);
  StatusBar->addWidget(Progress);
  StatusBar->addWidget(Status, 1);

  auto* Main = new QVBoxLayout(this);
  Main->setContentsMargins(2, 2, 2, 0);
  Main->addLayout(Bar);
  Main->addWidget(Scroll, 1);
  Main->addWidget(StatusBar);

  connect(First, &QToolButton::clicked, this, [this] { GoTo(1); });
  connect(Prior, &QToolButton::clicked, this, [this] { GoTo(Current - 1); });
  connect(Next, &QToolButton::clicked, this, [this] { GoTo(Current + 1); });
  connect(Last, &QToolButton::clicked, this, [this] { GoTo(PagesProduced()); });
  // Pending messages run first, so a zoom takes the window's size after any resize.
  connect(ZoomWidth, &QPushButton::clicked, this, [this] {
    QCoreApplication::processEvents();
    SetZoom(TZoom::Width);
  });
  connect(Zoom100, &QPushButton::clicked, this, [this] {
    QCoreApplication::processEvents();
    SetZoom(TZoom::Full);
  });
  connect(ZoomFit, &QPushButton::clicked, this, [this] {
    QCoreApplication::processEvents();
    SetZoom(TZoom::Fit);
  });
  connect(Print, &QPushButton::clicked, this, [this] { PrintClicked(); });
  connect(Close, &QPushButton::clicked, this, &QDialog::reject);
  connect(Help, &QPushButton::clicked, this, [] { ShowReportHelp(17000); });
  connect(Page, &TPreviewPage::Clicked, this, [this] { PageClicked(); });

  auto Key = [this](QKeySequence Seq, auto Go) {
    connect(new QShortcut(Seq, this), &QShortcut::activated, this, Go);
  };
  Key(QKeySequence(Qt::Key_PageUp), [this] { GoTo(Current - 1); });
  Key(QKeySequence(Qt::Key_PageDown), [this] { GoTo(Current + 1); });
  Key(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { GoTo(1); });
  Key(QKeySequence(Qt::Key_Home), [this] { GoTo(1); });
  Key(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { GoTo(PagesProduced()); });
  Key(QKeySequence(Qt::Key_End), [this] { GoTo(PagesProduced()); });

  if (Parent) {
    // The top-level window, not the parent itself, is watched for Hide in eventFilter and compared
    // in ClosePreviewsOf.
    OpenedFrom = Parent->window();
    OpenedFrom->installEventFilter(this);
  }
  Bands = std::make_unique<TBandPainter>(Report, Setup, LayoutDpi, false);
  Running = true;
  // The report stays marked busy while it is laid out; ProduceSlice clears the mark when layout is
  // done and StopProduction when it is stopped early.
  MarkReportBusy(Report, true);
  CentreOnWorkArea(this, true);
  UpdateState();
  Relayout();
  // In front with the keyboard once shown, so that its keys (Esc above all) reach it, not the
  // window it came from.
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
  });
  // The first slice runs from the event loop after the constructor returns, never inside it.
  const quint64 Run = ++Generation;
  QTimer::singleShot(0, this, [this, Run] {
    if (Run == Generation) ProduceSlice();
  });
}

TQRSpecPreview::~TQRSpecPreview() {
  // Invalidates any queued slice and clears the busy mark before the preview leaves the list.
  StopProduction();
  Previews().removeOne(this);
}

QList<TQRSpecPreview*> TQRSpecPreview::OpenPreviews() { return Previews(); }

bool TQRSpecPreview::ClosePreviewsOf(QWidget* From) {
  QWidget* Window = From ? From->window() : nullptr;
  bool Closed = false;
  for (TQRSpecPreview* P : Previews()) {
    // A null From matches no window, so nothing is closed; the result is true only when a closed
    // preview was visible.
    if (!Window || P->OpenedFrom != Window) continue;
    Closed = Closed || P->isVisible();
    P->reject();
  }
  return Closed;
}

void TQRSpecPreview::ReportFreed(const TBandReport* Freed) {
  for (TQRSpecPreview* P : Previews()) {
    // A preview whose Bands are already reset has been handled, so a second notice is ignored.
    if (&P->Report != Freed || !P->Bands) continue;
    P->StopProduction();
    P->Bands.reset();  // nothing draws from the report any more
    // Current 0 makes paintEvent draw only the blank sheet.
    P->Current = 0;
    P->reject();
  }
}

int TQRSpecPreview::PagesProduced() const { return Bands ? Bands->Plan().PagesReady() : 0; }

// The report's estimate, at least 1, is the progress bar's maximum.
int TQRSpecPreview::ProviderCount() const { return Bands ? std::max(1, Report.PageEstimate()) : 1; }

void TQRSpecPreview::ProduceSlice() {
  if (!Running) return;
  const bool Done = Bands->PlanMore(SliceRows);
  if (Done) {
    Running = false;
    MarkReportBusy(Report, false);
  }
  // The first page is shown as soon as one is planned, without waiting for the rest.
  if (Current == 0 && PagesProduced() > 0) {
    Current = 1;
    Page->update();
  }
  UpdateState();
  if (Done) {
    Page->update();  // a report without a page count shows the final N now
    emit ProductionFinished();
    return;
  }
  // Re-queues itself under the same Generation, so a StopProduction between turns ends the chain.
  const quint64 Run = Generation;
  QTimer::singleShot(0, this, [this, Run] {
    if (Run == Generation) ProduceSlice();
  });
}

void TQRSpecPreview::StopProduction() {
  ++Generation;
  if (!Running) return;
  Running = false;
  MarkReportBusy(Report, false);
}

QString TQRSpecPreview::StatusText() const { return Status->text(); }

void TQRSpecPreview::UpdateState() {
  const int Produced = PagesProduced();
  // Until a page is shown the label keeps "Working..."; the total grows as pages are planned.
  if (Current > 0) Status->setText(tr("Page %1 of %2").arg(Current).arg(Produced));
  Progress->setMaximum(ProviderCount());
  Progress->setValue(std::min(Produced, Progress->maximum()));
  // The bar hides once layout ends or the planned pages equal the estimate.
  Progress->setVisible(Running && Produced != ProviderCount());
  First->setEnabled(Current > 1);
  Prior->setEnabled(Current > 1);
  // Next and Last follow the pages planned so far: at page 3 of 3 they stay off until page 4
  // arrives.
  Next->setEnabled(Current > 0 && Current < Produced);
  Last->setEnabled(Current > 0 && Current < Produced);
}

void TQRSpecPreview::GoTo(int Target) {
  // A target past the planned pages lands on the last planned one; below 1 or on the current page
  // nothing happens. A new page is shown from its top.
  Target = std::min(Target, PagesProduced());
  if (Target < 1 || Target == Current) return;
  Current = Target;
  Scroll->verticalScrollBar()->setValue(0);
  Page->update();
  UpdateState();
}

void TQRSpecPreview::SetZoom(TZoom M) {
  Mode = M;
  Relayout();
}

void TQRSpecPreview::Relayout() {
  const double ScreenPxPerMm = logicalDpiX() / 25.4;
  QSizeF Mm = Page->PageMm();
  QSize View = Scroll->viewport()->size();
  const int Bars = Scroll->verticalScrollBar()->sizeHint().width();
  // Full zoom is the screen's own pixels per mm, i.e. 100%.
  double Scale = ScreenPxPerMm;
  if (Mode == TZoom::Width)
    Scale = (View.width() - Bars - 2 * Border) / Mm.width();
  else if (Mode == TZoom::Fit)
    Scale = std::min((View.width() - 2 * Border) / Mm.width(),
                     (View.height() - 2 * Border) / Mm.height());
  // At least 0.2 px/mm, so a tiny view never gives a zero or negative size.
  Scale = std::max(Scale, 0.2);
  Percent = Scale / ScreenPxPerMm * 100;
  Page->SetScale(Scale);
}

bool TQRSpecPreview::eventFilter(QObject* Watched, QEvent* Event) {
  // The window the preview came from owns the report: when it is closed (not merely minimised)
  // the preview goes with it.
  if (Watched == OpenedFrom && Event->type() == QEvent::Hide && !Event->spontaneous() && isVisible())
    reject();
  // The page follows the room the scroll area has, which is known only after layout.
  if (Watched == Scroll->viewport() && Event->type() == QEvent::Resize && Mode != TZoom::Full)
    Relayout();
  return QDialog::eventFilter(Watched, Event);
}

TBandHit TQRSpecPreview::HitAtMm(QPointF Mm) const {
  // No page shown, or no painter, gives an empty hit.
  if (!Bands || Current < 1) return {};
  return Bands->HitAt(Current - 1, Mm);
}

TBandHit TQRSpecPreview::HitAt(QPoint PagePos) const { return HitAtMm(Page->ToPrintable(PagePos)); }

bool TQRSpecPreview::ShowTransactionsFor(const TBandHit& Hit) {
  // Only with a ShowTransactions callback, a hit on a row, and a row the report lets the user
  // drill into; otherwise false tells the caller the click was not used.
  if (!Job.ShowTransactions || Hit.Row < 0 || !Report.RowDrillable(Hit.Row)) return false;
  const auto Show = Job.ShowTransactions;
  Show(Hit.Row, Hit.Column);
  reject();
  return true;
}

bool TQRSpecPreview::ShowTransactionsAt(QPoint PagePos) { return ShowTransactionsFor(HitAt(PagePos)); }

QMenu* TQRSpecPreview::PreparePopup(QPoint PagePos) {
  const TBandHit Hit = HitAt(PagePos);
  if (!Job.ShowTransactions || Hit.Row < 0 || !Report.RowDrillable(Hit.Row)) return nullptr;
  auto* Menu = new QMenu(this);
  Menu->setObjectName(QStringLiteral("PreviewPopup"));
  // The hit is captured by value, so the action uses the place the menu was opened for.
  Menu->addAction(tr("Show Transactions"), this, [this, Hit] { ShowTransactionsFor(Hit); });
  return Menu;
}

// Under 99.5% a click goes to 100%, otherwise to Fit: Fit at 60%, then 100%, then Fit again.
void TQRSpecPreview::PageClicked() { SetZoom(Percent < 100 - 0.5 ? TZoom::Full : TZoom::Fit); }

void TQRSpecPreview::PrintClicked() {
  Print->setEnabled(false);
  // Both stay off while the range dialog and the print run; a cancel or a failed print turns them
  // back on.
  Close->setEnabled(false);
  // The pages laid out, once they all are; before that the provider's count when it says more.
  // An estimate may fall short of the pages there are, so it never cuts the print.
  const bool Complete = Bands && Bands->Plan().Complete();
  // Example: 12 pages planned of an estimate of 40 gives 40; once planning is complete at 12, the
  // estimate is ignored and 12 is used.
  const int PageCount = std::max({1, PagesProduced(), Complete ? 0 : Report.PageEstimate()});
  int FirstPage = 1;
  int LastPage = PageCount;
  int Copies = Job.Copies;
  if (!AskPrintRange(FirstPage, LastPage, Copies, this)) {
    Print->setEnabled(true);
    Close->setEnabled(true);
    return;
  }
  // Layout stops before printing, which also clears this preview's busy mark.
  StopProduction();
  UpdateState();
  Job.FirstPage = FirstPage;
  // Example: with 40 pages, a last page of 40 is stored as 0.
  Job.LastPage = LastPage >= PageCount ? 0 : LastPage;  // up to the last page: to the end
  Job.Copies = Copies;
  // The print runs once this click has been handled and pending messages have run.
  QMetaObject::invokeMethod(this, [this] { DeferredPrint(); }, Qt::QueuedConnection);
}

void TQRSpecPreview::DeferredPrint() {
  // Closed with its window, or its report freed, while messages ran: nothing is printed.
  auto Gone = [this] { return !Bands || !isVisible(); };
  // Gone is checked again after each nested event loop, since the preview can close or lose its
  // report during one.
  if (Gone()) return;
  if (ReportBusy(Report)) {
    // Another run of the report may end meanwhile: wait up to 2 seconds for it.
    QEventLoop Wait;
    QTimer Poll, Limit;
    connect(&Poll, &QTimer::timeout, &Wait, [&] {
      if (!ReportBusy(Report)) Wait.quit();
    });
    connect(&Limit, &QTimer::timeout, &Wait, &QEventLoop::quit);
    // Checks every 20 ms and gives up after 2000 ms; the processEvents afterwards lets queued
    // closes run before Gone is checked.
    Poll.start(20);
    Limit.setSingleShot(true);
    Limit.start(2000);
    Wait.exec();
    QCoreApplication::processEvents();
    if (Gone()) return;
    if (ReportBusy(Report)) {
      QMessageBox Box(QMessageBox::NoIcon, windowTitle(), tr("Report not available"),
                      QMessageBox::Ok, this);
      Box.exec();
      if (Gone()) return;
    }
  }
  if (PrintReport(Report, Setup, Job, this)) {
    PrintDone = true;
    accept();
    return;
  }
  Print->setEnabled(true);
  Close->setEnabled(true);
}
