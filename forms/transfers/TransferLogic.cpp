/*
 * Window-free rules for transfers over TBookLists: checking dialog details, building their
 * messages, reading details back from an existing transfer, and writing the two records. A
 * transfer is a pair: a tkTransferTo record in the From book and a tkTransferFrom record in the To
 * book. Each record's GroupNo holds the other book's number, and its MainActNo holds its partner's
 * TransNo. Writes run inside a TChangeBatch scope; Settle then sorts by date and rebuilds the
 * transfer list, which replaces every TTransferRec.
 */
#include "TransferLogic.h"

#include <cmath>
#include <memory>

#include "FixedText.h"
#include "MoneyFormat.h"
#include "TransactLogic.h"

TTransferCheckResult CheckTransfer(const TBookLists& L, const TTransferDetails& D) {
  TTransferCheckResult R;
  const TDateTime FromDate = OpenBalDateOf(L, D.From->BookNo);
  const TDateTime ToDate = OpenBalDateOf(L, D.To->BookNo);
  const bool ToLater = ToDate > FromDate;
  const TDateTime Later = ToLater ? ToDate : FromDate;
  // Days are compared whole. From opening on day 100, To on day 120 and a date of 110.5: floor
  // gives 110 < 120, so tcDate names To with 120.
  if (std::floor(D.Date) < std::floor(Later)) {
    R.Check = tcDate;
    R.Book = ToLater ? D.To : D.From;
    R.OpenBalDate = Later;
  } else if (D.Amount == 0) {
    R.Check = tcAmount;
  }
  return R;
}

std::string TransferCheckMessage(const TTransferCheckResult& R) {
  switch (R.Check) {
    case tcDate:
      return "The Transfer Date you have entered is less than the Opening Balance Date for the '" + R.Book->Name +
             "' Book.  You must use a date greater than or equal to " + FormatDate(R.OpenBalDate) + ".";
    case tcAmount: return "You must enter an amount grater than " + FormatMoney(0) + " for a Transfer";
    case tcOk: break;
  }
  // tcOk gives an empty text.
  return {};
}

std::vector<TBookRec*> ToBooksFor(const TBookList& Books, const TBookRec* From) {
  std::vector<TBookRec*> Out;
  for (TBookRec* B : Books.MasterList())
    if (B != From) Out.push_back(B);
  return Out;
}

TTransferDetails DetailsOf(const TTransferRec& T) {
  TTransferDetails D;
  D.From = T.ToTrans->Book;
  // With the partner missing, To comes from the record's own OtherBook.
  D.To = T.FromTrans ? T.FromTrans->Book : T.ToTrans->OtherBook;
  D.Notes = T.ToTrans->Details;
  D.Reference = T.ToTrans->Reference;
  D.Amount = T.ToTrans->Amount;
  D.Date = T.ToTrans->Date;
  return D;
}

int TransferIndexOf(const TTransferList& Transfers, const TTransRec* Rec) {
  if (!Rec) return -1;
  for (int I = 0; I < Transfers.Count(); ++I) {
    const TTransferRec* T = Transfers.Get(I);
    if (T->ToTrans == Rec || T->FromTrans == Rec) return I;
  }
  return -1;
}

namespace {

// One record of a transfer: Own is the book it belongs to, Other the book it points to.
void FillHalf(TTransRec& R, TBookRec* Own, TBookRec* Other, const TTransferDetails& D) {
  R.Book = Own;
  R.BookNo = static_cast<std::int16_t>(Own->BookNo);
  R.OtherBook = Other;
  // GroupNo repeats the other book's number next to the OtherBook pointer.
  R.GroupNo = static_cast<std::int16_t>(Other->BookNo);
  R.Date = std::floor(D.Date);
  R.Amount = D.Amount;
  R.Reference = CutToChars(D.Reference, 20);
}

TTransRec& AddHalf(TBookLists& L, int Kind, std::int32_t Partner, TBookRec* Own, TBookRec* Other,
                   const TTransferDetails& D) {
  auto R = std::make_unique<TTransRec>();
  R->Kind = static_cast<std::uint8_t>(Kind);
  R->TransNo = L.Trans.NextTransNo();
  R->MainActNo = Partner;
  FillHalf(*R, Own, Other, D);
  // Only the tkTransferTo half carries the notes, cut to 255 characters.
  if (Kind == tkTransferTo) R->Details = CutToChars(D.Notes, 255);
  R->Enabled = true;
  R->InSelection = true;
  // The reference is taken before ownership moves into the list.
  TTransRec& Ref = *R;
  L.Trans.Add(std::move(R));
  return Ref;
}

void Settle(TBookLists& L) {
  // The sort comes first, so the rebuilt transfer list follows date order.
  L.Trans.SortMasterByDate();
  L.Transfers.Build(L.Trans);
}

}  // namespace

TTransRec& AddTransfer(TBookLists& L, const TTransferDetails& D) {
  TTransRec* To = nullptr;
  {
    TChangeBatch Batch(L.Batch);  // both records counted in the file together, or neither
    // N is read once before either half is added, so the two partner numbers cross: the first half
    // points to N+1 and the second to N.
    const std::int32_t N = L.Trans.NextTransNo();
    To = &AddHalf(L, tkTransferTo, N + 1, D.From, D.To, D);
    AddHalf(L, tkTransferFrom, N, D.To, D.From, D);
  }
  Settle(L);
  return *To;
}

void ChangeTransfer(TBookLists& L, const TTransferRec& T, const TTransferDetails& D) {
  {
    TChangeBatch Batch(L.Batch);
    TTransRec& To = *T.ToTrans;
    FillHalf(To, D.From, D.To, D);
    To.Details = CutToChars(D.Notes, 255);
    if (T.FromTrans) {
      FillHalf(*T.FromTrans, D.To, D.From, D);
      L.Trans.NotifyChanged(L.Trans.IndexOf(&To));
      L.Trans.NotifyChanged(L.Trans.IndexOf(T.FromTrans));
    } else {
      // The new partner will take the next number, so the existing half points to it first; the
      // new half then points back to To.TransNo.
      To.MainActNo = L.Trans.NextTransNo();
      L.Trans.NotifyChanged(L.Trans.IndexOf(&To));
      AddHalf(L, tkTransferFrom, To.TransNo, D.To, D.From, D);
    }
  }
  Settle(L);
}

void DeleteTransfer(TBookLists& L, const TTransferRec& T) {
  TTransRec* From = T.FromTrans;
  {
    TChangeBatch Batch(L.Batch);
    L.Trans.Delete(L.Trans.IndexOf(T.ToTrans));
    // This index is looked up after the first delete, so it reflects the shortened list.
    if (From) L.Trans.Delete(L.Trans.IndexOf(From));
  }
  // Removing records leaves the rest in date order, so only the transfer list is rebuilt.
  L.Transfers.Build(L.Trans);
}
