/*
 * Reads, writes and patches test files through standard streams, blocks and restores write access
 * to a file, sets its time of last change and counts the process's open descriptors. Blocking
 * starts with the permission bits; Windows then adds an open handle, and Linux the immutable flag
 * if a writer still gets through. A trial open at the end decides the result. The Windows handle
 * stays in a map keyed by the path as spelled, so make_writable needs the same spelling that
 * make_unwritable was given.
 */
#include "tests/support/files.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <map>

#include "rom/file_calls.h"

namespace vornik::test {

std::vector<std::uint8_t> read_whole_file(const std::string& path) {
    // In one read: a byte at a time takes a debug build a second for an image.
    std::ifstream in(utf8_path(path), std::ios::binary | std::ios::ate);
    // A file that cannot be opened gives an empty vector, just as an empty file does, so a caller
    // cannot tell the two apart.
    if (!in) return {};
    // The stream was opened at its end, so the position is the file's size.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(utf8_path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void write_bytes_at(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    // `in` beside `out` keeps the existing contents, where `out` alone would empty the file; it
    // also means that a missing file is not created.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

namespace fs = std::filesystem;

bool opens_for_writing(const std::string& path) {
    // Append mode keeps the contents if the trial open succeeds.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

#ifdef _WIN32
std::wstring wide(const std::string& path) { return fs::path(path).wstring(); }

// The handles that keep files from every writer, by path.
std::map<std::string, HANDLE>& holders() {
    static std::map<std::string, HANDLE> open;
    return open;
}
#else
// Reads the flags, changes one bit and writes them back, so the file's other flags survive. False
// if the open or either ioctl fails.
bool set_immutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
#endif

}  // namespace

bool make_unwritable(const std::string& path) {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ignored);
#ifdef _WIN32
    // Sharing only reads makes Windows refuse other opens for writing while this handle is open.
    const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) holders()[path] = h;
#else
    // Root may write whatever the mode says; the immutable flag stops it too.
    if (opens_for_writing(path)) set_immutable(path, true);
#endif
    // Failures of the steps above are ignored, as only this trial open counts.
    return !opens_for_writing(path);
}

void make_writable(const std::string& path) {
#ifdef _WIN32
    if (const auto held = holders().find(path); held != holders().end()) {
        CloseHandle(held->second);
        holders().erase(held);
    }
#else
    // Must come before the permission change, since Linux refuses chmod on an immutable file.
    set_immutable(path, false);
#endif
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    ignored);
}

void set_modified_time(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds) {
#ifdef _WIN32
    // FILETIME counts 100 ns steps from 1601.
    const std::uint64_t ticks = static_cast<std::uint64_t>(seconds + 11'644'473'600) * 10'000'000 +
                                static_cast<std::uint64_t>(nanoseconds / 100);
    // Second 0, the start of 1970, gives 116'444'736'000'000'000 ticks, split here into low and
    // high halves; 250 ns adds 2 ticks and loses the rest.
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const HANDLE h = CreateFileW(wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &time);
    CloseHandle(h);
#else
    // The first entry is the access time, left as it is; the second is the time of last change.
    const timespec times[2] = {{0, UTIME_OMIT}, {seconds, nanoseconds}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
#endif
}

int open_descriptor_count() {
#ifdef _WIN32
    // The C runtime's descriptors, over which the file layer holds its files.
    int count = 0;
    for (int fd = 0; fd < 8192; ++fd) count += _get_osfhandle(fd) != -1 ? 1 : 0;
    return count;
#else
    // The iterator's own descriptor on the folder is counted too, so compare the result only with
    // another count from here.
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
#endif
}

}  // namespace vornik::test
