#pragma once
// A book for the chart tests: two books, two income and two expense accounts with two sub
// accounts each, three groups, and a few hundred transactions over half a year from a fixed seed.
#include <cstdint>

#include "BookFixture.h"

class ChartBook : public BookFixture {
 public:
  static constexpr TDateTime First = 45291;  // Sunday 31 December 2023

  explicit ChartBook(int Count = 300, std::uint32_t Seed = 7) {
    AddBook(0, "Bank");
    AddBook(1, "Cash");
    const int Mains[4][2] = {{100, 0}, {200, 1}, {300, 6}, {400, 7}};
    for (const auto& M : Mains) {
      const int Kind = M[0] <= 200 ? 1 : 2;
      AddMain(M[0], "Account " + std::to_string(M[0]), Kind, M[1]);
      AddSub(M[0], 1, "Sub " + std::to_string(M[0]) + "-1", Kind);
      AddSub(M[0], 2, "Sub " + std::to_string(M[0]) + "-2", Kind);
    }
    for (int G = 0; G < 3; ++G) AddGroup(G, "Group " + std::to_string(G));
    AddTrans({1, '0', tkOpenBal, First, 0, "", 0, 0, 0, 500});
    AddTrans({2, '0', tkOpenBal, First + 3, 1, "", 0, 0, 0, 50});
    L.Books.Items(0).OpenBalNo = 1;
    L.Books.Items(1).OpenBalNo = 2;
    std::uint32_t X = Seed;
    auto Next = [&X](std::uint32_t N) {
      X = X * 1664525u + 1013904223u;
      return (X >> 8) % N;
    };
    for (int I = 0; I < Count; ++I) {
      const int Main = int(Next(4) + 1) * 100;
      const int Kind = Main <= 200 ? tkIncome : tkExpense;
      AddTrans({3 + I, '0', Kind, First + 4 + Next(180), int(Next(2)), "", Main, int(Next(2) + 1), int(Next(2)),
                double(Next(40000)) / 100 + 0.01, Next(10) != 0});
    }
  }
};
