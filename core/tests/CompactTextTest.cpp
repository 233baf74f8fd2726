#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CompactText.h"

// Every length crosses the forms a text can take: empty, in place (up to six bytes), a block of
// its own, and a block of a pool; each is read back whole and NUL-terminated, and copies,
// moves and reassignments keep what they should.
TEST(CompactText, EveryFormHoldsItsText) {
  const std::vector<std::string> Texts = {"", "a", "Café", "123456", "1234567", "Weekly online orders",
                                          std::string(300, 'x'), std::string(70000, 'y'), std::string("a\0b", 3)};
  TTextPool Pool;
  for (const std::string& Text : Texts) {
    TCompactText Own;
    Own = Text;
    TCompactText Pooled;
    Pool.Keep(Text, Pooled);
    for (const TCompactText* T : {&Own, &Pooled}) {
      EXPECT_EQ(T->size(), Text.size());
      EXPECT_EQ(std::string(*T), Text);
      EXPECT_TRUE(*T == Text);
      EXPECT_EQ(T->empty(), Text.empty());
      EXPECT_EQ(T->c_str()[T->size()], '\0');
      TCompactText Copy(*T);
      EXPECT_EQ(Copy, *T);
      TCompactText Moved(std::move(Copy));
      EXPECT_EQ(Moved.view(), Text);
      EXPECT_TRUE(Copy.empty());
    }
  }
}

TEST(CompactText, UsedLikeAString) {
  TCompactText T;
  T = "Rent";
  T += " for March";
  EXPECT_EQ(T, "Rent for March");
  EXPECT_NE(T, "Rent");
  EXPECT_TRUE("Rent for March" == T);
  EXPECT_EQ(T.substr(0, 4), "Rent");
  EXPECT_EQ(T.rfind("Rent", 0), 0u);
  EXPECT_EQ("[" + T + "]", "[Rent for March]");
  EXPECT_LT(T, TCompactText("Rent for May"));
  std::ostringstream Out;
  Out << T;
  EXPECT_EQ(Out.str(), "Rent for March");
  T = T.view().substr(5);  // assigned from a part of itself
  EXPECT_EQ(T, "for March");
  T.clear();
  EXPECT_TRUE(T.empty());
  EXPECT_STREQ(T.c_str(), "");
}

// The same text met again a short while later is kept once; a copy of a pooled text owns its
// bytes, so it outlives the pool.
TEST(CompactText, PoolKeepsRepeatsOnceAndCopiesOutliveIt) {
  TCompactText A, B, C, Copy;
  {
    TTextPool Pool;
    Pool.Keep("Daily takings at the shop", A);
    Pool.Keep("Weekly online orders", B);
    Pool.Keep("Daily takings at the shop", C);
    EXPECT_EQ(A.data(), C.data());
    EXPECT_NE(A.data(), B.data());
    Copy = A;
    EXPECT_NE(Copy.data(), A.data());
    TTextPool Other;
    TCompactText D;
    Other.Keep("Kept in another pool", D);
    Pool.Absorb(Other);
    EXPECT_EQ(D, "Kept in another pool");
    A.clear();
    B.clear();
    C.clear();
    D.clear();
  }
  EXPECT_EQ(Copy, "Daily takings at the shop");
}
