#include "CashFlowData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "BookLists.h"
#include "MoneyFormat.h"
#include "Prefetch.h"

const char* const NothingToChartText = "The selected transactions hold no income or expense to chart.";

int SharePart(Currency Part, Currency Other) {
  const Currency Sum = Part + Other;
  if (Sum == 0) return 0;
  // Part * 10000 may exceed 64 bits for very large books; the division is done in long double.
  return int(std::llrint(static_cast<long double>(Part) * 10000.0L / static_cast<long double>(Sum)));
}

namespace {
// The per-period average balance walk over the master order from the first selected
// transaction; Pass(I, Rec) sees every record the walk passes, in order. Returns the average of
// the period averages in Average and the master index after the last record passed.
template <class TPass>
int BalanceWalk(const TTransList& Trans, TTimeSlice& Balance, Currency& Average, TPass Pass) {
  const std::vector<TTransRec*>& Recs = Trans.MasterList();
  const int N = int(Recs.size());
  int Idx = Trans.FirstSelected();
  if (Idx < 0) Idx = N;
  bool Done = Idx >= N;
  TDateTime Day = Balance.RangeStart();
  Currency Current = 0, SumOfAverages = 0;
  for (TPeriod& P : Balance.Periods()) {
    Currency Sum = 0;
    // Once the last transaction of the list is taken the walk stops adding days.
    while (!Done && Day <= P.End) {
      while (Idx < N && Recs[std::size_t(Idx)]->Date <= Day) {
        if (std::size_t(Idx) + PrefetchDistance < std::size_t(N)) PrefetchRecord(Recs[std::size_t(Idx) + PrefetchDistance]);
        const TTransRec& R = *Recs[std::size_t(Idx)];
        Current = R.Balance;
        Pass(Idx++, R);
      }
      Sum += Current;
      Day += 1;
      Done = Idx >= N;
    }
    P.Amount = RoundDiv(Sum, std::llround(P.End - P.Start) + 1);
    SumOfAverages += P.Amount;
  }
  Average = Balance.Count() ? RoundDiv(SumOfAverages, Balance.Count()) : 0;
  return Idx;
}
}  // namespace

Currency AverageBalanceWalk(const TTransList& Trans, TTimeSlice& Balance) {
  Currency Average = 0;
  BalanceWalk(Trans, Balance, Average, [](int, const TTransRec&) {});
  return Average;
}

TCashFlowData BuildCashFlow(const TTransList& Trans, int Kind, TDateTime Today) {
  TCashFlowData D;
  D.Kind = Kind;
  D.From = D.To = Today;
  const int Start = Trans.FirstSelected(), N = Trans.Count();
  // Master order is date order, so the first and last visible ones give the range.
  int First = Start < 0 ? N : Start, Last = N - 1;
  while (First < N && Trans.Items(First).ViewIndex < 0) ++First;
  while (Last >= First && Trans.Items(Last).ViewIndex < 0) --Last;
  if (First <= Last) {
    D.From = Trans.Items(First).Date;
    D.To = Trans.Items(Last).Date;
  }
  D.Balance = std::make_unique<TTimeSlice>(Kind, D.From, D.To);
  D.Income = std::make_unique<TTimeSlice>(Kind, D.From, D.To);
  D.Expense = std::make_unique<TTimeSlice>(Kind, D.From, D.To);
  D.Balance->Periods().front().Start = std::floor(D.From);
  D.Balance->Periods().back().End = std::max(D.Balance->Periods().back().Start, std::floor(Trans.DateTo));

  // The bars are summed on the balance walk (one pass over a big list, not two); what it does
  // not reach (dated after the last period) is summed after it.
  const auto Bar = [&](int I, const TTransRec& R) {
    if (I < First || I > Last || R.ViewIndex < 0) return;
    if (R.Kind == tkIncome) D.Income->Add(R.Date, R.Amount);
    else if (R.Kind == tkExpense) D.Expense->Add(R.Date, R.Amount);
    else return;
    ++D.Charted;
  };
  const int Passed = BalanceWalk(Trans, *D.Balance, D.AverageBalance, Bar);
  for (int I = std::max(Passed, First); I <= Last; ++I) Bar(I, Trans.Items(I));
  // The averages of what the bars show. The list's totals would count opening balances and
  // transfers in too, which no bar shows: a legend that did not match its bars.
  D.AverageIncome = RoundDiv(D.Income->Total(), D.Income->Count());
  D.AverageExpense = RoundDiv(D.Expense->Total(), D.Expense->Count());
  D.IncomeShare = SharePart(D.Income->Total(), D.Expense->Total());
  D.ExpenseShare = SharePart(D.Expense->Total(), D.Income->Total());
  D.ShareDifference = float(D.IncomeShare - D.ExpenseShare) / 100.0f;
  return D;
}

std::string CashFlowTitle(const TBookLists& L) {
  std::string T = "Cash Flow Chart - ";
  T += AccountSelActive || !L.Books.AllShown() ? " Selected Transactions " : " All Transactions ";
  if (DateRangeActive) T += " between " + FormatDate(L.Trans.DateFrom) + " and " + FormatDate(L.Trans.DateTo);
  return T;
}

std::string ShareText(int Hundredths) {
  // "#0.##": up to two decimals, trailing zeros dropped.
  std::string T = FormatFloatFixed(Hundredths / 100.0, 2, false);
  const char Sep = Regional().DecimalSeparator.empty() ? '.' : Regional().DecimalSeparator[0];
  const auto Dot = T.find(Sep);
  if (Dot != std::string::npos) {
    while (!T.empty() && T.back() == '0') T.pop_back();
    if (!T.empty() && T.back() == Sep) T.pop_back();
  }
  return T + "%";
}

std::string DifferenceText(float Points) { return FormatFloatFixed(std::fabs(double(Points)), 2, false) + "%"; }
