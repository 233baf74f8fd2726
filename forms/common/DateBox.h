#pragma once
// The one date box of the program: typed dates read by the regional rules (DateBoxLogic.h), step
// keys ("+"/"-" a day, Page Up/Down a month, "T" today), and a month page behind its button or
// Alt+Down. Text that is not a date is kept as typed and shown so; the box then holds no date to
// give (InputProblem), and OK or Save refuse it with the message (InputCheck.h).
#include <QDate>

#include "EditBtn.h"

class TDateCalendar;

class TDateBox : public TEditBtn {
  Q_OBJECT
 public:
  explicit TDateBox(QWidget* Parent = nullptr);

  // The typed date when the text reads as one, else the date last shown.
  QDate date() const;
  // Shows Date; dateChanged when it differs from the date held.
  void setDate(const QDate& Date);
  bool HasDate() const { return InputProblem().isEmpty(); }
  QString InputProblem() const override;
  // The text has been typed into since a date was last shown.
  bool Typed() const { return FTyped; }

  void ShowCalendar();
  TDateCalendar* Calendar() const { return FCalendar; }  // while it is open

 signals:
  // The date changed: set, stepped, picked, or typed and then taken (Enter or leaving the box).
  void dateChanged(const QDate& Date);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  // Takes a typed text: a date is shown in the box's own form, anything else marks the box.
  void Commit();
  void Take(const QDate& Date);

  QDate FDate;
  bool FTyped = false;
  TDateCalendar* FCalendar = nullptr;
};
