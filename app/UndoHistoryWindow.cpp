/*
 * Shows the book's undo history as a list and moves the book back or forward to the chosen row.
 * Fill rebuilds the rows from TUndoHistoryList, bolds and selects the current one, then updates
 * the button. RowChanged and Go both ask the list's Plan for a direction and count: the first only
 * labels and enables the button, the second hands them to the main window's StepThrough and fills
 * the list again.
 */
#include "UndoHistoryWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "BookSession.h"
#include "HelpPages.h"
#include "MainWindow.h"
#include "UndoHistory.h"

TUndoHistoryWindow::TUndoHistoryWindow(TMain* main)
    : QDialog(main), main_(main), list_(main->Session().History()) {
  setObjectName(QStringLiteral("UndoHistory"));
  setWindowTitle(tr("Undo History"));
  setProperty("HelpContext", int(HelpTopic));
  NoteLabel = new QLabel(tr("The changes made since the book was opened, the oldest first. Choose a change and "
                            "click the button to undo it and every later change, or to redo the changes undone up "
                            "to it. Closing the book ends the history."),
                         this);
  NoteLabel->setWordWrap(true);
  StepList = new QListWidget(this);
  StepList->setObjectName(QStringLiteral("StepList"));
  GoBtn = new QPushButton(tr("&Undo Back to Here"), this);
  GoBtn->setObjectName(QStringLiteral("GoBtn"));
  CloseBtn = new QPushButton(tr("&Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setProperty("HelpContext", 30);
  HelpBtn = new QPushButton(tr("&Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setProperty("HelpContext", 40);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(GoBtn);
  buttons->addStretch(1);
  buttons->addWidget(CloseBtn);
  buttons->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NoteLabel);
  layout->addWidget(StepList, 1);
  layout->addLayout(buttons);
  resize(440, 360);
  connect(StepList, &QListWidget::currentRowChanged, this, [this] { RowChanged(); });
  connect(StepList, &QListWidget::itemDoubleClicked, this, [this] { Go(); });
  connect(GoBtn, &QPushButton::clicked, this, [this] { Go(); });
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(HelpBtn, &QPushButton::clicked, this, [] { OpenHelp(HelpTopic); });
  Fill();
}

void TUndoHistoryWindow::Fill() {
  StepList->clear();
  const int current = list_.CurrentRow();
  int row = 0;
  for (const TUndoHistoryList::TRow& r : list_.Rows()) {
    QString text = QString::fromStdString(r.Name);
    if (r.Undone) text += tr("  (undone)");
    auto* item = new QListWidgetItem(text, StepList);
    QFont f = item->font();
    if (row == current) f.setBold(true);  // the book is as this change left it
    f.setItalic(r.Undone);
    item->setFont(f);
    if (r.Undone) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    ++row;
  }
  // With nothing done, current is -1 and nothing is selected; after clear() the current row may
  // not change, so no signal fires, and RowChanged is called directly.
  StepList->setCurrentRow(current);
  RowChanged();
}

void TUndoHistoryWindow::RowChanged() {
  bool back = true;
  int count = 0;
  list_.Plan(StepList->currentRow(), back, count);
  GoBtn->setText(back ? tr("&Undo Back to Here") : tr("&Redo Up to Here"));
  GoBtn->setEnabled(count > 0);
}

void TUndoHistoryWindow::Go() {
  bool back = true;
  int count = 0;
  list_.Plan(StepList->currentRow(), back, count);
  // No row selected (-1) gives count 0, so a double-click or button press then does nothing.
  if (count == 0) return;
  main_->StepThrough(back, count);
  // The steps moved, so the bold row, the undone marks and the selection are rebuilt from the
  // history.
  Fill();
}
