/*
 * Chooses the statement reader for a file from its name, falling back to content detection, builds
 * one message from a reader's error, and picks the book an import starts with.
 */
#include "ImportFlowLogic.h"

#include <algorithm>
#include <cctype>

TStatementFormat FormatForFile(const std::string& Path, std::string_view Bytes) {
  const std::size_t Slash = Path.find_last_of('/');
  const std::size_t Dot = Path.find_last_of('.');
  // The extension counts only after a dot that follows the last slash, so "dir.v2/statement" has
  // none and goes to content detection; "A.OFX" becomes "ofx".
  std::string Ext = Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash) ? "" : Path.substr(Dot + 1);
  std::transform(Ext.begin(), Ext.end(), Ext.begin(), [](unsigned char C) { return std::tolower(C); });
  if (Ext == "ofx" || Ext == "qfx") return TStatementFormat::Ofx;
  if (Ext == "qif") return TStatementFormat::Qif;
  if (Ext == "csv" || Ext == "txt") return TStatementFormat::Csv;
  return DetectStatementFormat(Bytes);
}

std::string StatementErrorText(const TStatementError& Error) {
  std::string Text = Error.what();
  if (Error.SourceLine > 0) {
    Text += "\n\nLine " + std::to_string(Error.SourceLine);
    Text += Error.Text.empty() ? "." : ": " + Error.Text;
  }
  return Text;
}

int DefaultImportBook(const TBookLists& L) {
  for (const TBookRec* B : L.Books.MasterList())
    if (B->Shown) return B->BookNo;
  return L.Books.Count() > 0 ? L.Books.Items(0).BookNo : -1;
}

