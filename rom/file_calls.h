#pragma once
// The system calls through which the program changes files and puts them on the disk. The
// program makes them through the installed FileCalls, the system's own unless a test installs
// one that records them, fails them or stops the process at one of them.
//
// Each call answers as the system call of its name does: -1 (or a short count) with errno set.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "rom/io_result.h"

namespace vornik {

class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual int close(int fd);
    virtual ssize_t pread(int fd, void* out, std::size_t length, off_t offset);
    virtual ssize_t pwrite(int fd, const void* bytes, std::size_t length, off_t offset);
    virtual ssize_t write(int fd, const void* bytes, std::size_t length);
    virtual int fsync(int fd);
    virtual int fdatasync(int fd);
    virtual int ftruncate(int fd, off_t length);
    virtual int fchmod(int fd, mode_t mode);
    // rename(2), or with `replace` false renameat2's RENAME_NOREPLACE.
    virtual int rename(const char* from, const char* to, bool replace);
    virtual int unlink(const char* path);
};

// The calls in use now.
FileCalls& file_calls();

// Installs `calls` for as long as it lives, then what was installed before.
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls* previous_;
};

// Every byte of [offset, offset + length) the file holds, retrying what the system cut short;
// the count read (less than `length` only at the end of the file), or -1 with errno.
ssize_t read_fully(int fd, std::uint8_t* out, std::size_t length, std::uint64_t offset);
// All of `bytes` at `offset`.
IoResult write_fully(int fd, const std::uint8_t* bytes, std::size_t length, std::uint64_t offset);
// All of `bytes` at the descriptor's position.
IoResult write_all(int fd, const std::uint8_t* bytes, std::size_t length);

// Has the system put a folder's entries on the disk; a file system that cannot sync a folder
// (EINVAL) keeps its names safe by other means.
IoResult sync_folder(const char* folder);

}  // namespace vornik
