#pragma once
// A byte-for-byte copy of a file: a reflink where the file system shares blocks (btrfs, XFS),
// else the kernel's in-place copy, else read and write. The copy is on the disk when this returns.
#include <functional>
#include <string>

struct TFileCopyResult {
  int Error = 0;          // 0, or the errno of the step that failed
  bool Reflinked = false;
};

// Copies From into the new file To (which must not exist) with the given permission bits. On
// failure To is removed. Fail, when set, is asked before each step ("create", "copy", "sync")
// and an errno it returns is taken as that step's failure (tests: a full disk).
TFileCopyResult CopyFileBytes(const std::string& From, const std::string& To, unsigned Mode,
                              const std::function<int(const char* Step)>& Fail = {});

// Makes a rename or a new file in Folder survive a power loss; 0 or errno.
int SyncFolder(const std::string& Folder);
