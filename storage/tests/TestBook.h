#pragma once
// Helpers of the storage tests: a temporary folder, a file manager on scripted prompts, and raw
// access to a file's streams.
#include <map>
#include <memory>
#include <string>

#include "BookLists.h"
#include "FileManager.h"
#include "ScriptedPrompts.h"

std::string MakeTempDir();

// Raw bytes of a stream of a compound file ("" and false when missing).
bool ReadRawStream(const std::string& File, const std::string& Stream, std::string& Out);
// Writes a compound file holding exactly these streams.
void WriteRawFile(const std::string& File, const std::map<std::string, std::string>& Streams);

// A small book in the lists: two books (with opening balances), accounts, groups, transactions
// with a split and a transfer, texts with code-page characters.
void FillSampleBook(TBookLists& L);

struct TTestManager {
  TBookLists Lists;
  TScriptedPrompts Prompts;
  TFileManager FM{Lists, Prompts};
  TTestManager() {
    FM.DriveKindProbe = [](const std::string&) { return dkFixed; };
    FM.SyncWrites = false;
    FM.InstallWriteThrough();
  }
  // A new file with FillSampleBook's content, closed again.
  void CreateSample(const std::string& Name);
};

// Raw bytes of a stream of a file that may be held open (and locked) by a file manager: read
// from a copy of the file.
std::string StreamOfLockedFile(const std::string& File, const std::string& Stream);
TFileCounts CountsOfLockedFile(const std::string& File);

// Master index of the first transaction numbered No, -1 when none.
int IndexOfTrans(const TBookLists& L, std::int32_t No);
// Changes of several records as the forms make them, each one batch: the sample book's transfer
// (4 to, 5 from) moved to another day and amount, both halves; every normal transaction enabled
// or disabled (a reconcile ticks several rows); a main account renumbered with its sub accounts and
// transactions.
void EditSampleTransfer(TBookLists& L, TDateTime Date, Currency Amount);
void EnableAllNormal(TBookLists& L, bool Enabled);
void RenumberMain(TBookLists& L, std::int32_t From, std::int32_t To);
