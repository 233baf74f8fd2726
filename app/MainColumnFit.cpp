// Fitting the worksheets' columns to the open book: the user's set is widened so that every
// title and cell of the book shows whole at the grid's font, and kept in the options file.
#include <QFontMetrics>

#include "AppSettings.h"
#include "BookSession.h"
#include "ColumnFit.h"
#include "Grid3.h"
#include "MainWindow.h"
#include "OptionsManager.h"

namespace {
constexpr int MaxLinks = 16;  // more than any worksheet's data links
}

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
