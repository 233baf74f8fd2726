#pragma once
// The file calls that change a file's bytes or make them durable. The engine and the file
// manager's rename and folder sync go through here; by default straight to POSIX. Tests put a
// layer in between that records every write and sync (power-loss simulation). Opening, locking
// and stat stay plain POSIX: they change no bytes.
//
// Set it while no file is open; it is one for the process.

#include <sys/types.h>
#include <sys/uio.h>

namespace cfb {

class FileIo {
public:
    virtual ~FileIo() = default;
    virtual ssize_t pread(int fd, void* buffer, size_t count, off_t offset);
    virtual ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset);
    virtual ssize_t pwritev(int fd, const iovec* parts, int partCount, off_t offset);
    virtual int ftruncate(int fd, off_t length);
    virtual int fdatasync(int fd);
    // A folder's entries (after a rename) are made durable with fsync of the folder.
    virtual int fsync(int fd);
    virtual int rename(const char* from, const char* to);
};

FileIo& fileIo();
// nullptr puts the POSIX calls back.
void setFileIo(FileIo* io);

}  // namespace cfb
