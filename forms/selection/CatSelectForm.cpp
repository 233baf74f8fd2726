/*
 * Builds the category selection dialog, with income and expense categories in two lists side by
 * side. Each tick and each Select All or UnSelect All goes straight to TCatSelectLogic (Sel),
 * which keeps it in the categories' SelPending, and OK's enabled state is checked again after each
 * change. Sel.Open runs before the lists are filled. OK only accepts the dialog; the caller then
 * reads the ticks from SelPending, as the account selection does.
 */
#include "CatSelectForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "CentreOnWorkArea.h"
#include "DialogHelpers.h"
#include "SelectBoxes.h"
#include "SelectionLook.h"

TCatSelection::TCatSelection(TBookLists& Lists, QWidget* Parent) : QDialog(Parent), L(Lists), Sel(Lists) {
  setObjectName(QStringLiteral("CatSelection"));
  setWindowTitle(QStringLiteral("Category Selection"));
  InSelBox = MakeSelectBox(this, "InSelBox", QString(), QStringLiteral("Category Name"), KindColour(1),
                           KindTextColour(1), 23010);
  ExSelBox = MakeSelectBox(this, "ExSelBox", QString(), QStringLiteral("Category Name"), KindColour(2),
                           KindTextColour(2), 23020);
  ResetBtn = DialogButton(QStringLiteral("&Reset"), this, "ResetBtn", 23030);
  OKBtn = DialogButton(QStringLiteral("&OK"), this, "OKBtn", 10);
  OKBtn->setDefault(true);
  CancelBtn = DialogButton(QStringLiteral("&Cancel"), this, "CancelBtn", 20);
  HelpBtn = DialogButton(QStringLiteral("&Help"), this, "HelpBtn", 40);

  auto* Lay = new QGridLayout(this);
  Lay->setVerticalSpacing(0);
  Lay->addWidget(CaptionPanel(QStringLiteral("Income"), KindColour(1), KindTextColour(1), this), 0, 0);
  Lay->addWidget(CaptionPanel(QStringLiteral("Expense"), KindColour(2), KindTextColour(2), this), 0, 1);
  Lay->addWidget(InSelBox, 1, 0);
  Lay->addWidget(ExSelBox, 1, 1);
  auto* Buttons = new QHBoxLayout;
  Buttons->setContentsMargins(0, 8, 0, 0);
  for (QPushButton* B : {ResetBtn, OKBtn, CancelBtn, HelpBtn}) Buttons->addWidget(B);
  Lay->addLayout(Buttons, 2, 0, 1, 2);
  // Row 1 holds the lists, so they take the spare height and their captions keep their own.
  Lay->setRowStretch(1, 1);  // the lists take the height, not their captions
  resize(480, 340);

  // Each box is paired with its kind, 1 income and 2 expense, which its Select All and UnSelect
  // All buttons pass on.
  for (auto [Box, Kind] : {std::pair{InSelBox, 1}, std::pair{ExSelBox, 2}}) {
    Box->ListBox()->ShowUnSelImage = false;  // a tick on ticked rows only
    Box->ListBox()->OnItemToggle = [this](void* Rec, bool On) {
      Sel.Tick(static_cast<TCatRec*>(Rec), On);
      UpdateButtons();
    };
    Box->OnSelectAll = [this, Kind] { AllOf(Kind, true); };
    Box->OnUnSelectAll = [this, Kind] { AllOf(Kind, false); };
  }
  connect(ResetBtn, &QPushButton::clicked, this, [this] {
    // The widgets lose highlight and ticks first; Sel.Reset then resets the data and OK is checked
    // again.
    for (TSelectionBox* Box : {InSelBox, ExSelBox}) {
      Box->SetHighlightedIndex(-1);
      Box->UnSelectAll();
    }
    Sel.Reset();
    UpdateButtons();
  });
  // No commit here: the ticks already live in SelPending for the caller to read.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(23000);
  });

  Sel.Open();
  for (TSelectionBox* Box : {InSelBox, ExSelBox}) Box->BeginUpdate();
  for (TCatRec* C : L.Cats.MasterList()) {
    // Categories of any other kind are not listed.
    TSelectionBox* Box = C->Kind == 1 ? InSelBox : C->Kind == 2 ? ExSelBox : nullptr;
    if (Box) Box->AddItem(C, C->Name, false, 0, C->CatID);
  }
  for (TSelectionBox* Box : {InSelBox, ExSelBox}) Box->EndUpdate();
  UpdateButtons();
  CentreOnWorkArea(this);
}

void TCatSelection::AllOf(int Kind, bool On) {
  Sel.SetAll(Kind, On);
  UpdateButtons();
}

void TCatSelection::UpdateButtons() { OKBtn->setEnabled(Sel.OKEnabled()); }

bool ShowCategorySelection(TBookLists& Lists, QWidget* Parent, const std::function<void(int)>& ShowHelp) {
  TCatSelection Form(Lists, Parent);
  Form.ShowHelp = ShowHelp;
  return Form.exec() == QDialog::Accepted;
}
