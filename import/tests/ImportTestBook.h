#pragma once
// A small generated book for the import tests, in memory or in a file opened for writing as the
// program opens it, and statements built in code.
#include <memory>
#include <string>

#include "BookLists.h"
#include "FileManager.h"
#include "ImportReview.h"
#include "ScriptedPrompts.h"
#include "Statement.h"

// Books 0 "Cheque" (opening balance 1 Dec 2025) and 1 "Savings" (opening balance 1 Jan 2026);
// groups G0 "General", G1 "Household"; income 100 "Sales" (100-1 "Salary Acme", 100-2 "Refund
// Desk"), 110 "Interest" (110-1 "Bank Interest"); expense 500 "Shopping" (500-1 "Tesco Stores",
// 500-2 "Hardware Store"), 600 "Housing" (600-1 "Rent Landlord"). Expenses of 12.50, reference
// "R1", 500-1/G1: 10 Dec 2025 in book 0 (transaction 3), 10 Jan 2026 in book 1 (4); a split
// expense 20.00 + 10.00, reference "S1", 600-1/G0, 20 Dec 2025 in book 0 (5). Details "Seed".
// OpeningDay, when given, is both books' opening balance day instead.
void FillImportBook(TBookLists& L, TDateTime OpeningDay = 0);

// The book in memory, loaded as after opening.
struct TMemoryBook {
  TBookLists L;
  TMemoryBook();
};

// The book in a file, opened for writing (write-through, as the program does).
struct TFileBook {
  TBookLists L;
  TScriptedPrompts Prompts;
  std::unique_ptr<TFileManager> FM;
  std::string File;

  static void Create(const std::string& File, TDateTime OpeningDay = 0);  // a new file with FillImportBook
  explicit TFileBook(const std::string& File);   // opens and loads it
  ~TFileBook();
  void Close();
};

TStatementLine Line(int Y, int M, int D, Currency Cents, std::string Description, std::string Reference = {},
                    std::string FitId = {});
// Income to 110-1/G0, expense to 600-1/G1.
TImportDefaults BookDefaults();
// A statement of one account of Lines, numbered from 1.
TStatement StatementOf(std::vector<TStatementLine> Lines);
std::string TempDir();
