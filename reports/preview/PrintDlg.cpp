/*
 * Builds the print dialog over a TPrintRangeLogic that holds the real state: widget signals write
 * into the logic, and logic values are written back with TNumberEdit::SetValue, which raises no
 * signal, so no feedback loop forms. Mend keeps From at most To and runs from the focus events
 * caught in eventFilter, on Print and before the copies arrows act. The copies arrows are rewired
 * to the logic's own steps. AskPrintRange runs the dialog modally and copies the result out.
 */
#include "PrintDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "NumberEdit.h"
#include "ReportHelp.h"

namespace {
TNumberEdit* PageBox(QWidget* Parent, int HelpContext) {
  auto* E = new TNumberEdit(Parent);
  E->SetEditKind(TEditKind::Integer);
  E->SetMaxDigits(TPrintRangeLogic::MaxPageDigits);
  E->setProperty("HelpContext", HelpContext);
  // Wide enough for MaxPageDigits zeros plus room for the frame.
  E->setFixedWidth(E->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
  return E;
}
}  // namespace

TPrintDlg::TPrintDlg(int PageCount, int CopyCount, QWidget* Parent)
    : QDialog(Parent), Logic(PageCount, CopyCount) {
  setWindowTitle(tr("Print"));
  setProperty("HelpContext", 27000);
  auto* RangeBox = new QGroupBox(tr("Print Range"), this);
  AllPages = new QRadioButton(tr("All pages"), RangeBox);
  AllPages->setProperty("HelpContext", 27010);
  Selection = new QRadioButton(tr("Selection of pages"), RangeBox);
  Selection->setProperty("HelpContext", 27020);
  FromLabel = new QLabel(tr("From"), RangeBox);
  ToLabel = new QLabel(tr("To"), RangeBox);
  From = PageBox(RangeBox, 27030);
  To = PageBox(RangeBox, 27040);
  // Logic.To() is still the clamped page count here, so both boxes run 1..page count.
  From->SetRange(1, Logic.To());
  To->SetRange(1, Logic.To());
  auto* Range = new QGridLayout(RangeBox);
  Range->addWidget(AllPages, 0, 0, 1, 4);
  Range->addWidget(Selection, 1, 0, 1, 4);
  Range->addWidget(FromLabel, 2, 0, Qt::AlignRight);
  Range->addWidget(From, 2, 1);
  Range->addWidget(ToLabel, 2, 2, Qt::AlignRight);
  Range->addWidget(To, 2, 3);

  auto* CopiesBox = new QGroupBox(tr("Copies"), this);
  Copies = new TNumberEdit(CopiesBox);
  Copies->SetEditKind(TEditKind::Integer);
  Copies->SetMaxDigits(4);
  // 0 is allowed so a typed value can pass through it; LeaveCopies raises it to 1 when the box
  // loses the focus.
  Copies->SetRange(0, 9999);
  Copies->setProperty("HelpContext", 27050);
  Copies->UpButton()->setProperty("HelpContext", 27050);
  Copies->DownButton()->setProperty("HelpContext", 27050);
  Copies->setFixedWidth(60);
  auto* CopiesRow = new QHBoxLayout(CopiesBox);
  CopiesRow->addWidget(new QLabel(tr("Number of copies"), CopiesBox));
  CopiesRow->addWidget(Copies);
  auto* Arrows = new QVBoxLayout;
  Arrows->setSpacing(0);
  Arrows->addWidget(Copies->UpButton());
  Arrows->addWidget(Copies->DownButton());
  CopiesRow->addLayout(Arrows);
  CopiesRow->addStretch();

  auto* Buttons = new QDialogButtonBox(this);
  Print = Buttons->addButton(tr("&Print"), QDialogButtonBox::AcceptRole);
  Print->setDefault(true);
  Print->setProperty("HelpContext", 27060);
  QPushButton* Cancel = Buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
  Cancel->setProperty("HelpContext", 20);
  QPushButton* Help = Buttons->addButton(tr("&Help"), QDialogButtonBox::HelpRole);
  Help->setProperty("HelpContext", 40);
  connect(Buttons, &QDialogButtonBox::accepted, this, [this] {
    Mend();  // "&Print" by Enter while still in To
    accept();
  });
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Help, &QPushButton::clicked, this, [] { ShowReportHelp(27000); });

  auto* Main = new QVBoxLayout(this);
  Main->addWidget(RangeBox);
  Main->addWidget(CopiesBox);
  Main->addWidget(Buttons);

  connect(AllPages, &QRadioButton::toggled, this, [this](bool On) {
    if (!On) return;
    Logic.ChooseAllPages();
    ShowRange();
  });
  connect(Selection, &QRadioButton::toggled, this, [this](bool On) {
    if (!On) return;
    Logic.ChooseSelection();
    ShowRange();
    From->setFocus();
  });
  connect(From, &TNumberEdit::ValueChanged, this, [this] { Logic.SetFrom(From->Value()); });
  connect(To, &TNumberEdit::ValueChanged, this, [this] { Logic.SetTo(To->Value()); });
  connect(Copies, &TNumberEdit::ValueChanged, this, [this] {
    Logic.SetCopies(int(Copies->Value()));
    // While the box has the focus a value under 1 waits for focus-out; otherwise it becomes 1 at
    // once and the box shows it.
    if (Copies->Value() < 1 && !Copies->hasFocus()) {  // an arrow took it to 0
      Logic.LeaveCopies();
      Copies->SetValue(Logic.Copies());
    }
  });
  // The arrows never go below 1.
  Copies->DownButton()->disconnect(Copies);
  connect(Copies->DownButton(), &QToolButton::clicked, this, [this] {
    Mend();
    Logic.CopiesDown();
    Copies->SetValue(Logic.Copies());
  });
  Copies->UpButton()->disconnect(Copies);
  connect(Copies->UpButton(), &QToolButton::clicked, this, [this] {
    Mend();
    Logic.CopiesUp();
    Copies->SetValue(Logic.Copies());
  });

  // To losing the focus mends the range, Copies losing it lifts 0 to 1, and the focus entering any
  // watched object (To, Copies or a button) mends the range; From is not watched, so a From past
  // To is corrected only at one of these moments.
  To->installEventFilter(this);
  Copies->installEventFilter(this);
  for (QPushButton* B : {Print, Cancel, Help}) B->installEventFilter(this);

  // Initial values go in after the connections; SetValue emits nothing, so the logic is unchanged.
  // ShowRange runs as well, so the boxes are drawn disabled whether or not setChecked emitted
  // toggled.
  From->SetValue(Logic.From());
  To->SetValue(Logic.To());
  Copies->SetValue(Logic.Copies());
  AllPages->setChecked(true);
  ShowRange();
  CentreOnWorkArea(this);
}

void TPrintDlg::ShowRange() {
  const bool On = Logic.Selection();
  for (QWidget* W : {static_cast<QWidget*>(FromLabel), static_cast<QWidget*>(ToLabel),
                     static_cast<QWidget*>(From), static_cast<QWidget*>(To)})
    W->setEnabled(On);
  // Disabled page boxes take the button colour instead of the edit colour.
  From->setBackgroundRole(On ? QPalette::Base : QPalette::Button);
  To->setBackgroundRole(On ? QPalette::Base : QPalette::Button);
}

void TPrintDlg::Mend() {
  // Example: with a selection of From 8 and To 5, From becomes 5; with all pages chosen nothing
  // changes.
  Logic.MendRange();
  From->SetValue(Logic.From());
}

bool TPrintDlg::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == To && Event->type() == QEvent::FocusOut) {
    Mend();
  } else if (Watched == Copies && Event->type() == QEvent::FocusOut) {
    Logic.LeaveCopies();
    Copies->SetValue(Logic.Copies());
  } else if (Event->type() == QEvent::FocusIn) {
    Mend();
  }
  return QDialog::eventFilter(Watched, Event);
}

bool AskPrintRange(int& First, int& Last, int& Copies, QWidget* Parent) {
  TPrintDlg Dialog(Last, Copies, Parent);
  if (Dialog.exec() != QDialog::Accepted) return false;
  // All pages gives 1..page count; a selection gives From and To rounded; copies are at least 1.
  TPrintRange R = Dialog.Result();
  First = R.First;
  Last = R.Last;
  Copies = R.Copies;
  return true;
}
