// The comparison ranges and the figures of the two extra columns of a compared report.
#include <algorithm>
#include <cmath>

#include "MoneyFormat.h"
#include "ReportLines.h"

// Empty when either range has no amount; otherwise the amount less the comparison.
std::optional<Currency> LineDifference(const TReportLine& Line) {
  if (!Line.Amount || !Line.Compare) return std::nullopt;
  return *Line.Amount - *Line.Compare;
}

// Dividing by the comparison's magnitude keeps the sign of the difference: amount 50 against
// comparison -100 gives +150%. A zero comparison gives no percent.
std::optional<double> LinePercent(const TReportLine& Line) {
  const std::optional<Currency> Diff = LineDifference(Line);
  if (!Diff || *Line.Compare == 0) return std::nullopt;
  return double(*Diff) / std::fabs(double(*Line.Compare)) * 100.0;
}

// Empty when there is no difference, "n/a" for a zero comparison, otherwise one decimal and a
// percent sign.
std::string PercentChangeText(const TReportLine& Line) {
  if (!LineDifference(Line)) return {};
  const std::optional<double> P = LinePercent(Line);
  return P ? FormatFloatFixed(*P, 1, false) + "%" : "n/a";
}

std::string DifferenceText(const TReportLine& Line) {
  const std::optional<Currency> Diff = LineDifference(Line);
  return Diff ? FormatMoney(*Diff) : std::string();
}

namespace {
// M runs from 1 to 12. Leap years follow the Gregorian rule: 2000 is one, 1900 is not.
int DaysInMonth(int Y, int M) {
  static const int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool Leap = (Y % 4 == 0 && Y % 100 != 0) || Y % 400 == 0;
  return M == 2 && Leap ? 29 : Days[M - 1];
}

// The same day Months months earlier (or later), the day cut to the month's length.
TDateTime AddMonths(TDateTime Day, int Months) {
  int Y = 0, M = 0, D = 0;
  DecodeDate(Day, Y, M, D);
  // Counting months on one line lets the carry cross years: 31 March less 1 gives February, cut to
  // its 28th or 29th.
  int Index = Y * 12 + (M - 1) + Months;
  Y = Index / 12;
  M = Index % 12 + 1;
  return EncodeDate(Y, M, std::min(D, DaysInMonth(Y, M)));
}

TDateTime EndOfMonth(TDateTime Day) {
  int Y = 0, M = 0, D = 0;
  DecodeDate(Day, Y, M, D);
  return EncodeDate(Y, M, DaysInMonth(Y, M));
}

bool FirstOfMonth(TDateTime Day) {
  int Y = 0, M = 0, D = 0;
  DecodeDate(Day, Y, M, D);
  return D == 1;
}

bool LastOfMonth(TDateTime Day) {
  int Y = 0, M = 0, D = 0;
  DecodeDate(Day, Y, M, D);
  return D == DaysInMonth(Y, M);
}

int MonthIndex(TDateTime Day) {
  int Y = 0, M = 0, D = 0;
  DecodeDate(Day, Y, M, D);
  return Y * 12 + M - 1;
}
}  // namespace

TDateSpan ComparisonSpan(TCompareMode Mode, TDateSpan Chosen, TDateSpan Given) {
  // Flooring drops the time of day, so every span is whole days.
  Chosen.From = std::floor(Chosen.From);
  Chosen.To = std::floor(Chosen.To);
  switch (Mode) {
    case TCompareMode::None: return Chosen;
    case TCompareMode::Range: return {std::floor(Given.From), std::floor(Given.To)};
    case TCompareMode::LastYear: {
      // The end of a month stays the end of its month (29 February: the 28th, and back).
      TDateTime To = AddMonths(Chosen.To, -12);
      if (LastOfMonth(Chosen.To)) To = EndOfMonth(To);
      return {AddMonths(Chosen.From, -12), To};
    }
    case TCompareMode::PreviousPeriod: {
      // Whole months step back by their own count: 1 January to 31 March is 3 months, so the
      // previous period is 1 October to 31 December.
      if (FirstOfMonth(Chosen.From) && LastOfMonth(Chosen.To) && Chosen.To >= Chosen.From) {
        const int Months = MonthIndex(Chosen.To) - MonthIndex(Chosen.From) + 1;
        return {AddMonths(Chosen.From, -Months), Chosen.From - 1};
      }
      // Otherwise the same number of days just before: 10 to 19 May (10 days) gives 30 April to 9
      // May.
      const TDateTime Days = Chosen.To - Chosen.From + 1;
      return {Chosen.From - Days, Chosen.From - 1};
    }
  }
  // Reached only for a mode value outside the cases above.
  return Chosen;
}

TCompareColumns CompareColumns(TReportKind Kind, TDateSpan Chosen, TDateSpan Comparison, TDateTime FirstDay) {
  // Profit & Loss columns keep their spans. Asset columns run from FirstDay, or from the column's
  // end if that comes earlier, to each column's end.
  if (Kind == TReportKind::ProfitLoss) return {Chosen, Comparison};
  FirstDay = std::floor(FirstDay);
  return {{std::min(FirstDay, Chosen.To), Chosen.To}, {std::min(FirstDay, Comparison.To), Comparison.To}};
}

std::string CompareColumnTitle(TReportKind Kind, TDateSpan Span) {
  // Asset titles name only the end date; Profit & Loss titles name both ends.
  if (Kind == TReportKind::Asset) return "At " + FormatDate(Span.To);
  return FormatDate(Span.From) + " - " + FormatDate(Span.To);
}
