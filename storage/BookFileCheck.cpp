/*
 * Produces a verdict on a book file in two passes. The compound file's structure is validated
 * first. Only if the file opens does a file manager load the book read-only for the record checks.
 * CheckLoadedBook can also be run on a book just loaded elsewhere. Problems and notes gather in
 * one TBookVerdict.
 */
#include "BookFileCheck.h"

#include <exception>

#include "BookCheck.h"
#include "CfbStorage.h"
#include "FileManager.h"
#include "JournalText.h"
#include "LoadSequence.h"
#include "ScriptedPrompts.h"

std::string TBookVerdict::Summary() const {
  if (Sound()) return "sound";
  // A verdict that never loaded and holds no problem is still reported as damaged.
  return "damaged: " + (Problems.empty() ? std::string("not a readable book file") : Problems.front());
}

bool ValidateCompoundFile(const std::string& File, TBookVerdict& V) {
  cfb::Storage Root;
  cfb::Result R = cfb::Storage::openFile(File, cfb::OpenMode::ReadOnly, Root);
  if (R != cfb::Result::Ok) {
    V.Problems.push_back(R == cfb::Result::NotCompoundFile ? "not a compound file"
                                                           : std::string("cannot open: ") + cfb::resultName(R));
    // Only a failure to open returns false; problems that validate finds still return true so the
    // load can go on.
    return false;
  }
  cfb::ValidationReport Rep;
  Root.validate(&Rep);
  for (const std::string& P : Rep.problems) V.Problems.push_back("compound file: " + P);
  for (const std::string& N : Rep.notes) V.Notes.push_back("compound file: " + N);
  return true;
}

void CheckLoadedBook(TBookLists& L, const TFileManager& FM, TBookVerdict& V) {
  V.Loaded = true;
  const TFileCounts& C = FM.LoadedCounts;
  const bool Negative = C.Trans < 0 || C.MainActs < 0 || C.SubActs < 0 || C.Groups < 0 || C.Cats < 0 || C.Books < 0;
  // A journal beside the book: a change cut short is a problem until an open for writing rolls it
  // back (the book on the disk holds part of it); a left-over one is a note.
  const TJournalText J = JournalText(FM);
  if (J.Problem) V.Problems.push_back(J.Text);
  else if (!J.Text.empty()) V.Notes.push_back(J.Text);
  if (Negative) V.Problems.push_back("the counts record holds a negative count");
  else if (FM.Damaged && !J.Problem) V.Problems.push_back("a list stream ends before its count of records");
  if (L.Books.Count() == 0) V.Problems.push_back("the file has no book");
  std::vector<std::string> Links = CheckBookLinks(L);
  V.Problems.insert(V.Problems.end(), Links.begin(), Links.end());
  // An exception from the load or the totals becomes a problem instead of ending the check.
  try {
    // The program's own load: it must name the same books damaged.
    if (!RunLoadSequence(L) && Links.empty()) V.Problems.push_back("loading: a record refers to a missing record");
    RecalcBookTotals(L);
  } catch (const std::exception& E) {
    V.Problems.push_back(std::string("loading: ") + E.what());
  }
  // The count is taken even when loading threw.
  V.Transactions = L.Trans.Count();
}

TBookVerdict CheckBookFile(const std::string& File) {
  TBookVerdict V;
  if (!ValidateCompoundFile(File, V)) return V;
  TBookLists L;
  TScriptedPrompts Quiet;  // no retries, nothing converted, nothing shown
  TFileManager FM(L, Quiet);
  FM.DriveKindProbe = [](const std::string&) { return dkCDROM; };  // read-only: nothing is written
  FM.SyncWrites = false;
  cfb::Storage Probe;
  cfb::Stream S;
  // A file whose Books stream cannot be opened is refused before the file manager tries it.
  if (cfb::Storage::openFile(File, cfb::OpenMode::ReadOnly, Probe) != cfb::Result::Ok ||
      Probe.openStream(StreamName::Books, S) != cfb::Result::Ok) {
    V.Problems.push_back("not a Quimbel Books version 2 file");
    return V;
  }
  // The probe's handles are released before the file manager opens the same file.
  S.release();
  Probe.release();
  if (!FM.Open(File, true)) {
    V.Problems.push_back("a stream is missing or unreadable");
    return V;
  }
  CheckLoadedBook(L, FM, V);
  return V;
}
