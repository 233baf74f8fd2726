// Power loss during a file-manager session: every state the book file and its journal could be
// left in opens through the file manager's own open (or is refused as damaged, with its message)
// and holds every change acknowledged before the power loss. Changes still in flight may be there
// or not; a single record whose rewrite was cut between its two sectors may show a mixture
// (counted, not failed: the format rewrites records in place and has no checksums). A change of
// several records (a batch, an undo) is all there or not at all, and the book opens writable.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "BookSnapshot.h"
#include "ChangeBatch.h"
#include "PowerLoss.h"
#include "TestBook.h"
#include "UndoHistory.h"

namespace {
// Tallies over every state of one scenario; Faults keeps at most 12 messages, and RefusedTorn is
// printed, not failed.
struct TOutcome {
  int Checked = 0, Opened = 0, Damaged = 0, Refused = 0, MixedRecords = 0, RolledBack = 0, Completed = 0;
  int RefusedBy[ckKinds] = {};
  std::vector<std::string> Faults;
  std::vector<std::string> RefusedTorn;  // which sectors
};

// Opens one state the way the main window does and compares it with the snapshots. The state's
// book goes under the book's own name (Dir is another folder), with its journal beside it.
void CheckState(const TCrashState& State, const std::vector<TSnapshot>& Snaps, const std::string& Dir,
                bool AllOrNone, TOutcome& Out) {
  ++Out.Checked;
  const std::string Name = Dir + "/Book.qbk", Journal = TFileManager::JournalName(Name);
  // Both files are removed first, so a Missing state does not inherit the previous state's file.
  std::remove(Name.c_str());
  std::remove(Journal.c_str());
  if (!State.Missing) {
    std::ofstream(Name, std::ios::binary).write(State.Bytes.data(), static_cast<std::streamsize>(State.Bytes.size()));
  }
  // Defaults to true, so a state without a second name leaves no journal.
  if (!State.SecondMissing) {
    std::ofstream(Journal, std::ios::binary).write(State.Second.data(), static_cast<std::streamsize>(State.Second.size()));
  }
  auto Fault = [&](const std::string& What) {
    if (Out.Faults.size() < 12)
      Out.Faults.push_back(std::string(CrashKindNames[State.Kind]) + " state (" + std::to_string(State.Bytes.size()) +
                           " bytes, " + std::to_string(State.Required) + " acknowledged, " +
                           std::to_string(State.Started) + " begun): " + What);
  };
  // A fresh manager for each state, so nothing carries over between states.
  TTestManager T;
  int Check = T.FM.CheckFile(Name);
  // CheckAndConvert runs only after CheckFile passes; -1 shows it did not run.
  int Convert = Check == TFileManager::cfOk ? T.FM.CheckAndConvert(Name) : -1;
  bool Opened = Check == TFileManager::cfOk && Convert == TFileManager::cfOk && T.FM.Open(Name, true);
  if (!Opened) {
    // The main window then says "Unable to open file: Not a vaild Quimbel Books file".
    ++Out.Refused;
    ++Out.RefusedBy[State.Kind];
    // A refusal must come as ok or not-valid from CheckFile; any other code is a fault.
    if (Check != TFileManager::cfOk && Check != TFileManager::cfNotValid)
      Fault("CheckFile gave " + std::to_string(Check));
    // Refused torn states are only listed; a refusal of any other kind is a fault.
    if (State.Kind == ckTorn) Out.RefusedTorn.push_back(State.Note);
    else Fault("refused (CheckFile " + std::to_string(Check) + ", CheckAndConvert " +
                                    std::to_string(Convert) + ")");
    return;
  }
  ++Out.Opened;
  Out.RolledBack += T.FM.JournalFound == TFileManager::jfRolledBack;
  Out.Completed += T.FM.JournalFound == TFileManager::jfCompleted;
  // After opening, a journal may remain only as an empty file.
  if (std::filesystem::exists(Journal) && std::filesystem::file_size(Journal) > 0) Fault("the journal is still there");
  if (T.FM.Damaged) {
    ++Out.Damaged;
    if (!T.FM.ReadOnly) Fault("damaged but writable");
    bool Told = false;
    // A damaged book must say so in at least one prompt, matched by this text.
    for (const std::string& Text : T.Prompts.Texts()) Told = Told || Text.find("it may be damaged") != std::string::npos;
    if (!Told) Fault("damaged without its message");
  }
  // Snapshot and writability are taken before Close, which may change the lists and flags.
  const TSnapshot Loaded = Snap(T.Lists);
  const bool Writable = !T.FM.Damaged && !T.FM.ReadOnly;
  T.FM.Close(true, false);
  if (AllOrNone) {
    // The book as one acknowledged or begun change left it, whole, and writable.
    bool Whole = false;
    // Snaps[A] is the book after A changes, so the range runs from the acknowledged count to the
    // begun count: Required 1 and Started 2 accept Snaps[1] or Snaps[2].
    for (int A = State.Required; A <= State.Started && A < static_cast<int>(Snaps.size()); ++A)
      Whole = Whole || Loaded == Snaps[A];
    if (!Whole) Fault("not the book of any change, whole");
    if (!Writable) Fault("not writable");
    return;
  }
  // Each record: a version it had from the last acknowledged change on, or (only while its
  // change was in flight) a mixture.
  std::map<std::string, std::set<std::string>> Allowed;  // "" for absent
  // Keys from every snapshot in the range and from the loaded book, so both lost and extra records
  // are checked.
  std::set<std::string> Keys;
  for (int A = State.Required; A <= State.Started && A < static_cast<int>(Snaps.size()); ++A)
    for (const auto& [K, V] : Snaps[A]) Keys.insert(K);
  for (const auto& [K, V] : Loaded) Keys.insert(K);
  for (const std::string& K : Keys) {
    std::set<std::string>& Vs = Allowed[K];
    for (int A = State.Required; A <= State.Started && A < static_cast<int>(Snaps.size()); ++A) {
      auto It = Snaps[A].find(K);
      // An absent record adds the empty string, so absence is allowed where a snapshot lacks it.
      Vs.insert(It == Snaps[A].end() ? std::string() : It->second);
    }
    auto It = Loaded.find(K);
    const std::string Have = It == Loaded.end() ? std::string() : It->second;
    if (Vs.count(Have)) continue;
    // More than one allowed version means the record changed during an in-flight change; a present
    // value matching none is counted as a mixture, not failed.
    if (Vs.size() > 1 && !Have.empty()) {
      ++Out.MixedRecords;
      continue;
    }
    // Absent is lost; present where only absence was allowed is never acknowledged; anything else
    // is wrong content.
    Fault((Have.empty() ? "lost record " : Vs.count("") ? "record never acknowledged " : "wrong content of record ") + K);
  }
}

struct TScenario {
  const char* Name;
  int Changes;
  // Run must push one snapshot per change; the test checks Changes + 1 snapshots in all.
  std::function<void(TTestManager&, TIoRecorder&, std::vector<TSnapshot>&)> Run;
  bool AllOrNone = false;  // every change is one of several records
};

// Returns an owned raw pointer, which callers wrap in a unique_ptr at once.
TTransRec* NewTrans(std::int32_t No, const std::string& Details) {
  auto* R = new TTransRec;
  R->TransNo = No;
  R->Date = 45100 + No % 50;
  R->Kind = tkIncome;
  R->MainActNo = 100;
  R->SubActNo = 1;
  R->Amount = No * 1000;
  R->Details = Details;
  return R;
}

// One acknowledged change: begun, done through the lists (write-through), acknowledged.
void Change(TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps, const std::function<void()>& Do) {
  // Begin comes before Do, so every write of the change falls between the markers.
  Rec.Begin();
  Do();
  // A failed assertion leaves this change without Ack or snapshot, so the count check after Run
  // also fails.
  ASSERT_FALSE(T.FM.ReadOnly) << "a write of the session failed";
  Rec.Ack();
  Snaps.push_back(Snap(T.Lists));
}

// Forwards to the lists-based IndexOfTrans.
int IndexOfTrans(TTestManager& T, std::int32_t No) { return IndexOfTrans(T.Lists, No); }

void Edit(TTestManager& T, std::int32_t No, const std::string& Details, Currency Amount) {
  int I = IndexOfTrans(T, No);
  T.Lists.Trans.Items(I).Details = Details;
  T.Lists.Trans.Items(I).Amount = Amount;
  // Fields are set first, then NotifyChanged reports the whole edit once.
  T.Lists.Trans.NotifyChanged(I);
}

void EditTransfer(TTestManager& T, TDateTime Date, Currency Amount) { EditSampleTransfer(T.Lists, Date, Amount); }
void SetEnabled(TTestManager& T, bool Enabled) { EnableAllNormal(T.Lists, Enabled); }
void Renumber(TTestManager& T, std::int32_t From, std::int32_t To) { RenumberMain(T.Lists, From, To); }

// Indexed by the test parameter; each entry runs one session.
const TScenario Scenarios[] = {
    {"adding (the transactions stream grows past the mini-stream cutoff)", 8,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       // Eight adds, Nos 10 to 17, one change each, matching Changes = 8.
       for (std::int32_t No = 10; No < 18; ++No)
         Change(T, Rec, Snaps, [&] { T.Lists.Trans.Add(std::unique_ptr<TTransRec>(NewTrans(No, "added " + std::to_string(No)))); });
     }},
    {"editing", 4,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { Edit(T, 2, "edited sale", 999999); });
       Change(T, Rec, Snaps, [&] { Edit(T, 5, "edited transfer", 20000); });
       Change(T, Rec, Snaps, [&] {
         T.Lists.SubActs.Items(0).Notes = std::string(200, 'n');  // a 504-byte record over two sectors
         T.Lists.SubActs.NotifyChanged(0);
       });
       Change(T, Rec, Snaps, [&] {
         T.Lists.Groups.Items(1).Note = "group note";
         T.Lists.Groups.NotifyChanged(1);
       });
     }},
    {"deleting", 3,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { T.Lists.Trans.Delete(IndexOfTrans(T, 2)); });
       Change(T, Rec, Snaps, [&] { T.Lists.SubActs.Delete(1); });
       Change(T, Rec, Snaps, [&] { T.Lists.Trans.Delete(IndexOfTrans(T, 5)); });
     }},
    {"a change batch (adds, edits and deletes as one change)", 2,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] {
         // The batch lives until the lambda ends, so its destructor runs before Rec.Ack().
         TChangeBatch Batch(T.Lists.Batch);
         T.Lists.Trans.Add(std::unique_ptr<TTransRec>(NewTrans(20, "batch add A")));
         Edit(T, 2, "batch edit", 123);
         T.Lists.Trans.Delete(IndexOfTrans(T, 4));
         T.Lists.Trans.Delete(IndexOfTrans(T, 5));
         T.Lists.Trans.Add(std::unique_ptr<TTransRec>(NewTrans(21, "batch add B")));
       });
       Change(T, Rec, Snaps, [&] { Edit(T, 20, "after the batch", 7); });
     }},
    {"a batch that makes room for its adds first (an import), then an add after it", 2,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] {
         TChangeBatch Batch(T.Lists.Batch);
         T.Lists.Batch.ReserveTrans(40);  // more room than the batch uses: the rest is cut off on closing
         for (std::int32_t No = 40; No < 70; ++No)
           T.Lists.Trans.Add(std::unique_ptr<TTransRec>(NewTrans(No, "imported " + std::to_string(No))));
       });
       Change(T, Rec, Snaps, [&] { T.Lists.Trans.Add(std::unique_ptr<TTransRec>(NewTrans(80, "added after it"))); });
     }},
    {"closing with compaction into a new file (after deletes)", 3,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { T.Lists.Trans.Delete(IndexOfTrans(T, 2)); });
       Change(T, Rec, Snaps, [&] { Edit(T, 4, "edited before closing", 5); });
       T.Prompts.Answers.push_back(mbNo);  // no backup
       // The close is recorded as a change of its own, and its snapshot is taken after the close,
       // hence Changes 3.
       Rec.Begin();
       ASSERT_TRUE(T.FM.Close(false, true));
       Rec.Ack();
       Snaps.push_back(Snap(T.Lists));
     }},
    {"closing with compaction in place (after adds and edits)", 3,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { T.Lists.Trans.Add(std::unique_ptr<TTransRec>(NewTrans(30, "added before closing"))); });
       Change(T, Rec, Snaps, [&] { Edit(T, 3, "edited before closing", 5); });
       T.Prompts.Answers.push_back(mbNo);
       Rec.Begin();
       ASSERT_TRUE(T.FM.Close(false, true));
       Rec.Ack();
       Snaps.push_back(Snap(T.Lists));
     }},
    {"a transfer edited: both halves rewritten", 2,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { EditTransfer(T, 45010, 55500); });
       Change(T, Rec, Snaps, [&] { EditTransfer(T, 45011, 66600); });
     },
     true},
    {"a reconcile: several rows enabled at once", 2,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { SetEnabled(T, false); });
       Change(T, Rec, Snaps, [&] { SetEnabled(T, true); });
     },
     true},
    {"a renumbering: a main account with its sub account and transactions", 2,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       Change(T, Rec, Snaps, [&] { Renumber(T, 200, 250); });
       Change(T, Rec, Snaps, [&] { Renumber(T, 100, 150); });
     },
     true},
    {"undo and redo of a renumbering and of a delete", 5,
     [](TTestManager& T, TIoRecorder& Rec, std::vector<TSnapshot>& Snaps) {
       TUndoHistory H(T.Lists, T.FM);
       // Each step runs Do and then H.Seal() inside one Change, so the seal's writes fall within
       // the same span.
       auto Step = [&](const std::function<void()>& Do) {
         Change(T, Rec, Snaps, [&] {
           Do();
           H.Seal();
         });
       };
       Step([&] { Renumber(T, 200, 250); });
       Step([&] { ASSERT_EQ(H.Undo(), TUndoHistory::urDone); });
       Step([&] { ASSERT_EQ(H.Redo(), TUndoHistory::urDone); });
       Step([&] { T.Lists.Trans.Delete(IndexOfTrans(T, 2)); });
       Step([&] { ASSERT_EQ(H.Undo(), TUndoHistory::urDone); });
     },
     true},
};

// The parameter is an index into Scenarios.
class PowerLossTest : public ::testing::TestWithParam<int> {};

TEST_P(PowerLossTest, EveryStateOpensWithEveryAcknowledgedChange) {
  const TScenario& S = Scenarios[GetParam()];
  const std::string Dir = MakeTempDir(), Book = Dir + "/Book.qbk";
  {
    // The sample is made by a separate manager, destroyed before the session opens the book.
    TTestManager Maker;
    Maker.CreateSample(Book);
  }
  std::vector<TSnapshot> Snaps;
  TCrashStats Stats;
  std::vector<TCrashState> States;
  std::vector<TIoOp> Log;
  {
    TTestManager T;
    T.FM.SyncWrites = true;  // as the program runs
    ASSERT_TRUE(T.FM.Open(Book, true));
    // Snaps[0] is the book before recording starts.
    Snaps.push_back(Snap(T.Lists));
    TRecording Recording;
    // Only the book is tracked, so the journal's name starts as Missing in the crash states.
    Recording.Rec.Track(Book);
    S.Run(T, Recording.Rec, Snaps);
    // A close left by the scenario comes after the last Ack, so its writes belong to states that
    // must still hold every change.
    if (T.FM.FileOpen) T.FM.Close(true, false);
    ASSERT_EQ(static_cast<int>(Snaps.size()), S.Changes + 1);
    // Built while the recorder is still installed; Log is copied because the recorder is destroyed
    // at the closing brace.
    States = BuildCrashStatePairs(Recording.Rec, Book, TFileManager::JournalName(Book), 256, Stats);
    Log = Recording.Rec.Log;
  }
  TOutcome Out;
  const std::string StateDir = Dir + "/state";
  // States are written into a folder of their own, so the session's book and journal stay
  // untouched.
  std::filesystem::create_directory(StateDir);
  for (const TCrashState& State : States) CheckState(State, Snaps, StateDir, S.AllOrNone, Out);
  // What the durability costs: syncs of each change, begun to acknowledged.
  std::string SyncsPerChange;
  int Syncs = 0;
  for (const TIoOp& Op : Log) {
    // Syncs outside any change are counted but never printed: Begin, Sync, Sync, Ack prints " 2".
    if (Op.Kind == TIoOp::Begin) Syncs = 0;
    if (Op.Kind == TIoOp::Sync) ++Syncs;
    if (Op.Kind == TIoOp::Ack) SyncsPerChange += " " + std::to_string(Syncs);
  }
  std::printf("power loss, %s: %d crash points; built %d dropped, %d prefix, %d reorder (%d write sets sampled, %d "
              "subsets each), %d torn; %d distinct states checked: %d opened (%d as damaged, read-only), %d refused "
              "(first built as: %d dropped, %d prefix, %d reorder, %d torn), %d in-flight records mixed; journal: %d "
              "rolled back, %d found complete\n",
              S.Name, Stats.CrashPoints, Stats.Built[ckDropped], Stats.Built[ckPrefix], Stats.Built[ckReorder],
              Stats.SampledEpochs, Stats.SubsetLimit, Stats.Built[ckTorn], Out.Checked, Out.Opened, Out.Damaged,
              Out.Refused, Out.RefusedBy[ckDropped], Out.RefusedBy[ckPrefix], Out.RefusedBy[ckReorder],
              Out.RefusedBy[ckTorn], Out.MixedRecords, Out.RolledBack, Out.Completed);
  std::printf("  syncs of each change:%s\n", SyncsPerChange.c_str());
  for (const std::string& Torn : Out.RefusedTorn) std::printf("  refused: %s\n", Torn.c_str());
  // Only the kept faults, at most 12, become failures.
  for (const std::string& F : Out.Faults) ADD_FAILURE() << S.Name << ": " << F;
  // Each unit pending at a crash point yields one prefix state, so more prefix states than changes
  // shows that units were pending when the crash points were taken.
  EXPECT_GT(Stats.Built[ckPrefix], S.Changes);  // the session wrote through
  std::filesystem::remove_all(Dir);
}

// One test instance per scenario.
INSTANTIATE_TEST_SUITE_P(Sessions, PowerLossTest, ::testing::Range(0, static_cast<int>(std::size(Scenarios))));
}  // namespace
