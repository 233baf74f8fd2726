/*
 * Forwards each FileIo method straight to the matching POSIX or C library call and keeps one
 * process-wide pointer to the FileIo in use. setFileIo swaps that pointer, and a null argument
 * restores the built-in POSIX instance.
 */
#include "CfbIo.h"

#include <cstdio>
#include <unistd.h>

namespace cfb {

ssize_t FileIo::pread(int fd, void* buffer, size_t count, off_t offset) { return ::pread(fd, buffer, count, offset); }
ssize_t FileIo::pwrite(int fd, const void* buffer, size_t count, off_t offset) { return ::pwrite(fd, buffer, count, offset); }
ssize_t FileIo::pwritev(int fd, const iovec* parts, int partCount, off_t offset) { return ::pwritev(fd, parts, partCount, offset); }
int FileIo::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileIo::fdatasync(int fd) { return ::fdatasync(fd); }
int FileIo::fsync(int fd) { return ::fsync(fd); }
int FileIo::rename(const char* from, const char* to) { return std::rename(from, to); }

namespace {
FileIo posixIo;
// Starts at the built-in instance, and setFileIo replaces null with it, so fileIo() never
// dereferences a null pointer.
FileIo* current = &posixIo;
}  // namespace

FileIo& fileIo() { return *current; }
void setFileIo(FileIo* io) { current = io ? io : &posixIo; }

}  // namespace cfb
