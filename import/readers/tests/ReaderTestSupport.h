/*
 * Loads statement fixtures from the QB_READER_DATA folder as raw bytes. It renders a read line and
 * an expected line as the same text, so a test can compare them as strings and print both when
 * they differ.
 */
#pragma once
// Fixture files and expected statement lines for the reader tests.
#include <fstream>
#include <sstream>
#include <string>

#include "MoneyFormat.h"
#include "Statement.h"

inline std::string DataPath(const std::string& Name) { return std::string(QB_READER_DATA) + "/" + Name; }

inline std::string ReadData(const std::string& Name) {
  std::ifstream F(DataPath(Name), std::ios::binary);
  std::ostringstream S;
  S << F.rdbuf();
  return S.str();
}

// One expected line: day, amount in cents, reference, description.
struct TExpectLine {
  int Y, M, D;
  long long Cents;
  std::string Reference, Description;
};

inline std::string Show(const TStatementLine& L) {
  int Y, M, D;
  DecodeDate(L.Date, Y, M, D);
  return std::to_string(Y) + "-" + std::to_string(M) + "-" + std::to_string(D) + " " + std::to_string(L.Amount) +
         " [" + L.Reference + "] [" + L.Description + "]";
}

inline std::string Show(const TExpectLine& E) {
  // Multiplying by 100 turns cents into the unit read lines carry: 12.50 is 1250 cents and 125000
  // here, matching what Show prints for a read line.
  return std::to_string(E.Y) + "-" + std::to_string(E.M) + "-" + std::to_string(E.D) + " " +
         std::to_string(E.Cents * 100) + " [" + E.Reference + "] [" + E.Description + "]";
}
