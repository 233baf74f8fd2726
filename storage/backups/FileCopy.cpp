/*
 * Copies a file's bytes into a new file and puts them on the disk: CopyFileBytes opens the source,
 * creates the target exclusively, tries a reflink, falls back to CopyContent, then fsyncs and
 * closes the target, which it unlinks on any failure. TFd closes descriptors on every return.
 * SyncFolder fsyncs a folder so renames in it persist.
 */
#include "FileCopy.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {
// Closes its descriptor when it goes out of scope, so early returns leak nothing.
struct TFd {
  int Fd = -1;
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
};

int WriteAll(int Fd, const char* Data, std::size_t Size) {
  while (Size > 0) {
    // A short write continues from where it stopped; EINTR is retried.
    ssize_t N = ::write(Fd, Data, Size);
    if (N < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    Data += N;
    Size -= static_cast<std::size_t>(N);
  }
  return 0;
}

// The kernel's copy, else read and write; Size bytes from the start of both files.
int CopyContent(int In, int Out, off_t Size) {
  off_t Done = 0;
  bool Kernel = true;
  while (Kernel && Done < Size) {
    // Null offsets move both files' positions, which the fallback then sets to Done again.
    ssize_t N = ::copy_file_range(In, nullptr, Out, nullptr, static_cast<std::size_t>(Size - Done), 0);
    if (N > 0) {
      Done += N;
      continue;
    }
    if (N < 0 && errno == EINTR) continue;
    // A return of 0 means the source ended before Size bytes.
    if (N == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) {
      Kernel = false;  // not offered here (or the file shrank): the plain way from where it stopped
      break;
    }
    return errno;
  }
  if (Done >= Size) return 0;
  // Both positions are set to Done, where the kernel's copy stopped.
  if (::lseek(In, Done, SEEK_SET) < 0 || ::lseek(Out, Done, SEEK_SET) < 0) return errno;
  std::vector<char> Buf(1 << 20);
  for (;;) {
    ssize_t N = ::read(In, Buf.data(), Buf.size());
    if (N < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Reads to the end of the file, not to Size, so a file grown since fstat is copied whole.
    if (N == 0) return 0;
    if (int E = WriteAll(Out, Buf.data(), static_cast<std::size_t>(N))) return E;
  }
}
}  // namespace

TFileCopyResult CopyFileBytes(const std::string& From, const std::string& To, unsigned Mode,
                              const std::function<int(const char*)>& Fail) {
  TFileCopyResult R;
  auto Step = [&](const char* Name) { return Fail ? Fail(Name) : 0; };
  TFd In, Out;
  In.Fd = ::open(From.c_str(), O_RDONLY | O_CLOEXEC);
  if (In.Fd < 0) {
    R.Error = errno;
    return R;
  }
  struct stat St {};
  if (::fstat(In.Fd, &St) != 0) {
    R.Error = errno;
    return R;
  }
  if ((R.Error = Step("create")) != 0) return R;
  // O_EXCL makes this fail when To exists, so no file is ever overwritten.
  Out.Fd = ::open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode & 0777);
  if (Out.Fd < 0) {
    R.Error = errno;
    return R;
  }
  R.Error = Step("copy");
  if (R.Error == 0) {
    // FICLONE makes To share From's blocks; when it fails for any reason the bytes are copied.
    if (::ioctl(Out.Fd, FICLONE, In.Fd) == 0) R.Reflinked = true;
    else R.Error = CopyContent(In.Fd, Out.Fd, St.st_size);
  }
  if (R.Error == 0) R.Error = Step("sync");
  if (R.Error == 0 && ::fsync(Out.Fd) != 0) R.Error = errno;
  if (R.Error == 0) {
    // Out.Fd is cleared so TFd does not close it a second time.
    const int Rc = ::close(Out.Fd);  // a late write error shows here
    Out.Fd = -1;
    if (Rc != 0) R.Error = errno;
  }
  // Reached after To was created, so only the new file is removed.
  if (R.Error != 0) ::unlink(To.c_str());
  return R;
}

int SyncFolder(const std::string& Folder) {
  TFd D;
  D.Fd = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (D.Fd < 0) return errno;
  // The folder's fsync makes its entries, such as a new name from a rename, durable.
  return ::fsync(D.Fd) == 0 ? 0 : errno;
}
