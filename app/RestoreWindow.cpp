/*
 * A dialog that shows the backup copies a TRestoreLogic holds. The logic keeps the copies, the
 * chosen row and the rules for each button; the window only mirrors them. Choosing a row passes
 * its index to the logic and re-enables the buttons. "Check Again" reloads the copies, and Fill
 * rebuilds the list while keeping the chosen row. The dialog ends with rwOpenReadOnly, rwRestore
 * (only after a yes to the restore question) or rwClose, and the caller acts on that result.
 */
#include "RestoreWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "BackupOptions.h"
#include "CentreOnWorkArea.h"
#include "RestoreLogic.h"

namespace {
// The logic's texts break lines with '\r'; each one becomes '\n' so labels and message boxes break
// there.
QString Text(const std::string& s) {
  QString t = QString::fromStdString(s);
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QPushButton* Button(const QString& caption, const char* name, int context, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setProperty("HelpContext", context);
  return b;
}
}  // namespace

TRestoreWindow::TRestoreWindow(TRestoreLogic& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
  setObjectName(QStringLiteral("RestoreWindow"));
  setWindowTitle(tr("Restore from Backup"));
  setProperty("HelpContext", int(hcWindow));
  auto* top = new QVBoxLayout(this);

  FolderLabel = new QLabel(Text(logic_.FolderText()), this);
  FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
  FolderLabel->setWordWrap(true);
  FolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(FolderLabel);

  CopyList = new QTreeWidget(this);
  CopyList->setObjectName(QStringLiteral("CopyList"));
  CopyList->setProperty("HelpContext", int(hcList));
  CopyList->setRootIsDecorated(false);
  CopyList->setUniformRowHeights(true);
  CopyList->setAllColumnsShowFocus(true);
  QStringList titles;
  for (const char* t : TRestoreLogic::ColumnTitles) titles << tr(t);
  CopyList->setHeaderLabels(titles);
  CopyList->header()->setStretchLastSection(false);
  // With the last section not stretching, the check column takes all spare width; Fill sizes every
  // other column to its contents.
  CopyList->header()->setSectionResizeMode(TRestoreLogic::colCheck, QHeaderView::Stretch);
  top->addWidget(CopyList, 1);
  EmptyLabel = new QLabel(Text(logic_.EmptyText()), this);
  EmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
  EmptyLabel->setWordWrap(true);
  EmptyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Both the list and this label get stretch 1, but Fill shows only one of them, so the visible
  // one fills the space.
  top->addWidget(EmptyLabel, 1);

  auto* keepRow = new QHBoxLayout;
  auto* keepLabel = new QLabel(tr("&Keep the last"), this);
  KeepSpin = new QSpinBox(this);
  KeepSpin->setObjectName(QStringLiteral("KeepSpin"));
  KeepSpin->setProperty("HelpContext", int(hcKeep));
  // The value is set before the valueChanged connection below, so opening the dialog never writes
  // the setting; each later change writes it at once.
  KeepSpin->setRange(1, MaxBackupsKept);
  KeepSpin->setValue(BackupsKept());
  keepLabel->setBuddy(KeepSpin);
  keepRow->addWidget(keepLabel);
  keepRow->addWidget(KeepSpin);
  keepRow->addWidget(new QLabel(tr("copies, and one a day for 30 days and one a month for a year"), this), 1);
  top->addLayout(keepRow);

  auto* buttons = new QHBoxLayout;
  OpenBtn = Button(tr("&Open Read-Only"), "OpenBtn", hcOpen, this);
  RestoreBtn = Button(tr("&Restore"), "RestoreBtn", hcRestore, this);
  CheckBtn = Button(tr("Check &Again"), "CheckBtn", hcCheck, this);
  CloseBtn = Button(tr("&Close"), "CloseBtn", 30, this);
  HelpBtn = Button(tr("&Help"), "HelpBtn", 40, this);
  buttons->addWidget(OpenBtn);
  buttons->addWidget(RestoreBtn);
  buttons->addWidget(CheckBtn);
  buttons->addStretch();
  buttons->addWidget(CloseBtn);
  buttons->addWidget(HelpBtn);
  top->addLayout(buttons);

  connect(CopyList, &QTreeWidget::currentItemChanged, this, [this] {
    // With no current item (after a clear) the index is -1, and the logic is told so.
    logic_.Select(CopyList->indexOfTopLevelItem(CopyList->currentItem()));
    UpdateButtons();
  });
  connect(CopyList, &QTreeWidget::itemDoubleClicked, this, [this] {
    // Unlike the Open button, which relies on its enabled state, a double click checks CanOpen
    // itself.
    if (logic_.CanOpen()) done(rwOpenReadOnly);
  });
  connect(OpenBtn, &QPushButton::clicked, this, [this] { done(rwOpenReadOnly); });
  connect(RestoreBtn, &QPushButton::clicked, this, [this] { RestoreClicked(); });
  connect(CheckBtn, &QPushButton::clicked, this, [this] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    logic_.Load(true);
    QApplication::restoreOverrideCursor();
    Fill();
  });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { done(rwClose); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp();
  });
  connect(KeepSpin, &QSpinBox::valueChanged, this, [](int n) { SetBackupsKept(n); });

  Fill();
  resize(720, 380);
}

void TRestoreWindow::Fill() {
  // Read before the clear, because clearing moves the current item to none and the handler would
  // pass -1 to Select.
  const int chosen = logic_.Selected();
  CopyList->clear();
  const int rows = int(logic_.Copies().size());
  for (int r = 0; r < rows; ++r) {
    QStringList cells;
    for (const std::string& t : logic_.RowTexts(r)) cells << QString::fromStdString(t);
    auto* item = new QTreeWidgetItem(cells);
    item->setTextAlignment(TRestoreLogic::colSize, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(TRestoreLogic::colTransactions, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(TRestoreLogic::colCheck, cells.value(TRestoreLogic::colCheck));
    // A damaged copy shows in dark red in every column.
    if (logic_.RowDamaged(r))
      for (int c = 0; c < TRestoreLogic::colCount; ++c) item->setForeground(c, QColor(0xB0, 0x00, 0x00));
    CopyList->addTopLevelItem(item);
  }
  for (int c = 0; c < TRestoreLogic::colCount; ++c)
    if (c != TRestoreLogic::colCheck) CopyList->resizeColumnToContents(c);
  CopyList->setVisible(rows > 0);
  EmptyLabel->setVisible(rows == 0);
  // A chosen row of -1 falls back to row 0. If the reload left fewer copies (chosen 5 of 3 rows)
  // or none, topLevelItem gives null and the selection becomes -1.
  CopyList->setCurrentItem(CopyList->topLevelItem(chosen >= 0 ? chosen : 0));
  // Select runs explicitly, so the logic follows the list even when setCurrentItem emits no
  // change.
  logic_.Select(CopyList->indexOfTopLevelItem(CopyList->currentItem()));
  UpdateButtons();
  if (rows > 0) CopyList->setFocus(Qt::OtherFocusReason);
}

void TRestoreWindow::UpdateButtons() {
  OpenBtn->setEnabled(logic_.CanOpen());
  RestoreBtn->setEnabled(logic_.CanRestore());
  CheckBtn->setEnabled(!logic_.Copies().empty());
}

void TRestoreWindow::RestoreClicked() {
  if (!logic_.CanRestore()) return;
  const QString question = Text(logic_.RestoreQuestion());
  // When the ConfirmRestore hook is set, it answers in place of the message box.
  const bool yes = ConfirmRestore ? ConfirmRestore(question)
                                  : QMessageBox::question(this, tr("Confirm"), question,
                                                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  if (yes) done(rwRestore);
}

void TRestoreWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Centred after the base handler, on every showing.
  CentreOnWorkArea(this);
}
