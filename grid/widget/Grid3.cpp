/*
 * The grid widget's core: construction, colour settings, the layout of scroll ranges and buffers,
 * row scrolling, column widths, sort state, the corner and row buttons, and the lock screen with
 * its sliding picture. Layout is the hub that most settings end in: it derives the visible row
 * count, clamps firstRow_ and firstCol_ to the scroll bars' ranges, resizes the title buffer and
 * refreshes the row buttons and unlock button before scheduling a paint. pendingFirstRow_ carries
 * the column set's remembered scroll position until SetRowCount supplies a real row count. Lock
 * and UnLock animate through SlideLock, which repaints synchronously and pumps events.
 */
#include "Grid3.h"

#include "ColourValues.h"
#include "ColumnTitleHint.h"
#include "GridColours.h"
#include "GridPictures.h"
#include "RowBackgroundCache.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QThread>

// The unlock button and the title hint are children of the grid and start hidden. rowTexts_ starts
// with ten empty slots, the buffer that OnGetText fills.
TGrid3::TGrid3(QWidget* parent)
    : TG3BtnScrollControl(parent),
      unlockBtn_(new QPushButton(QStringLiteral("Un&lock"), this)),
      hint_(new TColumnTitleHint(this)) {
  // The paint event covers the whole widget, so Qt skips clearing the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);  // the keyboard moves the current row
  rowTexts_ = QStringList(10, QString());
  builtInLock_ = LockPicture();

  QFont bold(QStringLiteral("Arial"), 10);
  bold.setBold(true);
  unlockBtn_->setFont(bold);
  unlockBtn_->setFixedSize(80, 25);
  unlockBtn_->setToolTip(QStringLiteral("Click here to open up the Worksheet"));
  unlockBtn_->setFocusPolicy(Qt::NoFocus);
  unlockBtn_->hide();
  // The button goes through RequestUnlock, so OnAllowUnLock can still refuse the unlock.
  connect(unlockBtn_, &QPushButton::clicked, this, [this] { RequestUnlock(); });
  hint_->hide();

  ApplyScheme();
  gridColor_ = clBtnFace;  // replaced below by the scheme's line colour
  // Derives gridColor_ from the button face and runs Layout.
  SetLowColour(false);
}

TGrid3::~TGrid3() = default;

// ---- settings ----

void TGrid3::SetGridInfo(TGridInfo* info) {
  // A different column set forgets the current row, whose index belonged to the old set; setting
  // the same set again keeps it.
  if (info != info_) currentRow_ = -1;
  info_ = info;
  if (info_) {
    info_->SetRowHeight(RowHeight);
    // A cache of another type, or none, is replaced by a Qt row background cache; one of that type
    // already in the set is kept.
    if (!dynamic_cast<TQtRowBackgroundCache*>(info_->RowCache()))
      info_->SetRowCache(std::make_unique<TQtRowBackgroundCache>());
    // The set's remembered position holds until the owner gives the new row count.
    firstRow_ = pendingFirstRow_ = info_->ScrollBarPos;
  } else {
    // With no set, scrolling starts at the top and no position is pending.
    firstRow_ = 0;
    pendingFirstRow_ = -1;
  }
  firstCol_ = 0;
  Layout();
}

void TGrid3::SetMaxCols(int n) {
  // A negative count gives an empty list; MaxCols reads the list's size back.
  rowTexts_ = QStringList(qMax(0, n), QString());
  RedrawRows();
}

void TGrid3::SetGridColor(TColor c) {
  gridColor_ = c;
  Layout();
}

void TGrid3::SetGradients(bool on) {
  gradients_ = on;
  Layout();
}

void TGrid3::SetLockGlyph(const QImage& picture) {
  lockGlyph_ = picture;
  update();
}

void TGrid3::SetLowColour(bool on) {
  lowColour_ = on;
  ApplyScheme();
  const QColor face = ToQColor(clBtnFace);
  // Low colour lines use the system shadow; otherwise the face shifted with the false flag, the
  // same shade ApplyScheme gives lineShade_, converted back into a TColor.
  if (on) {
    gridColor_ = clBtnShadow;
  } else {
    const QColor line = ShiftedColour(face, 30, false);
    gridColor_ = PaletteRGB(line.red(), line.green(), line.blue());
  }
  Layout();
}

// The true and false flags of ShiftedColour give the background and the line shade. Passing them
// to the row buttons also clears the faces those buttons cached in the old colours.
void TGrid3::ApplyScheme() {
  const QColor face = ToQColor(clBtnFace);
  background_ = lowColour_ ? face : ShiftedColour(face, 30, true);
  lineShade_ = lowColour_ ? ToQColor(clBtnShadow) : ShiftedColour(face, 30, false);
  transferColour_ = lowColour_ ? ToQColor(0x01000000u | 233u) : QColor(187, 187, 187);
  Buttons()->SetColours(background_, lineShade_);
}

void TGrid3::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
    if (auto* cache = Cache()) cache->key = 0;  // system colours may have changed under the strips
    // The base class handler still runs after the colours and layout are redone.
    ApplyScheme();
    Layout();
  }
  TG3BtnScrollControl::changeEvent(e);
}

// ---- layout ----

int TGrid3::BufferWidth() const {
  // Starts from the sum of the maximal widths and lets OnGetMaxWidth adjust it, then raises it to
  // the shown width and the data area. Example: sum 600, handler lowers it to 400, visible width
  // 450, data area 500: the buffer is 500 wide.
  int w = info_ ? info_->ColInfo.MaxWidthSum() : 0;
  if (OnGetMaxWidth) OnGetMaxWidth(w);
  // Widths read from a file may exceed their limits; never cut a shown column.
  if (info_) w = qMax(w, info_->ColInfo.VisibleWidth());
  return qMax(w, DataRect().width());
}

// Walks the collection skipping hidden columns; v counts visible columns, so dragCol_ is compared
// as a visible index. Columns before firstCol_ are skipped and left counts from the first shown
// one. Example: widths 50, hidden, 80, 60 with firstCol_ 1 give {2,0,80} and {3,80,60}.
std::vector<TGrid3::VisCol> TGrid3::ShownColumns(bool titles) const {
  std::vector<VisCol> cols;
  if (!info_) return cols;
  const TColumns& c = info_->ColInfo;
  const bool outline = titles && mode_ == BorderDrag && !AnimationOn;
  int v = 0, left = 0;
  for (int i = 0; i < c.Count(); ++i) {
    const TColProperty& col = c.Items(i);
    if (!col.Visible) continue;
    const int width = outline && v == dragCol_ ? dragWidth_ : col.Width;
    if (v++ < firstCol_) continue;
    cols.push_back({i, left, width});
    left += width;
  }
  return cols;
}

// Returns the smallest k whose remaining width fits the data area, so the last column can reach
// the right edge but no further. Example: total 450, avail 300, WidthBefore giving 0, 100, 300:
// 450, 350 and 150 are left, so k is 2.
int TGrid3::MaxFirstCol() const {
  if (!info_) return 0;
  const TColumns& c = info_->ColInfo;
  const int n = c.VisibleCount(), total = c.VisibleWidth(), avail = DataRect().width();
  for (int k = 0; k < n; ++k)
    if (total - c.WidthBefore(k) <= avail) return k;
  return qMax(0, n - 1);
}

void TGrid3::Layout() {
  const QRect d = DataRect();
  // One pixel is kept free below the rows. Example: height 255 gives (255 - 26 - 28 - 1) / 20 = 10
  // rows; a negative result becomes 0.
  visibleRows_ = qMax(0, (d.height() - TitleHeight - TotalsHeight - 1) / RowHeight);
  // The last first row that still fills the screen; the page size never drops below 1.
  const int maxRow = qMax(0, rowCount_ - visibleRows_);
  VertScrollBar()->SetRange(0, maxRow, qMax(1, visibleRows_));
  // With a row count of 0 maxRow is 0, so a remembered position clamped here would be lost; that
  // is why it stays pending until SetRowCount.
  firstRow_ = qBound(0, pendingFirstRow_ >= 0 ? pendingFirstRow_ : firstRow_, maxRow);
  VertScrollBar()->SetPosition(firstRow_);
  HorzScrollBar()->SetRange(0, MaxFirstCol(), 1);
  firstCol_ = qBound(0, firstCol_, HorzScrollBar()->Max());
  HorzScrollBar()->SetPosition(firstCol_);
  // Written back only when nothing is pending, so a Layout before the row count arrives keeps the
  // remembered ScrollBarPos.
  if (info_ && pendingFirstRow_ < 0) info_->ScrollBarPos = firstRow_;

  // The title buffer holds both the title and the totals rows and is rebuilt when its width or the
  // device pixel ratio differs.
  if (LogicalSize(titleBuffer_).width() != BufferWidth() || titleBuffer_.devicePixelRatio() != devicePixelRatioF())
    titleBuffer_ = ScreenBuffer(BufferWidth(), TitleHeight + TotalsHeight, devicePixelRatioF());
  titlesValid_ = false;
  // Rows that RedrawRow marked are drawn plain on the next paint.
  forcedKinds_.clear();
  UpdateButtons();
  PlaceUnlockButton();
  update();
}

void TGrid3::UpdateButtons() {
  // Example: 25 rows, firstRow_ 20, 10 visible: 5 buttons. Locked, there are none.
  const int shown = locked_ ? 0 : qBound(0, rowCount_ - firstRow_, visibleRows_);
  std::vector<QColor> colours(static_cast<std::size_t>(shown));
  if (OnGetRowColor)
    for (int i = 0; i < shown; ++i) {
      // A row the handler leaves alone gets colour 0; without a handler the colours stay invalid
      // and the button control falls back to its shade.
      TColor c = 0;
      OnGetRowColor(firstRow_ + i, c);
      colours[std::size_t(i)] = ToQColor(c);
    }
  Buttons()->SetLocked(locked_);
  Buttons()->SetButtons(shown, std::move(colours));
  // Nothing scrolls behind the lock screen or in a disabled grid.
  HorzScrollBar()->setEnabled(enabled_ && !locked_);
  VertScrollBar()->setEnabled(enabled_ && !locked_);
}

void TGrid3::resizeEvent(QResizeEvent* e) {
  TG3BtnScrollControl::resizeEvent(e);
  Layout();
}

// ---- operations ----

void TGrid3::SetRowCount(int n) {
  // A negative count counts as 0, and a current row past the new end is dropped.
  rowCount_ = qMax(0, n);
  if (currentRow_ >= rowCount_) currentRow_ = -1;
  if (!locked_) enabled_ = true;
  Layout();
  // Cleared after Layout, so the remembered position is applied once, clamped to the new range,
  // and then recorded in ScrollBarPos.
  pendingFirstRow_ = -1;
  if (info_) info_->ScrollBarPos = firstRow_;
}

void TGrid3::Activate() {
  if (!locked_) enabled_ = true;
  else lockY_ = LockTargetY();
  blank_ = noData_ = false;
  unlockBtn_->setVisible(locked_);
  Layout();
}

void TGrid3::ClearGrid(bool disable) {
  noData_ = true;
  rowCount_ = 0;
  currentRow_ = -1;
  // Disabling also drops the lock without animation.
  if (disable) {
    locked_ = false;
    unlockBtn_->hide();
    enabled_ = false;
  }
  Layout();
}

void TGrid3::SetBlank(bool on) {
  if (blank_ == on) return;  // Activate shows the rows already: no second paint
  blank_ = on;
  update();
}

void TGrid3::MoveFirstRow(int to) {
  pendingFirstRow_ = -1;
  // Any call, even one that moves nothing, ends a pending remembered position.
  const int delta = to - firstRow_;
  if (delta == 0) return;
  firstRow_ = to;
  if (info_) info_->ScrollBarPos = firstRow_;
  VertScrollBar()->SetPosition(firstRow_);
  UpdateButtons();
  // The rows still on screen move with the window system's pixels; only the new rows are drawn.
  const QRect d = DataRect();
  const QRect rows(d.left(), RowsTop(), d.width(), visibleRows_ * RowHeight);
  const bool marked = !forcedKinds_.isEmpty();  // a marked row on screen must be drawn plain again
  forcedKinds_.clear();
  // Behind the lock screen no row pixels are on screen to move.
  if (isVisible() && !locked_ && !marked && qAbs(delta) < visibleRows_) scroll(0, -delta * RowHeight, rows);
  else update(rows);
}

bool TGrid3::ScrollBy(int n) {
  // A locked worksheet does not scroll (the owner places it with ScrollToTop and ScrollToEnd).
  if (locked_) return false;
  const int to = firstRow_ + n;
  // An out-of-range target is refused whole, with no partial move. Example: firstRow_ 5, maximum
  // 8, n 4: target 9, so false.
  if (to < VertScrollBar()->Min() || to > VertScrollBar()->Max()) return false;
  MoveFirstRow(to);
  return true;
}

void TGrid3::ScrollToTop() { MoveFirstRow(0); }

// The last position: the final rows fill the screen.
void TGrid3::ScrollToEnd() { MoveFirstRow(VertScrollBar()->Max()); }

void TGrid3::RedrawRows() {
  forcedKinds_.clear();
  update();
}

void TGrid3::RedrawRow(int row, int kind) {
  const int screenRow = row - firstRow_;
  // Rows off screen are ignored, as is every row while locked.
  if (screenRow < 0 || screenRow >= visibleRows_ || locked_) return;
  // forcedKinds_ records the kind for the paint; dkNormal removes the mark.
  if (kind == dkNormal) forcedKinds_.remove(row);
  else forcedKinds_.insert(row, kind);
  const QRect d = DataRect();
  const QRect r(d.left(), RowsTop() + screenRow * RowHeight, d.width(), RowHeight);
  // The synchronous repaint puts the mark on screen before the caller goes on, as with the pop-up
  // in mousePressEvent.
  if (isVisible()) repaint(r);
  else update(r);
}

void TGrid3::SetColumnWidths(int mode) {
  if (!info_) return;
  TColumns& c = info_->ColInfo;
  for (int i = 0; i < c.Count(); ++i) {
    TColProperty& col = c.Items(i);
    // Mode 0 gives MinWidth, 1 MaxWidth and any other value DefaultWidth, for hidden columns too.
    col.Width = mode == 0 ? col.MinWidth : mode == 1 ? col.MaxWidth : col.DefaultWidth;
  }
  Layout();
}

// Without a column set the getters give -1 and ascending, and the setters only mark the titles for
// recomposing.
int TGrid3::SortIndex() const { return info_ ? info_->SortIndex : -1; }
void TGrid3::SetSortIndex(int index) {
  if (info_) info_->SortIndex = index;
  titlesValid_ = false;
  update();
}
TSortDirection TGrid3::SortDirection() const { return info_ ? info_->SortDirection : sdAscending; }
void TGrid3::SetSortDirection(TSortDirection d) {
  if (info_) info_->SortDirection = d;
  titlesValid_ = false;
  update();
}

// ---- scroll bars and buttons ----

void TGrid3::VertPosChanged(bool) {
  const int to = VertScrollBar()->Position();
  if (to != firstRow_) MoveFirstRow(to);
}

void TGrid3::HorzPosChanged(bool) {
  const int to = HorzScrollBar()->Position();
  if (to == firstCol_) return;
  firstCol_ = to;
  // Moving columns recomposes the title buffer and repaints the whole widget; no pixels are
  // scrolled.
  titlesValid_ = false;
  update();
}

void TGrid3::RowBtnClicked(int index) {
  if (index == TGrid3BtnControl::TopButton) {
    if (locked_) {
      RequestUnlock();
      return;
    }
    // Layout runs again below because firstCol_ changes after SetColumnWidths has laid out.
    SetColumnWidths(2);
    firstCol_ = 0;
    Layout();
    if (OnSpecBtnClick) OnSpecBtnClick(1);
  } else if (index == TGrid3BtnControl::BottomButton) {
    if (DisallowColBtns || locked_) return;
    // The report comes after the lock animation has finished.
    Lock();
    if (OnSpecBtnClick) OnSpecBtnClick(0);
  } else if (index >= 0 && enabled_ && !noData_ && !locked_) {
    // Index is the button's screen row; a button below the last row does nothing.
    const int row = firstRow_ + index;
    if (row < rowCount_ && OnRowBtnClick) OnRowBtnClick(row);
  }
}

// ---- lock screen ----

static const QImage& TGrid3Lock(const QImage& glyph, const QImage& builtIn) { return glyph.isNull() ? builtIn : glyph; }

int TGrid3::LockTargetY() const {
  const QRect d = DataRect();
  const int h = TGrid3Lock(lockGlyph_, builtInLock_).height();
  // Centres the picture, the 25 pixel button and the 16 pixel gap in the data area, at least 8
  // pixels below its top. Example: height 300, picture 64 high: (300 - 64 - 25 - 16) / 2 = 97.
  return d.top() + qMax(8, (d.height() - h - 25 - 16) / 2);
}

void TGrid3::PlaceUnlockButton() {
  const QRect d = DataRect();
  const int h = TGrid3Lock(lockGlyph_, builtInLock_).height();
  // Centred horizontally, 16 pixels under the picture, matching the gap LockTargetY allows.
  unlockBtn_->move(d.left() + (d.width() - unlockBtn_->width()) / 2, LockTargetY() + h + 16);
}

void TGrid3::SlideLock(int from, int to) {
  // Steps of 12 pixels, each painted at once with events pumped and LockSlideDelay milliseconds
  // between them; a hidden grid skips straight to the end.
  const int step = from < to ? 12 : -12;
  if (isVisible()) {
    for (int y = from; step > 0 ? y < to : y > to; y += step) {
      lockY_ = y;
      repaint();
      QCoreApplication::processEvents();
      if (LockSlideDelay > 0) QThread::msleep(unsigned(LockSlideDelay));
    }
  }
  // The loop stops before reaching the target, so the end point is set exactly here.
  lockY_ = to;
}

void TGrid3::Lock() {
  if (locked_) return;
  locked_ = true;
  enabled_ = false;
  mode_ = Idle;
  hint_->hide();
  // State is set first, so the buttons hide and the scroll bars disable; processEvents lets that
  // show before the slide.
  UpdateButtons();
  QCoreApplication::processEvents();
  const int h = TGrid3Lock(lockGlyph_, builtInLock_).height();
  // The picture starts just above the data area and slides down into place.
  SlideLock(DataRect().top() - h, LockTargetY());
  PlaceUnlockButton();
  unlockBtn_->show();
  update();
}

void TGrid3::UnLock() {
  if (!locked_) return;
  unlockBtn_->hide();
  const int h = TGrid3Lock(lockGlyph_, builtInLock_).height();
  SlideLock(lockY_, DataRect().top() - h);
  // The lock is cleared only after the picture has slid out above the data area; Layout then
  // restores the buttons and scroll bars.
  locked_ = false;
  enabled_ = true;
  Layout();
}

bool TGrid3::RequestUnlock() {
  if (!locked_) return true;
  bool allow = true;
  // The handler gets the picture's position: the data area's horizontal centre and lockY_.
  if (OnAllowUnLock) OnAllowUnLock(allow, QPoint(DataRect().center().x(), lockY_));
  if (allow) {
    UnLock();
  } else {
    unlockBtn_->update();
    update();
  }
  return allow;
}
