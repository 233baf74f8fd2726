/*
 * Builds the date range bar at fixed positions and turns its widgets' signals into the panel's
 * SwitchChanged, DateChosen and PeriodClicked. The program pushes state back in through SetSwitch
 * and ShowDates, which raise flags so that their own changes are not reported as the user's.
 * ShowSwitchState ties the pickers and the grey "All" covers to the switch and to
 * SetControlsEnabled, while SetActiveLook recolours the panel on its own. Dates cross as TDateTime
 * day counts through ToDateTime and ToQDate.
 */
#include "DateRangePanel.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "DateBox.h"
#include "MoneyFormat.h"
#include "ToggleSwitch.h"

namespace {
// Day 0 of TDateTime: whole numbers count days from here, so 1900-01-01 is 2.
const QDate DayZero(1899, 12, 30);

// A typed date counts when editing ends; step keys and the calendar count at once.
TDateBox* MakePicker(QWidget* parent, const char* name, int help) {
  auto* d = new TDateBox(parent);
  d->setObjectName(QString::fromLatin1(name));
  d->setProperty("HelpContext", help);
  return d;
}

QLabel* MakeAllLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(QObject::tr("All"), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(Qt::AlignCenter);
  l->setAutoFillBackground(true);
  l->setFrameShape(QFrame::StyledPanel);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::gray);
  pal.setColor(QPalette::Window, pal.color(QPalette::Base));
  l->setPalette(pal);
  return l;
}
}  // namespace

// Whole days only: ToDateTime(1900-01-01) gives 2, and ToQDate floors first, so 2.75 gives
// 1900-01-01 and -0.5 gives 1899-12-29.
TDateTime TDateRangePanel::ToDateTime(const QDate& d) { return TDateTime(DayZero.daysTo(d)); }
QDate TDateRangePanel::ToQDate(TDateTime t) { return DayZero.addDays(qint64(std::floor(t))); }

TDateRangePanel::TDateRangePanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("DateRangePanel"));
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);

  DateRangeBtn = new TToggleSwitch(this);
  DateRangeBtn->setObjectName(QStringLiteral("DateRangeBtn"));
  DateRangeBtn->setToolTip(tr("Date Range"));
  DateRangeBtn->setProperty("HelpContext", 26080);
  DateRangeBtn->setGeometry(5, 7, 34, 18);

  DatePeriodBtn = new QToolButton(this);
  DatePeriodBtn->setObjectName(QStringLiteral("DatePeriodBtn"));
  DatePeriodBtn->setText(QStringLiteral("..."));
  DatePeriodBtn->setToolTip(tr("Month Selector"));
  DatePeriodBtn->setProperty("HelpContext", 26090);
  DatePeriodBtn->setGeometry(42, 6, 20, 20);

  DateFromLabel = new QLabel(tr("From"), this);
  DateFromLabel->setObjectName(QStringLiteral("DateFromLabel"));
  DateFromLabel->setGeometry(66, 8, 30, 16);
  LoDateBtn = MakePicker(this, "LoDateBtn", 26100);
  LoDateBtn->setGeometry(96, 5, 96, 22);
  DateToLabel = new QLabel(tr("To"), this);
  DateToLabel->setObjectName(QStringLiteral("DateToLabel"));
  DateToLabel->setGeometry(198, 8, 18, 16);
  HiDateBtn = MakePicker(this, "HiDateBtn", 26110);
  HiDateBtn->setGeometry(216, 5, 96, 22);
  LoDateAllLabel = MakeAllLabel(this, "LoDateAllLabel");
  // Each "All" label takes its picker's exact rectangle, so when shown it covers the picker
  // completely.
  LoDateAllLabel->setGeometry(LoDateBtn->geometry());
  HiDateAllLabel = MakeAllLabel(this, "HiDateAllLabel");
  HiDateAllLabel->setGeometry(HiDateBtn->geometry());
  // The right picker ends at 216 + 96 = 312, and the rest is margin. TSelectionPanels uses this
  // minimum as the panel's whole width.
  setMinimumWidth(318);

  connect(DateRangeBtn, &QAbstractButton::toggled, this, [this](bool down) {
    if (!settingSwitch_) emit SwitchChanged(down);
  });
  connect(DatePeriodBtn, &QToolButton::clicked, this, [this] { emit PeriodClicked(); });
  // While ShowDates fills the pickers, settingDates_ stops their changes from reaching DateChosen.
  connect(LoDateBtn, &TDateBox::dateChanged, this, [this](QDate d) {
    if (!settingDates_) emit DateChosen(1, ToDateTime(d));
  });
  connect(HiDateBtn, &TDateBox::dateChanged, this, [this](QDate d) {
    if (!settingDates_) emit DateChosen(2, ToDateTime(d));
  });
  // Brings the pickers and covers into line with the switch's starting state before any signal has
  // fired.
  ShowSwitchState();
  SetActiveLook(false);
}

bool TDateRangePanel::SwitchDown() const { return DateRangeBtn->isChecked(); }

void TDateRangePanel::SetSwitch(bool down) {
  // The flag must stay set across setChecked, because the toggled handler reads it to decide
  // whether to emit SwitchChanged.
  settingSwitch_ = true;
  DateRangeBtn->setChecked(down);
  settingSwitch_ = false;
}

void TDateRangePanel::ShowDates(TDateTime from, TDateTime to) {
  settingDates_ = true;
  LoDateBtn->setDate(ToQDate(from));
  HiDateBtn->setDate(ToQDate(to));
  settingDates_ = false;
}

void TDateRangePanel::ShowSwitchState() {
  const bool down = SwitchDown();
  // controlsOn_ can disable the pickers even with the switch down. The covers follow the switch
  // alone, so a disabled panel with the switch down shows greyed pickers, not "All".
  const bool on = down && controlsOn_;
  for (QWidget* w : {static_cast<QWidget*>(LoDateBtn), static_cast<QWidget*>(HiDateBtn),
                     static_cast<QWidget*>(DateFromLabel), static_cast<QWidget*>(DateToLabel)})
    w->setEnabled(on);
  LoDateAllLabel->setVisible(!down);
  HiDateAllLabel->setVisible(!down);
  // Keeps the covers stacked above the pickers whenever they become visible.
  LoDateAllLabel->raise();
  HiDateAllLabel->raise();
}

void TDateRangePanel::SetActiveLook(bool active) {
  active_ = active;
  QPalette pal = palette();
  const QPalette base = QApplication::palette();
  pal.setColor(QPalette::Window, active ? QColor(0, 0, 255) : base.color(QPalette::Button));
  setPalette(pal);
  for (QLabel* l : {DateFromLabel, DateToLabel}) {
    QPalette lp = l->palette();
    // Both colour groups are set, so the labels stay white while the window is not focused.
    lp.setColor(QPalette::Active, QPalette::WindowText, active ? QColor(Qt::white) : base.color(QPalette::WindowText));
    lp.setColor(QPalette::Inactive, QPalette::WindowText, active ? QColor(Qt::white) : base.color(QPalette::WindowText));
    l->setPalette(lp);
  }
}

void TDateRangePanel::SetControlsEnabled(bool on) {
  controlsOn_ = on;
  DateRangeBtn->setEnabled(on);
  DatePeriodBtn->setEnabled(on);
  ShowSwitchState();
}
