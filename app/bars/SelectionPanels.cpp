/*
 * Lays out one row: the date range panel at its minimum width, three selection buttons each in its
 * own raised frame, and the reset button in a fourth frame. Arrange finds each frame's push button
 * again with findChild, so each frame must hold just that one button. Arrange runs on every resize
 * and whenever a button's look changes. The pop-up menus are built here, but nothing here attaches
 * them to the buttons.
 */
#include "SelectionPanels.h"

#include <algorithm>

#include <QFrame>
#include <QMenu>
#include <QPushButton>

#include "DateRangePanel.h"
#include "SelectionButton.h"

namespace {
QMenu* MakePopup(QWidget* parent, const char* name, const QString& newText, const QString& editText,
                 const QString& clearText, QAction*& n, QAction*& e, QAction*& c) {
  auto* m = new QMenu(parent);
  m->setObjectName(QString::fromLatin1(name));
  // The actions come back through the reference parameters, in the order new, edit, then clear
  // after a separator.
  n = m->addAction(newText);
  e = m->addAction(editText);
  m->addSeparator();
  c = m->addAction(clearText);
  return m;
}
}  // namespace

TSelectionPanels::TSelectionPanels(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SelectionPanelsRow"));
  DateRange = new TDateRangePanel(this);

  findPanel_ = Panel("FindSelPanel");
  FindSelBtn = new TSelectionButton(tr("Transaction &Selection"), tr("Create a Transaction Selection"), findPanel_);
  FindSelBtn->setObjectName(QStringLiteral("FindSelBtn"));
  FindSelBtn->setProperty("HelpContext", 26120);
  actPanel_ = Panel("ActSelPanel");
  ActSelBtn = new TSelectionButton(tr("A&ccount  Selection"), tr("Create an Account Selection"), actPanel_);
  ActSelBtn->setObjectName(QStringLiteral("ActSelBtn"));
  ActSelBtn->setProperty("HelpContext", 26130);
  grpPanel_ = Panel("GrpSelPanel");
  GrpSelBtn = new TSelectionButton(tr("Gro&up   Selection"), tr("Create a Group Selection"), grpPanel_);
  GrpSelBtn->setObjectName(QStringLiteral("GrpSelBtn"));
  GrpSelBtn->setProperty("HelpContext", 26140);
  resetPanel_ = Panel("ResetPanel");
  ResetSelBtn = new QPushButton(tr("R&eset"), resetPanel_);
  ResetSelBtn->setObjectName(QStringLiteral("ResetSelBtn"));
  ResetSelBtn->setToolTip(tr("Reset all Selections"));
  ResetSelBtn->setProperty("HelpContext", 26150);
  ResetSelBtn->setEnabled(false);

  FindPopup = MakePopup(this, "FindPopup", tr("New Search"), tr("Edit Search"), tr("Clear Search"), NewSearchItem,
                        EditSearchItem, ClearSearchItem);
  ActSelPopup = MakePopup(this, "ActSelPopup", tr("New Selection"), tr("Edit Selection"), tr("Clear Selection"),
                          NewActSelItem, EditActSelItem, ClearActSelItem);
  GrpSelPopup = MakePopup(this, "GrpSelPopup", tr("New Selection"), tr("Edit Selection"), tr("Clear Selection"),
                          NewGrpSelItem, EditGrpSelItem, ClearGrpSelItem);
  // Only the search pop-up starts with Edit and Clear disabled; the other two menus leave all
  // their items enabled.
  EditSearchItem->setEnabled(false);
  ClearSearchItem->setEnabled(false);
  for (TSelectionButton* b : {FindSelBtn, ActSelBtn, GrpSelBtn})
    connect(b, &TSelectionButton::LookChanged, this, &TSelectionPanels::Arrange);
}

QFrame* TSelectionPanels::Panel(const char* name) {
  auto* f = new QFrame(this);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(QFrame::StyledPanel);
  f->setFrameShadow(QFrame::Raised);
  return f;
}

void TSelectionPanels::resizeEvent(QResizeEvent*) { Arrange(); }

void TSelectionPanels::Arrange() {
  // The date panel keeps its width and the reset button stays narrow. The selection buttons share
  // what is left: each gets what its caption needs and an equal part of the rest (up to 170
  // pixels, or its caption's need when that is more). When the needs do not all fit, the shorter
  // captions get theirs and only the longest are cut.
  const int h = height();
  const int dateW = DateRange->minimumWidth();
  DateRange->setGeometry(0, 0, dateW, h);
  const int resetW = 64;
  // The 8 is four 2-pixel gaps: one after the date panel and one after each selection panel. At
  // width 1000 with dateW 318, rest is 1000 - 318 - 64 - 8 = 610.
  const int rest = qMax(0, width() - dateW - resetW - 8);
  QFrame* panels[3] = {findPanel_, actPanel_, grpPanel_};
  const TSelectionButton* buttons[3] = {FindSelBtn, ActSelBtn, GrpSelBtn};
  int need[3], needSum = 0;
  // The +6 pays for the 3-pixel inset of each button inside its frame, applied at the end.
  for (int i = 0; i < 3; ++i) needSum += need[i] = buttons[i]->NeededWidth() + 6;
  int share[3];
  if (needSum <= rest) {
    // With rest 610 and needs of 130, 120 and 110 (sum 360), each need gets 83 extra, and the 170
    // cap then gives 170 to all three.
    for (int i = 0; i < 3; ++i) share[i] = qMin(need[i] + (rest - needSum) / 3, qMax(170, need[i]));
  } else {
    // Fill from the smallest need up: whatever a short caption leaves goes to the longer ones.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int a, int b) { return need[a] < need[b]; });
    int left = rest;
    for (int k = 0; k < 3; ++k) {
      const int i = order[k];
      // Dividing what is left by the panels still to place caps each share. With rest 300 and
      // needs of 60, 120 and 200, the shares are 60, then min(120, 240/2) = 120, then min(200,
      // 120) = 120.
      share[i] = qMin(need[i], left / (3 - k));
      left -= share[i];
    }
  }
  int x = dateW + 2;
  for (int i = 0; i < 3; ++i) {
    // No panel is narrower than 40, even when rest is 0, so the row can then be wider than the
    // widget.
    const int w = qMax(40, share[i]);
    panels[i]->setGeometry(x, 0, w, h);
    x += w + 2;
  }
  resetPanel_->setGeometry(x, 0, resetW, h);
  for (QFrame* f : {findPanel_, actPanel_, grpPanel_, resetPanel_}) {
    QWidget* b = f->findChild<QPushButton*>();
    if (b) b->setGeometry(f->rect().adjusted(3, 3, -3, -3));
  }
}
