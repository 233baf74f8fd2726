#include "ChangeRecord.h"

#include <tuple>

void CopyFileFields(TTransRec& D, const TTransRec& S) {
  D.TransNo = S.TransNo;
  D.Date = S.Date;
  D.Reference = S.Reference;
  D.MainActNo = S.MainActNo;
  D.SubActNo = S.SubActNo;
  D.GroupNo = S.GroupNo;
  D.BookNo = S.BookNo;
  D.Kind = S.Kind;
  D.Amount = S.Amount;
  D.Details = S.Details;
  D.Enabled = S.Enabled;
  D.SplitLetter = S.SplitLetter;
}

void CopyFileFields(TMainActRec& D, const TMainActRec& S) {
  D.ActNo = S.ActNo;
  D.Name = S.Name;
  D.Kind = S.Kind;
  D.CatID = S.CatID;
}

void CopyFileFields(TSubActRec& D, const TSubActRec& S) {
  D.ActNo = S.ActNo;
  D.Name = S.Name;
  D.Kind = S.Kind;
  D.MainActNo = S.MainActNo;
  D.Address = S.Address;
  D.Suburb = S.Suburb;
  D.PostCode = S.PostCode;
  D.State = S.State;
  D.Contact = S.Contact;
  D.Phone = S.Phone;
  D.Fax = S.Fax;
  D.Mobile = S.Mobile;
  D.Notes = S.Notes;
}

void CopyFileFields(TGroupRec& D, const TGroupRec& S) {
  D.GroupNo = S.GroupNo;
  D.Name = S.Name;
  D.Note = S.Note;
}

void CopyFileFields(TCatRec& D, const TCatRec& S) {
  D.CatID = S.CatID;
  D.ReportClass = S.ReportClass;
  D.Name = S.Name;
  D.Kind = S.Kind;
  D.IsDefault = S.IsDefault;
}

void CopyFileFields(TBookRec& D, const TBookRec& S) {
  D.BookNo = S.BookNo;
  D.Name = S.Name;
  // The file takes the number from the linked opening balance where there is one.
  D.OpenBalNo = S.OpenBal ? S.OpenBal->TransNo : S.OpenBalNo;
  D.Colour = S.Colour;
}

namespace {
auto Fields(const TTransRec& R) {
  return std::tie(R.TransNo, R.Date, R.Reference, R.MainActNo, R.SubActNo, R.GroupNo, R.BookNo, R.Kind, R.Amount,
                  R.Details, R.Enabled, R.SplitLetter);
}
auto Fields(const TMainActRec& R) { return std::tie(R.ActNo, R.Name, R.Kind, R.CatID); }
auto Fields(const TSubActRec& R) {
  return std::tie(R.ActNo, R.Name, R.Kind, R.MainActNo, R.Address, R.Suburb, R.PostCode, R.State, R.Contact, R.Phone,
                  R.Fax, R.Mobile, R.Notes);
}
auto Fields(const TGroupRec& R) { return std::tie(R.GroupNo, R.Name, R.Note); }
auto Fields(const TCatRec& R) { return std::tie(R.CatID, R.ReportClass, R.Name, R.Kind, R.IsDefault); }
}  // namespace

bool SameFileFields(const TTransRec& A, const TTransRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TMainActRec& A, const TMainActRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TSubActRec& A, const TSubActRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TGroupRec& A, const TGroupRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TCatRec& A, const TCatRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TBookRec& A, const TBookRec& B) {
  const std::int32_t OpenA = A.OpenBal ? A.OpenBal->TransNo : A.OpenBalNo;
  const std::int32_t OpenB = B.OpenBal ? B.OpenBal->TransNo : B.OpenBalNo;
  return A.BookNo == B.BookNo && A.Name == B.Name && OpenA == OpenB && A.Colour == B.Colour;
}

bool TChangeRecord::Empty() const {
  if (RecordCount() > 0 || SettingsAfter || CommentAfter) return false;
  for (int K = 0; K < lkCount; ++K)
    if (OrderBefore[K] != OrderAfter[K]) return false;
  return true;
}

std::size_t TChangeRecord::RecordCount() const {
  return Trans.Size() + MainActs.Size() + SubActs.Size() + Groups.Size() + Cats.Size() + Books.Size();
}

void TChangeRecord::DropUnchanged() {
  Trans.DropUnchanged();
  MainActs.DropUnchanged();
  SubActs.DropUnchanged();
  Groups.DropUnchanged();
  Cats.DropUnchanged();
  Books.DropUnchanged();
  if (SettingsBefore && SettingsAfter && *SettingsBefore == *SettingsAfter) SettingsBefore.reset(), SettingsAfter.reset();
  if (CommentBefore && CommentAfter && *CommentBefore == *CommentAfter) CommentBefore.reset(), CommentAfter.reset();
  for (int K = 0; K < lkCount; ++K)
    if (OrderBefore[K] == OrderAfter[K]) OrderBefore[K].clear(), OrderAfter[K].clear();
}
