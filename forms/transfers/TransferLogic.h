#pragma once
// The rules of the transfers form and its dialog that need no window: the two records of a
// transfer and how they change together, the checks of the dialog in their order and their
// texts, and which books the "To" list may offer.
#include <string>
#include <vector>

#include "BookLists.h"

// What the transfer dialog edits.
struct TTransferDetails {
  TBookRec* From = nullptr;
  TBookRec* To = nullptr;
  std::string Notes;
  std::string Reference;
  Currency Amount = 0;
  TDateTime Date = 0;  // a whole day
};

enum TTransferCheck { tcOk, tcDate, tcAmount };

struct TTransferCheckResult {
  TTransferCheck Check = tcOk;
  const TBookRec* Book = nullptr;  // tcDate: the book whose opening balance date is the later one
  TDateTime OpenBalDate = 0;       // tcDate: that date, which the picker moves to
};

// The checks of OK in their order: the date against both books' opening balance dates, then the
// amount. Both books must be set.
TTransferCheckResult CheckTransfer(const TBookLists& L, const TTransferDetails& D);
// The information message of a failed check.
std::string TransferCheckMessage(const TTransferCheckResult& Result);

// Books the "To" list offers: every book in master order except From.
std::vector<TBookRec*> ToBooksFor(const TBookList& Books, const TBookRec* From);

// The details of an existing transfer: from its kind-5 record (amount, date, reference, notes,
// its book as From) and its kind-4 partner (its book as To; none when the partner is missing).
TTransferDetails DetailsOf(const TTransferRec& T);

// Index in the transfer list of the transfer that Rec is either record of; -1 when none.
int TransferIndexOf(const TTransferList& Transfers, const TTransRec* Rec);

// The record changes below are written through in one change batch, so the file gets both
// records or neither counted; then the master order is sorted by date and the transfer list
// rebuilt. Transfers do not touch account totals: the caller recomputes (RecalcAll).

// Adds the kind-5 record (number N, partner N+1) in From, then the kind-4 record (N+1, partner
// N) in To. Returns the kind-5 record.
TTransRec& AddTransfer(TBookLists& L, const TTransferDetails& D);
// Both records take the details; each keeps its role (the kind-5 record belongs to From and
// points to To, the kind-4 record the other way round); only the kind-5 record keeps the notes.
// A missing partner is made again.
void ChangeTransfer(TBookLists& L, const TTransferRec& T, const TTransferDetails& D);
// Deletes the kind-5 record, then its partner.
void DeleteTransfer(TBookLists& L, const TTransferRec& T);

// The texts of the transfers form.
inline constexpr const char* TransferDeleteConfirmText = "Are you sure you want to delete this Transfer?";
