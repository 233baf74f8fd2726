#pragma once
// Text helpers of the import: case-insensitive comparison of bank texts and cutting UTF-8 to what
// a record field keeps.
#include <string>
#include <string_view>

// ASCII letters lower-cased; other bytes (UTF-8 included) as they are.
std::string LowerAscii(std::string_view Text);
// Spaces, tabs and line breaks removed at both ends.
std::string TrimSpace(std::string_view Text);
// At most MaxChars characters of UTF-8 Text, never cutting a character in two (a field of the
// file keeps one byte per character).
std::string CutChars(std::string_view Text, std::size_t MaxChars);
