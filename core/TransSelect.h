#pragma once
// ApplySelection's rule for one transaction, shared by the walks that select (BookLists.cpp,
// RecalcWalk.cpp). Writes only the transaction: its InSelection and a link it lacked.
#include "BookLists.h"
#include "Prefetch.h"

struct TSelectionRules {
  bool OpenBalPass = UseOpenBalInSel || !(AccountSelActive || GroupSelActive || TransSelActive);
  bool TransferPass = !(AccountSelActive || GroupSelActive);
};

inline bool BookShown(const TBookLists& L, TTransRec& R) {
  if (!R.Book) R.Book = L.Books.FindPtr(R.BookNo);
  return R.Book && R.Book->Shown;
}

inline void SelectOne(const TBookLists& L, TTransRec& R, const TSelectionRules& Rules) {
  switch (R.Kind) {
    case tkOpenBal: StoreIfChanged(R.InSelection, BookShown(L, R) && Rules.OpenBalPass); break;
    case tkTransferFrom:
    case tkTransferTo: StoreIfChanged(R.InSelection, BookShown(L, R) && Rules.TransferPass); break;
    default:
      // Links are normally there; a record added without them is looked up once.
      if (!R.SubAct) R.SubAct = L.SubActs.FindByNo(R.MainActNo, R.SubActNo);
      if (!R.Group) R.Group = L.Groups.FindPtr(R.GroupNo);
      // Without its main account (a sub account left behind in a damaged book) nothing shows it.
      // The sub account (found by the record's main account number) links the same main account
      // and is in cache, where the record's own link lies on its second line.
      const TMainActRec* Main = R.SubAct ? R.SubAct->MainAct : nullptr;
      if (!Main) {
        if (!R.MainAct) R.MainAct = L.MainActs.FindByNo(R.MainActNo);
        Main = R.MainAct;
      }
      StoreIfChanged(R.InSelection, Main && R.SubAct && R.SubAct->InSelection && R.Group &&
                                        R.Group->InSelection && BookShown(L, R));
  }
}
