// File -> "Import Statement...": the import runs on the open book; afterwards the worksheets
// follow the new transactions as they do after the transaction form saved.
#include "BookSession.h"
#include "DateRangePanel.h"
#include "EntryPoints.h"
#include "ImportStatement.h"
#include "MainBars.h"
#include "MainWindow.h"
#include "SelectionPanels.h"
#include "UndoSteps.h"

void TMain::ImportStatementCommand() {
  if (!session_->FileOpen() || !CheckPassword(1)) return;
  TStepScope step(this, skImport);
  const TImportOutcome outcome = ImportStatement(this, lists_, session_->FileName().toStdString());
  if (outcome.FirstNew == 0) return;  // nothing was tried
  AfterImport(outcome.FirstNew);
}

void TMain::AfterImport(std::int32_t firstNew) {
  AfterBookChange();
  ShowNewTransaction(firstNew);
}

void TMain::AfterBookChange(bool dateOrdered) {
  if (TransSelActive) ReapplyTransactionSelection(this);
  if (!DateRangeActive) lists_.Trans.SetDateRange(0);
  lists_.MainActs.SortBy(gridInfo_[vMainAccounts].SortIndex);
  lists_.SubActs.SortBy(gridInfo_[vSubAccounts].SortIndex);
  lists_.Groups.SortBy(gridInfo_[vGroups].SortIndex);
  lists_.Cats.SortBy(gridInfo_[vCategories].SortIndex);
  const int code = gridInfo_[vTransactions].SortIndex;
  const bool inOrder = dateOrdered && code == 1 && lists_.Trans.MasterList() == lists_.Trans.DisplayList();
  if (!inOrder) lists_.Trans.OrderDisplay(code);  // RecalcAll filters it
  ShowProgress(90);
  RecalcAll(lists_);
  bars_->Panels()->DateRange->ShowDates(lists_.Trans.DateFrom, lists_.Trans.DateTo);
  ShowProgress(100);
  SetCommandStates();
  RefreshView();
}
