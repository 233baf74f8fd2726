#pragma once
// Pieces the three statement readers share: decoding the file's bytes to UTF-8, exact amounts,
// checked dates. Also used by the CSV mapping dialog to mark the cells of its preview.
#include <string>
#include <string_view>

#include "Types.h"

// The bytes as UTF-8 text. Windows1252 decodes every byte; else a UTF-8 byte-order mark is
// dropped and each byte that does not start a well-formed sequence becomes U+FFFD, so a file read
// in the wrong encoding shows as such instead of passing broken text on.
std::string DecodeStatementBytes(std::string_view Bytes, bool Windows1252);

// UTF-8 when the bytes are well-formed UTF-8 (byte-order mark dropped), else Windows-1252: for
// formats that do not say their encoding reliably (QIF, OFX texts).
std::string DecodeGuessedBytes(std::string_view Bytes);

bool IsWellFormedUtf8(std::string_view Bytes);

// An amount text as a bank writes it, read exactly (no floating point) into times 10000. Accepts
// a sign before or after the number ("-12.50", "12.50-", "+ 3"), parentheses for negative
// ("(12.50)"), a currency symbol or a real ISO 4217 code at either end ("$", "EUR", "R$"), spaces
// around, the thousands separator between groups of three digits (0: none allowed). Digits beyond
// the book's four decimals are rounded half to even (Rounded says so). Anything else is no amount,
// and Why says what is wrong with it ("\"DEP\" is not a currency code").
struct TAmountRead {
  bool Ok = false;
  Currency Amount = 0;
  bool Rounded = false;
  std::string Why;
};
TAmountRead ReadStatementAmount(std::string_view Text, char DecimalSeparator, char ThousandsSeparator);
bool ParseStatementAmount(std::string_view Text, char DecimalSeparator, char ThousandsSeparator,
                          Currency& Amount);
// The note a line carries when its amount was rounded: "-3.771234 has more decimals than the book
// keeps; read as -3.7712".
std::string RoundedAmountNote(std::string_view Text, Currency Amount);

// Three capital letters that name a currency of ISO 4217 (current ones and the euro's forerunners).
bool IsCurrencyCode(std::string_view Code);

// The day, when Year, Month and Day name one of years 1..9999.
bool MakeStatementDate(int Year, int Month, int Day, TDateTime& Date);

// A date text in a pattern of d/dd (day), M/MM (month number), MMM/MMMM (a month's name or its
// abbreviation, in English or in the regional settings' language, a dot after it allowed),
// yy/yyyy (year; yy is 2000..2069 or 1970..1999); any other character stands for itself. A time
// after the date (following a space or 'T') is ignored.
bool ParseStatementDate(std::string_view Text, std::string_view Format, TDateTime& Date);

// Lower case for ASCII and the Latin-1 letters of UTF-8 ("É" -> "é"); other bytes as they are.
std::string FoldCase(std::string_view Text);
// For comparing words: FoldCase, accents dropped ("é" -> "e", "ß" -> "ss"), every run of other
// characters than letters and digits one space, no space at either end.
std::string FoldWords(std::string_view Text);

// Payee and memo as one description: "payee - memo" when both exist and differ.
std::string JoinDescription(std::string_view Payee, std::string_view Memo);

// ASCII letters compared without regard to case (tags and section names of the formats).
bool StartsWithNoCase(std::string_view S, std::string_view Prefix);
std::size_t FindNoCase(std::string_view S, std::string_view Needle, std::size_t From = 0);

// At most MaxBytes of UTF-8 Text, never cutting a character in two.
std::string_view Utf8Prefix(std::string_view Text, std::size_t MaxBytes);

// Spaces and control characters trimmed at both ends, inner runs of them made one space.
std::string SimplifyText(std::string_view Text);
