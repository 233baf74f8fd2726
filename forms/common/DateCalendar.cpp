/*
 * Draws a month page by hand: a header with two arrow buttons and a caption, a row of day names,
 * and a 7 by 6 grid that starts on the locale's first day of the week. FDate is the only state
 * that input changes; SetDate updates the caption and repaints. FirstShown, DayRect and DayAt
 * convert between dates and cells using the same grid that paintEvent draws. A click or Enter
 * emits Picked, and the box that owns the page then closes it.
 */
#include "DateCalendar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "MoneyFormat.h"

namespace {
constexpr int CellW = 30, CellH = 22, HeaderH = 28, NamesH = 20, Rows = 6;
}

TDateCalendar::TDateCalendar(QWidget* Parent) : QFrame(Parent), FFirstDay(QLocale().firstDayOfWeek()) {
  setObjectName(QStringLiteral("DateCalendar"));
  setFrameShape(QFrame::Box);
  setFocusPolicy(Qt::StrongFocus);
  // 7 × 30 + 8 = 218 wide, and 28 + 20 + 132 + 8 = 188 high.
  setFixedSize(CellW * 7 + 8, HeaderH + NamesH + CellH * Rows + 8);
  setAutoFillBackground(true);
  FPrev = new QToolButton(this);
  FNext = new QToolButton(this);
  FPrev->setObjectName(QStringLiteral("PrevMonthBtn"));
  FNext->setObjectName(QStringLiteral("NextMonthBtn"));
  FPrev->setArrowType(Qt::LeftArrow);
  FNext->setArrowType(Qt::RightArrow);
  for (QToolButton* B : {FPrev, FNext}) {
    B->setFocusPolicy(Qt::NoFocus);
    B->setAutoRaise(true);
    B->setFixedSize(24, 22);
  }
  FPrev->move(6, 4);
  // Set after setFixedSize so width() is 218: the next arrow sits at 188 and the caption spans 32
  // to 186.
  FNext->move(width() - 30, 4);
  FCaption = new QLabel(this);
  FCaption->setObjectName(QStringLiteral("MonthCaption"));
  FCaption->setAlignment(Qt::AlignCenter);
  QFont Bold = FCaption->font();
  Bold.setBold(true);
  FCaption->setFont(Bold);
  FCaption->setGeometry(32, 4, width() - 64, 22);
  connect(FPrev, &QToolButton::clicked, this, [this] { Turn(-1); });
  connect(FNext, &QToolButton::clicked, this, [this] { Turn(1); });
  // Runs last because SetDate writes to FCaption.
  SetDate(QDate::currentDate());
}

void TDateCalendar::SetDate(const QDate& Date) {
  if (!Date.isValid()) return;
  FDate = Date;
  FCaption->setText(Caption());
  update();
}

QString TDateCalendar::Caption() const {
  // Month names are indexed from 0, hence month() - 1.
  return QString::fromStdString(Regional().LongMonthNames[static_cast<std::size_t>(FDate.month() - 1)]) +
         u' ' + QString::number(FDate.year());
}

void TDateCalendar::Turn(int Months) { SetDate(FDate.addMonths(Months)); }

// With Monday first, Sunday gives (7 - 1 + 7) % 7 = 6, the last column. With Sunday first, Monday
// gives (1 - 7 + 7) % 7 = 1.
int TDateCalendar::Column(const QDate& Date) const { return (Date.dayOfWeek() - FFirstDay + 7) % 7; }

QDate TDateCalendar::FirstShown() const {
  const QDate First(FDate.year(), FDate.month(), 1);
  // Backs up from the 1st to column 0, so the grid can open in the previous month; at most 6 + 31
  // = 37 days are needed, which fit in 42 cells.
  return First.addDays(-Column(First));
}

QRect TDateCalendar::GridRect() const { return QRect(4, 4 + HeaderH + NamesH, CellW * 7, CellH * Rows); }

QRect TDateCalendar::DayRect(const QDate& Date) const {
  const qint64 Index = FirstShown().daysTo(Date);
  // Dates outside the 42 cells get an empty rect.
  if (Index < 0 || Index >= 7 * Rows) return QRect();
  const QRect G = GridRect();
  return QRect(G.left() + int(Index % 7) * CellW, G.top() + int(Index / 7) * CellH, CellW, CellH);
}

QDate TDateCalendar::DayAt(const QPoint& Pos) const {
  const QRect G = GridRect();
  if (!G.contains(Pos)) return QDate();
  // GridRect's contains check keeps the row at 0 to 5 and the column at 0 to 6.
  const int Index = (Pos.y() - G.top()) / CellH * 7 + (Pos.x() - G.left()) / CellW;
  return FirstShown().addDays(Index);
}

void TDateCalendar::paintEvent(QPaintEvent* Event) {
  QFrame::paintEvent(Event);
  QPainter P(this);
  const QPalette& Pal = palette();
  // Day names, in the regional settings' short form, from the week's first day.
  QFont Small = font();
  Small.setPointSizeF(Small.pointSizeF() * 0.9);
  P.setFont(Small);
  P.setPen(Pal.color(QPalette::Dark));
  for (int C = 0; C < 7; ++C) {
    // With Sunday first (7), C = 0 gives 7 and C = 1 gives 1. Weekday % 7 maps Sunday to name
    // index 0 and Monday to Saturday to 1 to 6.
    const int Weekday = (FFirstDay - 1 + C) % 7 + 1;  // 1 Monday .. 7 Sunday
    const std::string& Name = Regional().ShortDayNames[static_cast<std::size_t>(Weekday % 7)];
    P.drawText(QRect(4 + C * CellW, 4 + HeaderH, CellW, NamesH), Qt::AlignCenter, QString::fromStdString(Name));
  }
  P.setFont(font());
  const QDate Today = QDate::currentDate();
  for (int I = 0; I < 7 * Rows; ++I) {
    const QDate D = FirstShown().addDays(I);
    const QRect R = DayRect(D);
    if (D == FDate) {
      P.fillRect(R.adjusted(1, 1, -1, -1), Pal.color(QPalette::Highlight));
      P.setPen(Pal.color(QPalette::HighlightedText));
    } else {
      // Days from the neighbouring months are drawn in the palette's Mid colour.
      P.setPen(D.month() == FDate.month() ? Pal.color(QPalette::Text) : Pal.color(QPalette::Mid));
    }
    if (D == Today) {
      QPen Ring(QColor(200, 0, 0));
      // The pen is saved and restored so the number below keeps the pen chosen above.
      P.save();
      P.setPen(Ring);
      P.drawRect(R.adjusted(1, 1, -2, -2));
      P.restore();
    }
    P.drawText(R, Qt::AlignCenter, QString::number(D.day()));
  }
}

void TDateCalendar::mouseReleaseEvent(QMouseEvent* Event) {
  const QDate D = DayAt(Event->position().toPoint());
  if (D.isValid()) {
    // SetDate runs before the signal so Date() already holds the picked day; releases outside the
    // grid do nothing.
    SetDate(D);
    emit Picked(D);
  }
}

void TDateCalendar::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    // Moving into another month changes the caption and page through SetDate.
    case Qt::Key_Left: SetDate(FDate.addDays(-1)); break;
    case Qt::Key_Right: SetDate(FDate.addDays(1)); break;
    case Qt::Key_Up: SetDate(FDate.addDays(-7)); break;
    case Qt::Key_Down: SetDate(FDate.addDays(7)); break;
    case Qt::Key_PageUp: Turn(1); break;  // as in the date box: up is later
    case Qt::Key_PageDown: Turn(-1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit Picked(FDate); break;
    // The box sets WA_DeleteOnClose, so closing also deletes the page.
    case Qt::Key_Escape: close(); break;
    // Other keys go to QFrame and return here without being accepted.
    default: QFrame::keyPressEvent(Event); return;
  }
  Event->accept();
}
