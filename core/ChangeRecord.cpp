/*
 * Copies and compares the fields a book file keeps of each record kind, and shrinks a change
 * record to what really changed. For five kinds, one Fields template ties those fields into a
 * tuple of references, so a copy is one tuple assignment and a comparison one tuple equality.
 * Books are handled by hand, because their opening-balance number may come from the link instead
 * of the stored number.
 */
#include "ChangeRecord.h"

#include <tuple>
#include <type_traits>

namespace {
// The fields a book file keeps, as one tuple of references (to compare, or to assign).
template <class T> auto Fields(T& R) requires std::is_same_v<std::remove_const_t<T>, TTransRec> {
  // A field the file keeps must be listed in its tuple here, or CopyFileFields and SameFileFields
  // both skip it.
  return std::tie(R.TransNo, R.Date, R.Reference, R.MainActNo, R.SubActNo, R.GroupNo, R.BookNo, R.Kind, R.Amount,
                  R.Details, R.Enabled, R.SplitLetter);
}
template <class T> auto Fields(T& R) requires std::is_same_v<std::remove_const_t<T>, TMainActRec> {
  return std::tie(R.ActNo, R.Name, R.Kind, R.CatID);
}
template <class T> auto Fields(T& R) requires std::is_same_v<std::remove_const_t<T>, TSubActRec> {
  return std::tie(R.ActNo, R.Name, R.Kind, R.MainActNo, R.Address, R.Suburb, R.PostCode, R.State, R.Contact, R.Phone,
                  R.Fax, R.Mobile, R.Notes);
}
template <class T> auto Fields(T& R) requires std::is_same_v<std::remove_const_t<T>, TGroupRec> {
  return std::tie(R.GroupNo, R.Name, R.Note);
}
template <class T> auto Fields(T& R) requires std::is_same_v<std::remove_const_t<T>, TCatRec> {
  return std::tie(R.CatID, R.ReportClass, R.Name, R.Kind, R.IsDefault);
}
}  // namespace

void CopyFileFields(TTransRec& D, const TTransRec& S) { Fields(D) = Fields(S); }
void CopyFileFields(TMainActRec& D, const TMainActRec& S) { Fields(D) = Fields(S); }
void CopyFileFields(TSubActRec& D, const TSubActRec& S) { Fields(D) = Fields(S); }
void CopyFileFields(TGroupRec& D, const TGroupRec& S) { Fields(D) = Fields(S); }
void CopyFileFields(TCatRec& D, const TCatRec& S) { Fields(D) = Fields(S); }

void CopyFileFields(TBookRec& D, const TBookRec& S) {
  D.BookNo = S.BookNo;
  D.Name = S.Name;
  // The file takes the number from the linked opening balance where there is one.
  D.OpenBalNo = S.OpenBal ? S.OpenBal->TransNo : S.OpenBalNo;
  D.Colour = S.Colour;
  // D.OpenBal is still D's old link; e.g. D linked to transaction 12 and S numbered 15 gives
  // OpenBalNo 15 and drops the link.
  if (D.OpenBal && D.OpenBal->TransNo != D.OpenBalNo) D.OpenBal = nullptr;  // linked again by number
}

bool SameFileFields(const TTransRec& A, const TTransRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TMainActRec& A, const TMainActRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TSubActRec& A, const TSubActRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TGroupRec& A, const TGroupRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TCatRec& A, const TCatRec& B) { return Fields(A) == Fields(B); }
bool SameFileFields(const TBookRec& A, const TBookRec& B) {
  // The number in effect is the link's TransNo, else OpenBalNo, so a linked book and its image
  // (link cleared, number copied) compare equal.
  const std::int32_t OpenA = A.OpenBal ? A.OpenBal->TransNo : A.OpenBalNo;
  const std::int32_t OpenB = B.OpenBal ? B.OpenBal->TransNo : B.OpenBalNo;
  return A.BookNo == B.BookNo && A.Name == B.Name && OpenA == OpenB && A.Colour == B.Colour;
}

bool TChangeRecord::Empty() const {
  // Only after-images of settings and comment are checked here.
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
  // Both images are reset together, so settings written back unchanged no longer keep the record
  // from being Empty.
  if (SettingsBefore && SettingsAfter && *SettingsBefore == *SettingsAfter) SettingsBefore.reset(), SettingsAfter.reset();
  if (CommentBefore && CommentAfter && *CommentBefore == *CommentAfter) CommentBefore.reset(), CommentAfter.reset();
  for (int K = 0; K < lkCount; ++K)
    if (OrderBefore[K] == OrderAfter[K]) OrderBefore[K].clear(), OrderAfter[K].clear();
}
