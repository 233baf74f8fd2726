/*
 * Reads and writes the "BackupsKept" count under the program's registry key, clamping it to 1 to
 * MaxBackupsKept both ways, and builds the backups folder path.
 */
#include "BackupOptions.h"

#include <algorithm>
#include <memory>

#include "Registry.h"

namespace {
const char* const ValueName = "BackupsKept";
int Within(int Count) { return std::clamp(Count, 1, MaxBackupsKept); }
}  // namespace

std::string BackupsFolder(const std::string& UserFolder) { return UserFolder + "/Backups"; }

int BackupsKept() {
  std::unique_ptr<TRegistry> Reg;
  OpenAppKey(Reg);
  const auto Value = Reg->ReadInteger(ValueName);
  return Value ? Within(*Value) : DefaultBackupsKept;
}

void SetBackupsKept(int Count) {
  std::unique_ptr<TRegistry> Reg;
  OpenAppKey(Reg);
  Reg->WriteInteger(ValueName, Within(Count));
}
