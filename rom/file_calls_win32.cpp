// The file layer on Windows: wide-character calls on UTF-8 paths, each file a Win32 handle
// under a C runtime descriptor. Every file is opened sharing reading, writing and deletion,
// so that a file the program holds open can still be replaced and removed; readers are never
// locked out.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <string>

#include "rom/file_calls.h"

namespace vornik {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// FILETIME counts 100 ns steps from 1601; the seconds from then to 1970.
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsBefore1970 = 11'644'473'600;

// The errno value of the last failed Win32 call.
int error_number() {
    // Reads the thread's last error, which the next Win32 call may overwrite, so this has to run
    // before any cleanup. Codes without a case become EIO. The EACCES group matters to rename,
    // which looks further into that answer.
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_LOCK_VIOLATION: return EWOULDBLOCK;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_DIRECTORY: return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_INVALID_PARAMETER: return EINVAL;
        default: return EIO;
    }
}

// -1 with errno from the last Win32 failure.
int failed() {
    errno = error_number();
    return -1;
}

// The path in UTF-16; empty, with errno, when it is no UTF-8.
std::wstring wide(const char* path) {
    // The first call only measures. A length of -1 means the input ends at its zero, and the count
    // includes that zero: "a.smc" gives 6, and the string is cut back to 5 below.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (n <= 0) {
        errno = ENOENT;
        return {};
    }
    std::wstring result(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, result.data(), n);
    result.pop_back();  // the terminating zero
    return result;
}

// The handle still belongs to the descriptor: close it through _close, not CloseHandle.
HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Win32 counts bytes in 32 bits, so a longer request is cut to 4,294,967,295 and comes back as a
// short count. The loop in transfer then asks for the rest: of 5,368,709,120 bytes, 1,073,741,825
// remain for the second call.
DWORD chunk(std::size_t length) { return static_cast<DWORD>(std::min<std::size_t>(length, std::numeric_limits<DWORD>::max())); }

// Splits the offset into the two 32-bit halves Win32 takes: 0x100000005 becomes Offset 5 and
// OffsetHigh 1.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED place{};
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return place;
}

int describe(HANDLE h, FileStatus& status, bool links_as_links) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info)) {
        // Pipes and consoles have no file information, so that call fails for them and the handle
        // type decides instead. Their size, time and identity are reported as zeros, so device and
        // inode do not tell two pipes apart.
        const DWORD type = GetFileType(h);
        if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) return failed();
        status = {type == FILE_TYPE_PIPE ? FileKind::fifo : FileKind::device, 0666, 0, 0, 0, 0, 0};
        return 0;
    }
    FileKind kind = FileKind::regular;
    // The link test comes first because a link to a folder carries the directory attribute too. It
    // means something only for a handle opened on the link itself, which is why the caller says so
    // in links_as_links.
    if (links_as_links && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        kind = FileKind::link;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = FileKind::folder;
    }
    // The two halves join into one count of 100 ns ticks. A count of 116,444,736,000,000,000 is
    // 11,644,473,600 seconds and so gives 0, the start of 1970; a remainder of 1,234,567 ticks
    // gives 123,456,700 ns.
    const std::uint64_t ticks = std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime;
    status = {kind,
              (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? FileMode{0444} : FileMode{0666},
              std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow,
              info.dwVolumeSerialNumber,
              std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow,
              static_cast<std::int64_t>(ticks / kTicksPerSecond) - kSecondsBefore1970,
              static_cast<std::int64_t>(ticks % kTicksPerSecond * 100)};
    return 0;
}

bool is_link(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

int FileCalls::open(const char* path, int flags, FileMode mode) {
    const std::wstring name = wide(path);
    if (name.empty()) return -1;
    // Asked for in every case because GENERIC_WRITE alone does not include it, and is_link,
    // describe and fchmod query attributes through the handle. A folder opened without a write
    // flag gets nothing more.
    DWORD access = FILE_READ_ATTRIBUTES;
    if ((flags & open_flags::read_write) != 0) {
        access |= GENERIC_READ | GENERIC_WRITE;
    } else if ((flags & open_flags::write) != 0) {
        access |= GENERIC_WRITE;
    } else if ((flags & open_flags::folder) == 0) {
        access |= GENERIC_READ;
    }
    DWORD disposition = OPEN_EXISTING;
    if ((flags & open_flags::create) != 0) {
        disposition = CREATE_NEW;
    } else if ((flags & open_flags::truncate) != 0) {
        disposition = OPEN_ALWAYS;  // emptied below, once it is known to be no link
    }
    // The attribute takes effect only when this call creates the file; one already there keeps its
    // own. Mode 0644 has the owner's write bit 0200 and gives a normal file, 0444 a read-only one.
    DWORD attributes = (mode & 0200) != 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    // CreateFileW refuses to open a folder without this flag.
    if ((flags & open_flags::folder) != 0) attributes |= FILE_FLAG_BACKUP_SEMANTICS;
    // Opens a link itself rather than its target, so that the check below sees it.
    if ((flags & open_flags::no_links) != 0) attributes |= FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE h = CreateFileW(name.c_str(), access, kShareAll, nullptr, disposition, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed();
    if ((flags & open_flags::no_links) != 0 && is_link(h)) {
        CloseHandle(h);
        errno = ELOOP;
        return -1;
    }
    // Emptying goes through the handle already checked, so the file cut to zero is the one that
    // was found to be no link, whatever the path names by now.
    if ((flags & open_flags::truncate) != 0) {
        FILE_END_OF_FILE_INFO end{};
        if (!SetFileInformationByHandle(h, FileEndOfFileInfo, &end, sizeof end)) {
            // Taken before CloseHandle, which could replace the last error.
            const int error = error_number();
            CloseHandle(h);
            errno = error;
            return -1;
        }
    }
    // On success the descriptor takes over the handle, and closing it closes both. _O_BINARY keeps
    // the C runtime from translating newlines.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY | ((access & GENERIC_WRITE) != 0 ? 0 : _O_RDONLY));
    // The runtime did not take the handle, so it must be closed here or it would leak.
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

int FileCalls::close(int fd) { return _close(fd); }

FileCount FileCalls::pread(int fd, void* out, std::size_t length, FileOffset offset) {
    OVERLAPPED place = at(static_cast<std::uint64_t>(offset));
    DWORD n = 0;
    // Reading at or past the end with an explicit offset fails with ERROR_HANDLE_EOF. That becomes
    // 0, the end-of-file answer transfer expects from a read.
    if (ReadFile(handle_of(fd), out, chunk(length), &n, &place)) return n;
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : failed();
}

FileCount FileCalls::pwrite(int fd, const void* bytes, std::size_t length, FileOffset offset) {
    OVERLAPPED place = at(static_cast<std::uint64_t>(offset));
    DWORD n = 0;
    return WriteFile(handle_of(fd), bytes, chunk(length), &n, &place) ? FileCount{n} : failed();
}

FileCount FileCalls::write(int fd, const void* bytes, std::size_t length) {
    DWORD n = 0;
    // Without an OVERLAPPED the write goes to the file pointer and advances it, so successive
    // calls follow one another.
    return WriteFile(handle_of(fd), bytes, chunk(length), &n, nullptr) ? FileCount{n} : failed();
}

int FileCalls::fsync(int fd) { return FlushFileBuffers(handle_of(fd)) ? 0 : failed(); }

// Windows has no sync of the data alone.
int FileCalls::fdatasync(int fd) { return fsync(fd); }

int FileCalls::ftruncate(int fd, FileOffset length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return SetFileInformationByHandle(handle_of(fd), FileEndOfFileInfo, &end, sizeof end) ? 0 : failed();
}

int FileCalls::fchmod(int fd, FileMode mode) {
    FILE_BASIC_INFO info{};
    // The present attributes are read first so that only the read-only bit changes and others,
    // such as hidden, survive. The times read with them are written back as well.
    if (!GetFileInformationByHandleEx(handle_of(fd), FileBasicInfo, &info, sizeof info)) return failed();
    info.FileAttributes &= ~DWORD{FILE_ATTRIBUTE_READONLY};
    if ((mode & 0200) == 0) info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    // No attribute at all reads as "leave them"; a plain file says so.
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return SetFileInformationByHandle(handle_of(fd), FileBasicInfo, &info, sizeof info) ? 0 : failed();
}

// Written through, so that the new name is on the disk when the call returns.
int FileCalls::rename(const char* from, const char* to, bool replace) {
    const std::wstring old_name = wide(from), new_name = wide(to);
    if (old_name.empty() || new_name.empty()) return -1;
    // Without the replace flag an existing target makes the move fail, and error_number turns that
    // into EEXIST.
    const DWORD how = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(old_name.c_str(), new_name.c_str(), how)) return 0;
    // Kept now because GetFileAttributesW below may change the last error.
    const int error = error_number();
    // Told as POSIX tells it: Windows refuses a folder in the way as it refuses a locked file.
    const DWORD attributes = error == EACCES ? GetFileAttributesW(new_name.c_str()) : INVALID_FILE_ATTRIBUTES;
    const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    errno = folder ? EISDIR : error;
    return -1;
}

int FileCalls::unlink(const char* path) {
    const std::wstring name = wide(path);
    if (name.empty()) return -1;
    return DeleteFileW(name.c_str()) ? 0 : failed();
}

// Windows cannot sync a folder; the renames that change one are written through instead.
IoResult sync_folder(const char*) { return {}; }

int file_status(int fd, FileStatus& status) {
    const HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    return describe(h, status, false);
}

int path_status(const char* path, FileStatus& status, bool follow_links) {
    const std::wstring name = wide(path);
    if (name.empty()) return -1;
    // Backup semantics lets the same call open folders as well as files. Asking only for
    // attributes means no right to read the contents is needed.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed();
    const int result = describe(h, status, !follow_links);
    CloseHandle(h);
    return result;
}

const bool open_files_can_be_replaced = false;

void write_standard_streams_as_bytes() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

int make_folder(const char* path) {
    const std::wstring name = wide(path);
    if (name.empty()) return -1;
    return CreateDirectoryW(name.c_str(), nullptr) ? 0 : failed();
}

int lock_for_writing(int fd) {
    // The last byte a file could hold: no reader ever reaches it.
    OVERLAPPED place = at(std::uint64_t{INT64_MAX} - 1);
    // Windows enforces such a lock on reads and writes by other handles, so its place matters. The
    // range is 1 byte long, and a lock held elsewhere fails at once with ERROR_LOCK_VIOLATION,
    // which error_number gives as EWOULDBLOCK.
    const DWORD how = LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
    return LockFileEx(handle_of(fd), how, 0, 1, 0, &place) ? 0 : failed();
}

}  // namespace vornik
