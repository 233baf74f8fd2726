#pragma once
// Names of the steps of the undo history ("Delete Transaction 2681", "Import of 47 lines") and the
// password gate each one went through, from what the step changed and the command that made it.
#include <string>

#include "ChangeRecord.h"

// The command a step came from. The name comes from the records written; the kind tells apart
// what the records alone cannot (an import from several new transactions, a reconcile).
enum TStepKind {
  skChange,       // anything else: named from the records alone
  skTransaction,  // the transaction form
  skToggle,       // a transaction enabled or disabled from the worksheet
  skTransfer,
  skReconcile,
  skImport,
  skAccounts,     // main and sub accounts
  skGroups,
  skCategories,
  skBooks,
  skOptions,      // password, protections, comment
};

std::string StepName(const TChangeRecord& C, TStepKind Kind);

// The password gate operations (bit N for operation N: 0 deleting, 1 adding, 2 editing, 6 the
// password) of what the step did: records added, deleted or changed, settings or comment.
unsigned StepGateOps(const TChangeRecord& C);
