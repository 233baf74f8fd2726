#include "WidestRows.h"

#include <array>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "Prefetch.h"

namespace {
// The widest of each kind among the records walked.
struct TWidest {
  const TTransRec *no = nullptr, *in = nullptr, *out = nullptr, *high = nullptr, *low = nullptr;
  // Letters differ in width: the highest number of each split letter.
  std::array<const TTransRec*, 256> split{};

  void Take(const TTransRec& r) {
    if (r.ViewIndex == -1) return;
    if (!no || r.TransNo > no->TransNo) no = &r;
    if (r.SplitLetter != '0') {
      const TTransRec*& part = split[static_cast<unsigned char>(r.SplitLetter)];
      if (!part || r.TransNo > part->TransNo) part = &r;
    }
    const bool income = r.Kind == tkIncome || r.Kind == tkTransferFrom || (r.Kind == tkOpenBal && r.Amount >= 0);
    const TTransRec*& widest = income ? in : out;
    if (!widest || std::llabs(r.Amount) > std::llabs(widest->Amount)) widest = &r;
    if (!high || r.Balance > high->Balance) high = &r;
    if (!low || r.Balance < low->Balance) low = &r;
  }
  // Later holds the records after these: it wins only where it is strictly wider.
  void Merge(const TWidest& later) {
    const auto take = [](const TTransRec*& mine, const TTransRec* theirs, auto wider) {
      if (theirs && (!mine || wider(*theirs, *mine))) mine = theirs;
    };
    const auto number = [](const TTransRec& a, const TTransRec& b) { return a.TransNo > b.TransNo; };
    const auto amount = [](const TTransRec& a, const TTransRec& b) { return std::llabs(a.Amount) > std::llabs(b.Amount); };
    take(no, later.no, number);
    for (std::size_t letter = 0; letter < split.size(); ++letter) take(split[letter], later.split[letter], number);
    take(in, later.in, amount);
    take(out, later.out, amount);
    take(high, later.high, [](const TTransRec& a, const TTransRec& b) { return a.Balance > b.Balance; });
    take(low, later.low, [](const TTransRec& a, const TTransRec& b) { return a.Balance < b.Balance; });
  }
  void Walk(const std::vector<TTransRec*>& recs, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (i + PrefetchDistance < to) PrefetchRecord(recs[i + PrefetchDistance]);
      Take(*recs[i]);
    }
  }
};

}  // namespace

std::vector<const TTransRec*> WidestTransactions(const std::vector<TTransRec*>& recs, std::size_t splitFrom) {
  TWidest first, second;
  std::size_t half = recs.size();
  std::thread other;
  if (recs.size() >= splitFrom && recs.size() >= 2) {
    // A walk of every record, looked at after each change of a big book: the second half on the
    // other core.
    try {
      other = std::thread([&] { second.Walk(recs, recs.size() / 2, recs.size()); });
      half = recs.size() / 2;
    } catch (const std::system_error&) {
      // No thread to be had: all of it here.
    }
  }
  first.Walk(recs, 0, half);
  if (other.joinable()) {
    other.join();
    first.Merge(second);
  }
  std::vector<const TTransRec*> rows;
  for (const TTransRec* r : {first.no, first.in, first.out, first.high, first.low})
    if (r) rows.push_back(r);
  for (const TTransRec* r : first.split)
    if (r) rows.push_back(r);
  return rows;
}
