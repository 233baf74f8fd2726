// Fitting the worksheets' columns to the open book: the user's set is widened so that every
// title and cell of the book shows whole at the grid's font, and kept in the options file. The
// number and money columns also grow later, when a book needs more room than the set gives.
#include <QFontMetrics>

#include <cstdlib>

#include "AppSettings.h"
#include "BookSession.h"
#include "ColumnFit.h"
#include "DefaultColumnSets.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "OptionsManager.h"
#include "WidestRows.h"

namespace {
constexpr int MaxLinks = 16;  // more than any worksheet's data links

}  // namespace

void TMain::FitColumnsToBook() {
  if (!session_->FileOpen()) return;
  // The built-in "Default" set keeps its widths; the fit is the user's set.
  if (options_->CurrentSet != 1) options_->SelectSet(1);
  const QFontMetrics fm(grid_->font());
  QFont boldFont = grid_->font();
  boldFont.setBold(true);
  const QFontMetrics bold(boldFont);
  const int available = grid_->DataRect().width();
  QStringList texts;
  for (int i = 0; i < MaxLinks; ++i) texts.append(QString());
  for (int v = 0; v < 5; ++v) {
    TColumns& cols = gridInfo_[std::size_t(v)].ColInfo;
    TWidestByLink widest(MaxLinks, 0);
    for (int row = 0; row < ViewCount(v); ++row) {
      for (QString& s : texts) s.clear();
      TColor colour = 0;
      int kind = 0;
      bool enabled = true;
      ViewRowTexts(v, row, texts, colour, kind, enabled);
      if (texts.first() == QLatin1String("-1")) continue;
      for (int l = 0; l < MaxLinks; ++l)
        if (!texts[l].isEmpty()) widest[std::size_t(l)] = qMax(widest[std::size_t(l)], grid_->CellTextWidth(texts[l]));
    }
    SetViewTotals(v);
    for (int i = 0; i < cols.Count(); ++i) {
      const TColProperty& c = cols.Items(i);
      if (c.ShowTotal && c.LinkIndex >= 0 && c.LinkIndex < MaxLinks)
        widest[std::size_t(c.LinkIndex)] = qMax(widest[std::size_t(c.LinkIndex)],
                                                bold.horizontalAdvance(QString::fromStdString(c.TotalText)));
    }
    FitColumns(cols, [&fm](const std::string& s) { return fm.horizontalAdvance(QString::fromStdString(s)); },
               widest, available, NameColumnLinks(v));
  }
  options_->SaveSet(1);
  options_->StoreCurrentSet();
  WriteAppInt(QStringLiteral("FitColumns"), 0);
  PrepareColumnSets();
}

void TMain::FitColumnsCommand() {
  if (!session_->FileOpen() || !CheckPassword(3)) return;
  FitColumnsToBook();
  grid_->SetGridInfo(&gridInfo_[std::size_t(CurrentView())]);
  grid_->SetColumnWidths(2);
  RefreshView();
}

bool TMain::GrowTotalColumns(int view) {
  if (!session_->FileOpen() || view < 0 || view > 4) return false;
  TColumns& cols = gridInfo_[std::size_t(view)].ColInfo;
  TWidestByLink widest(MaxLinks, 0);
  const auto take = [&](int link, const QString& text) {
    if (link >= 0 && link < MaxLinks && !text.isEmpty())
      widest[std::size_t(link)] = qMax(widest[std::size_t(link)], grid_->CellTextWidth(text));
  };
  if (view == vTransactions) {
    // A book of many rows is not read text by text: only the rows with the widest texts, and
    // only when what the worksheet shows has changed since the last look.
    const TTransList& t = lists_.Trans;
    const TTransRec* first = t.VisibleCount > 0 ? t.ViewItems(0) : nullptr;
    const TTransRec* last = t.VisibleCount > 0 ? t.ViewItems(t.VisibleCount - 1) : nullptr;
    std::uint64_t seen = 1469598103934665603ull;
    for (std::uint64_t v : {std::uint64_t(t.Count()), std::uint64_t(t.VisibleCount), std::uint64_t(t.IncomeTotal),
                            std::uint64_t(t.ExpenseTotal), std::uint64_t(t.BroughtForward),
                            std::uint64_t(first ? first->Balance : 0), std::uint64_t(last ? last->Balance : 0)})
      seen = (seen ^ v) * 1099511628211ull;
    if (seen == transGrownFor_) return false;
    transGrownFor_ = seen;
    for (const TTransRec* r : WidestTransactions(t.MasterList()))
      for (int l : {0, 9, 10, 11}) take(l, QString::fromStdString(r->ColumnText(l)));
  } else {
    QStringList texts;
    for (int i = 0; i < MaxLinks; ++i) texts.append(QString());
    for (int row = 0; row < ViewCount(view); ++row) {
      TColor colour = 0;
      int kind = 0;
      bool enabled = true;
      ViewRowTexts(view, row, texts, colour, kind, enabled);
      for (int l = 0; l < MaxLinks; ++l) take(l, texts[l]);
    }
  }
  SetViewTotals(view);
  QFont boldFont = grid_->font();
  boldFont.setBold(true);
  const QFontMetrics bold(boldFont);
  const TColumnFitMargins margins;
  bool grew = false;
  for (int i = 0; i < cols.Count(); ++i) {
    TColProperty& c = cols.Items(i);
    if (!c.ShowTotal || c.LinkIndex < 0 || c.LinkIndex >= MaxLinks) continue;
    const int total = bold.horizontalAdvance(QString::fromStdString(c.TotalText));
    const int need = qMin(qMax(widest[std::size_t(c.LinkIndex)], total) + margins.Cell, int(MaxColumnWidth));
    if (need <= c.Width) continue;
    c.Width = need;
    c.MaxWidth = qMax(c.MaxWidth, need);
    c.DefaultWidth = qMax(c.DefaultWidth, need);  // the widths reset keeps what the book needs
    grew = true;
  }
  return grew;
}
