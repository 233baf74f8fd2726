/*
 * Lower-casing, trimming and UTF-8-aware cutting of import text, each returning a new string.
 */
#include "ImportText.h"

std::string LowerAscii(std::string_view Text) {
  std::string Out(Text);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Out;
}

std::string TrimSpace(std::string_view Text) {
  const char* const Space = " \t\r\n";
  const std::size_t First = Text.find_first_not_of(Space);
  // All whitespace, or empty input, gives an empty string.
  if (First == std::string_view::npos) return {};
  const std::size_t Last = Text.find_last_not_of(Space);
  return std::string(Text.substr(First, Last - First + 1));
}

std::string CutChars(std::string_view Text, std::size_t MaxChars) {
  std::size_t Chars = 0, I = 0;
  while (I < Text.size()) {
    // Counts characters, not bytes: "ñab" with MaxChars 2 counts ñ (two bytes) and a, then returns
    // the first three bytes "ña".
    if (Chars == MaxChars) return std::string(Text.substr(0, I));
    ++Chars;
    ++I;
    // Continuation bytes belong to the character just counted.
    while (I < Text.size() && (static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80) ++I;
  }
  return std::string(Text);
}
