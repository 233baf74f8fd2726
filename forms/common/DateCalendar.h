#pragma once
// The month page the date box drops down: month and day names from the regional settings, the
// arrow buttons and Page Up (later) / Page Down to turn the month, the arrow keys to move the
// day, a click or Enter to pick it, Escape to close.
#include <QDate>
#include <QFrame>

class QLabel;
class QToolButton;

class TDateCalendar : public QFrame {
  Q_OBJECT
 public:
  explicit TDateCalendar(QWidget* Parent = nullptr);

  void SetDate(const QDate& Date);  // the day marked, and its month shown
  QDate Date() const { return FDate; }
  QString Caption() const;          // "March 2024", as the header shows it
  // The day drawn at a point of the page, invalid outside the days.
  QDate DayAt(const QPoint& Pos) const;
  QRect DayRect(const QDate& Date) const;

 signals:
  void Picked(const QDate& Date);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  void Turn(int Months);
  QDate FirstShown() const;  // the first day of the page's grid
  int Column(const QDate& Date) const;
  QRect GridRect() const;

  QDate FDate;
  QToolButton* FPrev;
  QToolButton* FNext;
  QLabel* FCaption;
  Qt::DayOfWeek FFirstDay;
};
