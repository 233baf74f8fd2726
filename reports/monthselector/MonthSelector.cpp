/*
 * Lets the user pick a range of months from a grid of TMonthRange::Rows by TMonthRange::Cols
 * cells, one per month. The year is shown beside the grid, and a column of arrow buttons turns the
 * view by half a year. All choosing lives in FRange: mouse clicks, Space and Enter go to its
 * Click, and the arrows and Reset go to Up, Down and Reset. Every change is followed by Changed,
 * which enables OK only once a start month exists, enables each arrow as FRange allows, and
 * repaints. ShowMonthSelector finds the first and last transaction months, places and runs the
 * dialog modally, and turns an accepted range into two dates.
 */
#include "MonthSelector.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "Bevel.h"
#include "MoneyFormat.h"
#include "TransList.h"

namespace {

// The months as the regional settings name them.
QString MonthLabel(int Month) { return QString::fromStdString(Regional().ShortMonthNames[static_cast<std::size_t>(Month)]); }
// Width of the left column of tool buttons; it is also part of FGridLeft, so the year text starts
// to its right.
constexpr int ArrowWidth = 30;
// Height of the strip under the grid that holds Reset, OK and Cancel.
constexpr int ButtonRowHeight = 34;

// NoFocus keeps a click on an arrow from taking the keyboard focus, because keyPressEvent moves
// the cursor only while the dialog itself has focus.
QToolButton* MakeTool(QWidget* Parent, Qt::ArrowType Arrow, const QString& Tip) {
  auto* Btn = new QToolButton(Parent);
  Btn->setArrowType(Arrow);
  Btn->setToolTip(Tip);
  Btn->setFocusPolicy(Qt::NoFocus);
  return Btn;
}

// The reset picture: a circular arrow.
QIcon ResetIcon() {
  QPixmap Pix(16, 16);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(QPen(Qt::black, 2));
  // Angles are in sixteenths of a degree: the arc runs from 60° through 340°, leaving a gap at the
  // upper right where the arrowhead below is drawn.
  P.drawArc(QRect(3, 3, 10, 10), 60 * 16, 280 * 16);
  P.setPen(Qt::NoPen);
  P.setBrush(Qt::black);
  P.drawPolygon(QPolygon({QPoint(9, 0), QPoint(14, 4), QPoint(9, 7)}));
  return QIcon(Pix);
}

}  // namespace

TMonthSelector::TMonthSelector(TYearMonth First, TYearMonth Last, QWidget* Parent)
    : QDialog(Parent), FRange(First, Last) {
  setWindowTitle(QStringLiteral("Month Selector"));
  FYearFont = font();
  FYearFont.setBold(true);
  FYearFont.setPointSizeF(FYearFont.pointSizeF() + 2);
  QFontMetrics Big(FYearFont), Normal(font());
  // The left margin fits a four-digit year in the bold year font, plus the arrow column and a 12
  // px gap.
  FGridLeft = Big.horizontalAdvance(QStringLiteral("1997")) + ArrowWidth + 12;
  FCellH = Normal.height() + 5;
  // Cells as wide as the widest month name in the bold cell font, at least three letters.
  QFont Bold = font();
  Bold.setBold(true);
  int ThreeX = Normal.horizontalAdvance(QStringLiteral("XXX"));
  for (int M = 0; M < 12; ++M) ThreeX = std::max(ThreeX, QFontMetrics(Bold).horizontalAdvance(MonthLabel(M)));
  FCellW = ThreeX + 10;
  int GridHeight = TMonthRange::Rows * FCellH;
  // The width is the grid's six cells of ThreeX plus their 10 px padding (60 of the 68) plus an 8
  // px right margin; the height is the grid plus the button strip. It must be fixed here because
  // the Cancel button is placed from width() below.
  setFixedSize(6 * ThreeX + FGridLeft + 68, GridHeight + ButtonRowHeight);

  FUp = MakeTool(this, Qt::UpArrow, tr("Previous half year"));
  FDown = MakeTool(this, Qt::DownArrow, tr("Next half year"));
  FReset = MakeTool(this, Qt::NoArrow, tr("Start again"));
  FReset->setIcon(ResetIcon());
  FUp->setGeometry(2, 0, ArrowWidth, FCellH);
  FDown->setGeometry(2, FCellH, ArrowWidth, FCellH);
  // Centres the 26 px Reset button in the 34 px strip, 4 px below the grid.
  FReset->setGeometry(2, GridHeight + (ButtonRowHeight - 26) / 2, ArrowWidth, 26);
  connect(FUp, &QToolButton::clicked, this, [this] { FRange.Up(); Changed(); });
  connect(FDown, &QToolButton::clicked, this, [this] { FRange.Down(); Changed(); });
  connect(FReset, &QToolButton::clicked, this, [this] { FRange.Reset(); Changed(); });

  FOk = new QPushButton(QStringLiteral("OK"), this);
  FCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // OK and Cancel share one size: OK's preferred width, but at least 64 px.
  QSize BtnSize(std::max(FOk->sizeHint().width(), 64), 26);
  int BtnTop = GridHeight + (ButtonRowHeight - BtnSize.height()) / 2;
  // Cancel sits 8 px from the right edge, and OK 4 px to its left.
  FCancel->setGeometry(width() - 8 - BtnSize.width(), BtnTop, BtnSize.width(), BtnSize.height());
  FOk->setGeometry(FCancel->x() - 4 - BtnSize.width(), BtnTop, BtnSize.width(), BtnSize.height());
  FOk->setDefault(true);
  FOk->setProperty("HelpContext", 10);
  FCancel->setProperty("HelpContext", 20);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The grid takes the keys; OK and Cancel are still reached with Tab.
  setFocusPolicy(Qt::StrongFocus);
  // With TabFocus only, clicking OK or Cancel does not take focus from the grid, so the arrow keys
  // keep working after a click.
  FOk->setFocusPolicy(Qt::TabFocus);
  FCancel->setFocusPolicy(Qt::TabFocus);
  // The cursor starts on the first month with data in the view.
  for (int I = 0; I < TMonthRange::Rows * TMonthRange::Cols; ++I)
    if (FRange.InData(FRange.Cell(I / TMonthRange::Cols, I % TMonthRange::Cols))) {
      FCurRow = I / TMonthRange::Cols;
      FCurCol = I % TMonthRange::Cols;
      break;
    }
  // Sets the first enabled states: OK starts disabled because FRange has no start yet. If no cell
  // in the first view holds data, the cursor stays on row 0, column 0.
  Changed();
}

void TMonthSelector::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Takes focus once shown, so the first arrow key reaches keyPressEvent rather than a button.
  setFocus();
}

void TMonthSelector::MoveCursor(int Step) {
  constexpr int Cells = TMonthRange::Rows * TMonthRange::Cols;
  // Works on the cell's index in reading order. Example: the view is Jul 2001 .. Jun 2002 with the
  // cursor on Jul 2001 (index 0); Left gives −1, Up turns the view to Jan .. Dec 2001, and 5 is
  // Jun 2001. If Up is not allowed, the clamp leaves the cursor on index 0.
  int I = FCurRow * TMonthRange::Cols + FCurCol + Step;
  // The view turns by half a year (six cells) when the cursor leaves it and the arrow allows.
  while (I < 0 && FRange.UpEnabled()) {
    FRange.Up();
    I += TMonthRange::Cols;
  }
  while (I >= Cells && FRange.DownEnabled()) {
    FRange.Down();
    I -= TMonthRange::Cols;
  }
  I = std::clamp(I, 0, Cells - 1);
  FCurRow = I / TMonthRange::Cols;
  FCurCol = I % TMonthRange::Cols;
  Changed();
}

// Grid keys are handled only while the dialog itself has focus; with OK or Cancel focused, keys go
// to QDialog's usual handling.
void TMonthSelector::keyPressEvent(QKeyEvent* Event) {
  if (!hasFocus()) {
    QDialog::keyPressEvent(Event);
    return;
  }
  switch (Event->key()) {
    case Qt::Key_Left: MoveCursor(-1); break;
    case Qt::Key_Right: MoveCursor(1); break;
    case Qt::Key_Up: MoveCursor(-TMonthRange::Cols); break;
    case Qt::Key_Down: MoveCursor(TMonthRange::Cols); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // The start, the end and whether a start exists are noted before Click, so an Enter that
      // changes none of them can be treated as a confirmation.
      const TYearMonth M = FRange.Cell(FCurRow, FCurCol);
      const TYearMonth Start = FRange.Start(), End = FRange.End();
      const bool Had = FRange.HasStart();
      FRange.Click(M);
      Changed();
      const bool Same = Had == FRange.HasStart() && Start == FRange.Start() && End == FRange.End();
      // Space only ever picks. Return or Enter on a month that leaves the range unchanged closes
      // with OK, but only when OK is enabled, so there is no accept without a start.
      if (Same && Event->key() != Qt::Key_Space && FOk->isEnabled()) accept();
      break;
    }
    default:
      QDialog::keyPressEvent(Event);
      return;
  }
  // A handled key is accepted; keys in the default branch return earlier so that QDialog still
  // handles them, Escape included.
  Event->accept();
}

QRect TMonthSelector::CellRect(int Row, int Col) const {
  // The grid's origin is (FGridLeft, 0). Example: row 1, column 2 starts at x = FGridLeft +
  // 2·FCellW and y = FCellH.
  return QRect(FGridLeft + Col * FCellW, Row * FCellH, FCellW, FCellH);
}

// Every change to FRange goes through here, so the button states and the picture never lag behind
// the range.
void TMonthSelector::Changed() {
  FOk->setEnabled(FRange.HasStart());
  FUp->setEnabled(FRange.UpEnabled());
  FDown->setEnabled(FRange.DownEnabled());
  update();
}

void TMonthSelector::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const QPalette& Pal = palette();
  QColor Shadow = Pal.color(QPalette::Dark), Light = Pal.color(QPalette::Light);
  QFont CellFont = font();
  CellFont.setBold(true);
  P.setFont(CellFont);
  for (int Row = 0; Row < TMonthRange::Rows; ++Row) {
    for (int Col = 0; Col < TMonthRange::Cols; ++Col) {
      TYearMonth M = FRange.Cell(Row, Col);
      QRect R = CellRect(Row, Col);
      bool Chosen = FRange.Chosen(M), Data = FRange.InData(M);
      // Cells outside the data and the choice keep the button colour with shadow-coloured text.
      QColor Back = Pal.color(QPalette::Button), Text = Shadow;
      if (Chosen) {
        Back = QColor(0, 0, 255);
        Text = Qt::white;
      } else if (Data) {
        // Data months alternate by year so that the turn of the year shows: odd years are dark red
        // (2001 gives 128,0,0) and even years dark green.
        Back = M.Year % 2 ? QColor(128, 0, 0) : QColor(0, 128, 0);
        Text = Qt::white;
      }
      P.fillRect(R, Back);
      if (Chosen || Data) DrawBevel(Chosen, 2, P, Light, Shadow, R);
      P.setPen(Text);
      P.drawText(R, Qt::AlignCenter, MonthLabel(M.Month));
    }
  }
  if (hasFocus()) {  // the keyboard's cell, framed in the focus colour
    P.setPen(QPen(Pal.color(QPalette::Highlight), 2));
    P.setBrush(Qt::NoBrush);
    // The 2 px pen is inset by a pixel, so the frame stays inside the cell instead of spilling
    // onto its neighbours.
    P.drawRect(QRectF(CellRect(FCurRow, FCurCol)).adjusted(1, 1, -1, -1));
  }
  // The year beside its months: once when the view is one calendar year, else one for each row.
  P.setFont(FYearFont);
  P.setPen(Pal.color(QPalette::WindowText));
  // The year column runs from just right of the arrows to 2 px short of the grid.
  QRect Area(ArrowWidth + 4, 0, FGridLeft - ArrowWidth - 6, TMonthRange::Rows * FCellH);
  int Y = FRange.ShownYear();
  // Example: the view Jul 2001 .. Jun 2002 is half-shifted with ShownYear 2001, so 2001 is drawn
  // beside the top row and 2002 beside the bottom row.
  if (!FRange.HalfShift()) {
    P.drawText(Area, Qt::AlignCenter, QString::number(Y));
  } else {
    P.drawText(QRect(Area.left(), 0, Area.width(), FCellH), Qt::AlignCenter, QString::number(Y));
    P.drawText(QRect(Area.left(), FCellH, Area.width(), FCellH), Qt::AlignCenter, QString::number(Y + 1));
  }
}

void TMonthSelector::mousePressEvent(QMouseEvent* Event) {
  QPoint At = Event->position().toPoint();
  // A press on a cell goes to Click; a press anywhere else falls through to QDialog and leaves the
  // range unchanged.
  for (int Row = 0; Row < TMonthRange::Rows; ++Row)
    for (int Col = 0; Col < TMonthRange::Cols; ++Col)
      if (CellRect(Row, Col).contains(At)) {
        FRange.Click(FRange.Cell(Row, Col));
        Changed();
        return;
      }
  QDialog::mousePressEvent(Event);
}

bool ShowMonthSelector(const TTransList& Trans, QPoint At, TDateTime& From, TDateTime& To, QWidget* Parent) {
  if (Trans.Count() == 0) return false;
  // The master order is by date; the smallest and largest dates are taken anyway so that a list
  // not yet sorted cannot give a first month after the last.
  TDateTime First = Trans.Items(0).Date, Last = First;
  // Starting from item 0 and comparing from item 1 on means that a single transaction gives First
  // equal to Last.
  for (int I = 1; I < Trans.Count(); ++I) {
    First = std::min(First, Trans.Items(I).Date);
    Last = std::max(Last, Trans.Items(I).Date);
  }
  TMonthSelector Dlg(MonthOfDate(First), MonthOfDate(Last), Parent);
  // Kept on the screen when the caller's panel is near its edge.
  if (QScreen* Screen = QGuiApplication::screenAt(At)) {
    QRect Work = Screen->availableGeometry();
    // The upper bound is never below the lower, so std::clamp stays valid when the dialog is wider
    // or taller than the work area; in that case it is pinned to the left or top edge.
    At.setX(std::clamp(At.x(), Work.left(), std::max(Work.left(), Work.right() - Dlg.width())));
    At.setY(std::clamp(At.y(), Work.top(), std::max(Work.top(), Work.bottom() - Dlg.height())));
  }
  Dlg.move(At);
  // On Cancel, or on an accept without a start, From and To are left as they were.
  if (Dlg.exec() != QDialog::Accepted || !Dlg.Range().HasStart()) return false;
  From = Dlg.Range().FromDate();
  To = Dlg.Range().ToDate();
  return true;
}
