#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "BookLists.h"
#include "ImportChecks.h"
#include "ImportReview.h"
#include "ImportText.h"
#include "TransactRules.h"

namespace {

// Records of the lists by number, looked up once per proposal (the lists search one by one).
struct TLinks {
  TMainActRec* Main = nullptr;
  TSubActRec* Sub = nullptr;
};

}  // namespace

TImportResult WriteImportReview(TBookLists& L, const TImportReview& Review, TFitIdMemory& Seen) {
  TImportResult Result;
  TProposalChecks Checks(L);
  std::map<int, TDateTime> OpenBal;
  std::map<std::pair<int, int>, TLinks> Accounts;
  std::int32_t TransNo = L.Trans.NextTransNo();
  try {
    TChangeBatch Batch(L.Batch);
    if (L.Batch.ReserveTrans) {
      int Records = 0;
      for (const TReviewLine& Line : Review.Lines)
        if (Line.Writable()) Records += Line.Source.Splits.empty() ? 1 : static_cast<int>(Line.Source.Splits.size());
      L.Batch.ReserveTrans(Records);
    }
    for (const TReviewLine& Line : Review.Lines) {
      if (Line.State == TLineState::Refused) {
        ++Result.Refused;
        continue;
      }
      if (!Line.Writable()) {
        ++Result.Skipped;
        continue;
      }
      // The book may have changed since the review was built: the same checks once more.
      auto Ob = OpenBal.find(Line.BookNo);
      if (Ob == OpenBal.end()) Ob = OpenBal.emplace(Line.BookNo, OpenBalDateOf(L, Line.BookNo)).first;
      const TStatementLine& S = Line.Source;
      if (!LineRefusal(L, Line, Ob->second).empty() ||
          !Checks.Problem(S.Amount, Line.MainActNo, Line.SubActNo, Line.GroupNo).empty()) {
        ++Result.Refused;
        continue;
      }
      TLinks& A = Accounts[{Line.MainActNo, Line.SubActNo}];
      if (!A.Main) {
        A.Main = L.MainActs.FindByNo(Line.MainActNo);
        A.Sub = L.SubActs.FindByNo(Line.MainActNo, Line.SubActNo);
      }
      TBookRec* Book = L.Books.FindPtr(Line.BookNo);
      TGroupRec* Group = L.Groups.FindPtr(Line.GroupNo);
      const bool Selected = (!AccountSelActive || A.Sub->InSelection) && (!GroupSelActive || Group->InSelection);

      // A split line becomes a split transaction: one record per part, lettered as the form does.
      const int Parts = S.Splits.empty() ? 1 : static_cast<int>(S.Splits.size());
      const std::string Reference = CutChars(TrimSpace(S.Reference), 20);
      const std::int32_t No = TransNo++;
      for (int P = 0; P < Parts; ++P) {
        auto Rec = std::make_unique<TTransRec>();
        const Currency Amount = S.Splits.empty() ? S.Amount : S.Splits[P].Amount;
        std::string Details = S.Description;
        if (!S.Splits.empty() && !S.Splits[P].Memo.empty()) Details += " - " + S.Splits[P].Memo;
        Rec->TransNo = No;
        Rec->SplitLetter = SplitLetterFor(P, Parts);
        Rec->Kind = S.Amount > 0 ? tkIncome : tkExpense;
        Rec->Date = std::floor(S.Date);
        Rec->Amount = Amount < 0 ? -Amount : Amount;
        Rec->Book = Book;
        Rec->BookNo = static_cast<std::int16_t>(Line.BookNo);
        Rec->MainAct = A.Main;
        Rec->MainActNo = Line.MainActNo;
        Rec->SubAct = A.Sub;
        Rec->SubActNo = Line.SubActNo;
        Rec->Group = Group;
        Rec->GroupNo = static_cast<std::int16_t>(Line.GroupNo);
        Rec->Reference = Reference;
        Rec->Details = CutChars(Details, 255);
        Rec->Enabled = !NewTransDisabled;
        Rec->InSelection = Selected;
        L.Trans.Add(std::move(Rec));
        ++Result.Records;
      }
      ++Result.Written;
      Seen.Add(Line.BookNo, S.FitId);
    }
  } catch (const std::exception& E) {
    Result.Error = E.what();
  }
  if (Result.Records > 0) {
    // In date order as the form leaves the list after a save, then every total.
    L.Trans.SortMasterByDate();
    RecalcAll(L);
  }
  return Result;
}
