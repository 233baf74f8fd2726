#include <algorithm>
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
  const auto Links = [&](int Main, int Sub) -> TLinks& {
    TLinks& A = Accounts[{Main, Sub}];
    if (!A.Main) {
      A.Main = L.MainActs.FindByNo(Main);
      A.Sub = L.SubActs.FindByNo(Main, Sub);
    }
    return A;
  };
  std::int32_t TransNo = L.Trans.NextTransNo();
  bool Transfers = false;
  try {
    TChangeBatch Batch(L.Batch);
    if (L.Batch.ReserveTrans) {
      int Records = 0;
      for (const TReviewLine& Line : Review.Lines)
        if (Line.Writable())
          Records += Line.IsTransfer() ? 2 : Line.Source.Splits.empty() ? 1 : static_cast<int>(Line.Source.Splits.size());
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
      bool Fits = LineRefusal(L, Line, Ob->second).empty();
      for (std::size_t P = 0; Fits && !Line.IsTransfer() && P < std::max<std::size_t>(S.Splits.size(), 1); ++P) {
        const TPartProposal A = Line.PartAccounts(P);
        Fits = Checks.Problem(S.Splits.empty() ? S.Amount : S.Splits[P].Amount, A.MainActNo, A.SubActNo, A.GroupNo).empty();
      }
      if (!Fits) {
        ++Result.Refused;
        continue;
      }
      TBookRec* Book = L.Books.FindPtr(Line.BookNo);
      const std::string Reference = CutChars(TrimSpace(S.Reference), 20);
      std::int32_t Own = 0;  // the number of the record in the line's own book

      if (Line.IsTransfer()) {
        // The record of the book money leaves (kind 5, it keeps the text), then its partner in
        // the book money goes to (kind 4), numbered one after the other as the transfer form does.
        TBookRec* Other = L.Books.FindPtr(Line.TransferBookNo);
        const bool Out = S.Amount < 0;
        TBookRec* const Halves[2][2] = {{Out ? Book : Other, Out ? Other : Book}, {Out ? Other : Book, Out ? Book : Other}};
        const std::int32_t No = TransNo;
        TransNo += 2;
        for (int H = 0; H < 2; ++H) {
          auto Rec = std::make_unique<TTransRec>();
          Rec->Kind = H == 0 ? tkTransferTo : tkTransferFrom;
          Rec->TransNo = No + H;
          Rec->MainActNo = No + 1 - H;  // the other half
          Rec->Book = Halves[H][0];
          Rec->BookNo = static_cast<std::int16_t>(Halves[H][0]->BookNo);
          Rec->OtherBook = Halves[H][1];
          Rec->GroupNo = static_cast<std::int16_t>(Halves[H][1]->BookNo);
          Rec->Date = std::floor(S.Date);
          Rec->Amount = S.Amount < 0 ? -S.Amount : S.Amount;
          Rec->Reference = Reference;
          if (H == 0) Rec->Details = CutChars(S.Description, 255);
          Rec->Enabled = true;
          Rec->InSelection = true;
          if (Rec->Book == Book) Own = Rec->TransNo;
          L.Trans.Add(std::move(Rec));
          ++Result.Records;
        }
        Transfers = true;
      } else {
        // A split line becomes a split transaction: one record per part, lettered as the form
        // does, each part on its own accounts or the line's.
        const int Parts = S.Splits.empty() ? 1 : static_cast<int>(S.Splits.size());
        const std::int32_t No = TransNo++;
        for (int P = 0; P < Parts; ++P) {
          const TPartProposal A = Line.PartAccounts(static_cast<std::size_t>(P));
          TLinks& Acts = Links(A.MainActNo, A.SubActNo);
          TGroupRec* Group = L.Groups.FindPtr(A.GroupNo);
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
          Rec->MainAct = Acts.Main;
          Rec->MainActNo = A.MainActNo;
          Rec->SubAct = Acts.Sub;
          Rec->SubActNo = A.SubActNo;
          Rec->Group = Group;
          Rec->GroupNo = static_cast<std::int16_t>(A.GroupNo);
          Rec->Reference = Reference;
          Rec->Details = CutChars(Details, 255);
          Rec->Enabled = !NewTransDisabled;
          Rec->InSelection = (!AccountSelActive || Acts.Sub->InSelection) && (!GroupSelActive || Group->InSelection);
          L.Trans.Add(std::move(Rec));
          ++Result.Records;
        }
        Own = No;
      }
      ++Result.Written;
      Seen.Add(Line.BookNo, S.FitId, Own);
    }
  } catch (const std::exception& E) {
    Result.Error = E.what();
  }
  if (Result.Records > 0) {
    // In date order as the forms leave the list after a save, then every total.
    L.Trans.SortMasterByDate();
    if (Transfers) L.Transfers.Build(L.Trans);
    RecalcAll(L);
  }
  return Result;
}
