/*
 * Builds the group selection dialog: one list of every group, each tick going to its logic object
 * Sel. Select All, UnSelect All and Reset set every group at once, and OK's enabled state follows
 * Sel.OKEnabled after each change. Sel.Open sets the pending ticks before Fill reads them. OK
 * commits through Sel.Commit and then accepts; Cancel only rejects.
 */
#include "GrpSelectForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CentreOnWorkArea.h"
#include "SelectBoxes.h"
#include "SelectionLook.h"

namespace {
constexpr int GroupLetter = -71;  // rows show "G" + number
}

TGrpSelect::TGrpSelect(TBookLists& Lists, bool NewSelection, QWidget* Parent)
    : QDialog(Parent), L(Lists), Sel(Lists) {
  setObjectName(QStringLiteral("GrpSelect"));
  setWindowTitle(QStringLiteral("Group Selection"));
  GrpSelectBox = MakeSelectBox(this, "GrpSelectBox", QStringLiteral("No."), QStringLiteral("Group Name"),
                               SelectedBlue(), Qt::white, 25010);
  ResetBtn = DialogButton(QStringLiteral("&Reset"), this, "ResetBtn", 25020);
  OKBtn = DialogButton(QStringLiteral("OK"), this, "OKBtn", 10);
  OKBtn->setDefault(true);
  CancelBtn = DialogButton(QStringLiteral("Cancel"), this, "CancelBtn", 20);
  HelpBtn = DialogButton(QStringLiteral("&Help"), this, "HelpBtn", 40);

  auto* Lay = new QVBoxLayout(this);
  Lay->setSpacing(0);
  Lay->addWidget(CaptionPanel(QStringLiteral("Selected Groups"), SelectedBlue(), Qt::white, this));
  Lay->addWidget(GrpSelectBox, 1);
  auto* Buttons = new QHBoxLayout;
  Buttons->setContentsMargins(0, 8, 0, 0);
  for (QPushButton* B : {ResetBtn, OKBtn, CancelBtn, HelpBtn}) Buttons->addWidget(B);
  Lay->addLayout(Buttons);
  resize(360, 400);

  GrpSelectBox->ListBox()->OnItemToggle = [this](void* Rec, bool On) {
    Sel.Tick(static_cast<TGroupRec*>(Rec), On);
    UpdateButtons();
  };
  GrpSelectBox->OnSelectAll = [this] {
    Sel.SetAll(true);
    UpdateButtons();
  };
  GrpSelectBox->OnUnSelectAll = [this] {
    Sel.SetAll(false);
    UpdateButtons();
  };
  connect(ResetBtn, &QPushButton::clicked, this, [this] {
    Sel.SetAll(false);
    // The ticks changed in the data, not in the list, so Fill redraws the rows from SelPending.
    Fill();
  });
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    Sel.Commit();
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(25000);
  });

  Sel.Open(NewSelection);
  Fill();
  // Sized after Fill, so it measures the filled rows.
  GrpSelectBox->SizeToRows();
  CentreOnWorkArea(this);
}

void TGrpSelect::Fill() {
  GrpSelectBox->Clear();
  GrpSelectBox->BeginUpdate();
  // Every group is listed, in master list order, ticked as its SelPending.
  for (TGroupRec* G : L.Groups.MasterList()) GrpSelectBox->AddItem(G, G->Name, G->SelPending, GroupLetter, G->GroupNo);
  GrpSelectBox->EndUpdate();
  UpdateButtons();
}

void TGrpSelect::UpdateButtons() { OKBtn->setEnabled(Sel.OKEnabled()); }

bool ShowGroupSelection(TBookLists& Lists, bool NewSelection, QWidget* Parent,
                        const std::function<void(int)>& ShowHelp) {
  TGrpSelect Form(Lists, NewSelection, Parent);
  Form.ShowHelp = ShowHelp;
  return Form.exec() == QDialog::Accepted;
}
