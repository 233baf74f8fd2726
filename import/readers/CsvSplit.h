#pragma once
// Splits decoded CSV text into records: cells separated by the delimiter, a cell in double quotes
// may hold the delimiter, line breaks and doubled quotes. Line ends are \n, \r\n or \r.
#include <string>
#include <string_view>
#include <vector>

struct TCsvRecord {
  int Line = 0;                    // 1-based line the record starts on
  std::string_view Text;           // the record as written, without its line end
  std::vector<std::string> Cells;  // unquoted; line breaks inside a cell become \n
  bool Unclosed = false;           // a quoted cell ran to the end of the text
};

class TCsvSplitter {
public:
  TCsvSplitter(std::string_view Text, char Delimiter) : Text(Text), Delimiter(Delimiter) {}
  // The next record; false at the end of the text.
  bool Next(TCsvRecord& Record);

private:
  std::string_view Text;
  char Delimiter;
  std::size_t Pos = 0;
  int Line = 1;
};
