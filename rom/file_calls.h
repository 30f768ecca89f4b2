#pragma once
// The program's file layer: the system calls through which the core and vornik-tool open,
// read, change and inspect files, with no type of the system's own. One implementation per
// system, chosen at build time: POSIX (file_calls_posix.cpp) and Win32 (file_calls_win32.cpp).
//
// The calls that change files or put them on the disk go through the installed FileCalls, the
// system's own unless a test installs one that records them, fails them or stops the process
// at one of them. Each answers as the POSIX call of its name does: -1 (or a short count) with
// errno set. A descriptor is the system's on POSIX and the C runtime's over a Win32 handle on
// Windows; paths are UTF-8; files are always binary.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "rom/io_result.h"

namespace vornik {

using FileCount = std::ptrdiff_t;  // bytes moved, or -1
using FileOffset = std::int64_t;
using FileMode = std::uint32_t;    // permission bits as POSIX gives them, e.g. 0644

// What FileCalls::open is asked for: one access, and any of the rest.
namespace open_flags {
inline constexpr int read = 0;
inline constexpr int read_write = 1 << 0;
inline constexpr int write = 1 << 1;
inline constexpr int create = 1 << 2;    // a new file; EEXIST when the path names anything
inline constexpr int truncate = 1 << 3;  // a new file, or the one there emptied
inline constexpr int no_links = 1 << 4;  // a symbolic link at the path fails (ELOOP)
inline constexpr int folder = 1 << 5;    // a folder, opened to put its entries on the disk
}  // namespace open_flags

class FileCalls {
public:
    virtual ~FileCalls() = default;

    // Never waits on what is no regular file (a FIFO); a new file gets `mode` less the umask.
    virtual int open(const char* path, int flags, FileMode mode);
    virtual int close(int fd);
    virtual FileCount pread(int fd, void* out, std::size_t length, FileOffset offset);
    virtual FileCount pwrite(int fd, const void* bytes, std::size_t length, FileOffset offset);
    virtual FileCount write(int fd, const void* bytes, std::size_t length);
    virtual int fsync(int fd);
    virtual int fdatasync(int fd);
    virtual int ftruncate(int fd, FileOffset length);
    // On Windows only the owner's write bit counts: without it the file is read-only.
    virtual int fchmod(int fd, FileMode mode);
    // Renames over whatever is at `to`, or with `replace` false fails with EEXIST when
    // anything is there. On Windows a file open with this layer can be replaced.
    virtual int rename(const char* from, const char* to, bool replace);
    virtual int unlink(const char* path);
};

// A UTF-8 path as std::filesystem takes it, and back: its plain strings are in the system's
// code page, which on Windows its C runtime does not read as UTF-8.
std::filesystem::path utf8_path(const std::string& utf8);
std::string utf8_string(const std::filesystem::path& path);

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
FileCount read_fully(int fd, std::uint8_t* out, std::size_t length, std::uint64_t offset);
// All of `bytes` at `offset`.
IoResult write_fully(int fd, const std::uint8_t* bytes, std::size_t length, std::uint64_t offset);
// All of `bytes` at the descriptor's position.
IoResult write_all(int fd, const std::uint8_t* bytes, std::size_t length);

// Has the system put a folder's entries on the disk; a file system that cannot sync a folder
// (EINVAL) keeps its names safe by other means, and so does Windows, whose renames are
// written through.
IoResult sync_folder(const char* folder);

// What the system tells of a file; these ask, they change nothing, and are not installable.
enum class FileKind { regular, folder, link, fifo, device, socket, other };

struct FileStatus {
    FileKind kind = FileKind::other;
    FileMode mode = 0;  // permission bits; on Windows 0444 or 0666 by the read-only attribute
    std::uint64_t size = 0;
    // Which file it is: device and inode, or on Windows volume serial and file index.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;
};

// 0, or -1 with errno.
int file_status(int fd, FileStatus& status);
// With `follow_links` false a link is told as one, not followed.
int path_status(const char* path, FileStatus& status, bool follow_links);

// Whether a file open in this process can be renamed over: not on Windows, which refuses to
// replace a file open anywhere.
extern const bool open_files_can_be_replaced;

// Has standard output and standard error pass on the bytes written as they are: on Windows
// they would turn each newline into a carriage return and a newline.
void write_standard_streams_as_bytes();

// Makes a folder: 0, or -1 with errno (EEXIST when anything is at the path).
int make_folder(const char* path);

// Takes the writers' lock on an open file without waiting: 0, or -1 with errno (EWOULDBLOCK
// when another holds it). On Windows it locks a byte far past the end, so that readers are
// never blocked.
int lock_for_writing(int fd);

}  // namespace vornik
