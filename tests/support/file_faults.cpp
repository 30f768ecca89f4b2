/*
 * Stands in for the program's file calls, passing them on to the real ones after noting each in a
 * list. Every override first calls arrive, which records the call and tells whether the process is
 * to die there; the two kinds of write then ask planned_write how many bytes may go through. A
 * test can run once to learn the calls, then kill a later process at a chosen index.
 */
#include "tests/support/file_faults.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <io.h>
#include <windows.h>
#else
#include <signal.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>

namespace vornik::test {
namespace {

constexpr std::uint64_t kPage = 4096;

std::string canonical(const std::string& path) {
    std::error_code error;
    // The weak form also takes a path whose last parts don't exist yet, as for a file about to be
    // created. Both sides of the comparison in planned_write have to be in this form.
    const std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
    return error ? path : full.string();
}

[[noreturn]] void die() {
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), 9);
#else
    ::raise(SIGKILL);
#endif
    // raise is not declared as never returning, so this line keeps the promise of [[noreturn]].
    // SIGKILL can't be caught: no destructor runs and no buffer is flushed.
    __builtin_unreachable();
}

}  // namespace

void FaultyFileCalls::fail_writes_to(const std::string& path, int error, int times, std::size_t written_first) {
    failing_path_ = canonical(path);
    failing_error_ = error;
    failures_left_ = times;
    written_first_ = written_first;
}

void FaultyFileCalls::kill_at(std::size_t index, bool inside) {
    kill_index_ = index;
    kill_inside_ = inside;
}

bool FaultyFileCalls::arrive(const char* name, std::string path) {
    calls_.push_back({name, std::move(path)});
    // The call is already in the list, so its index is the size less one. The default kill index
    // is the largest size_t, which no call reaches.
    return calls_.size() - 1 == kill_index_;
}

std::string FaultyFileCalls::path_of(int fd) const {
#ifdef _WIN32
    wchar_t name[MAX_PATH * 4];
    const DWORD n = GetFinalPathNameByHandleW(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), name, std::size(name), 0);
    if (n == 0 || n >= std::size(name)) return {};
    std::wstring_view full(name, n);
    if (full.starts_with(L"\\\\?\\")) full.remove_prefix(4);  // the prefix of a long path
    return canonical(std::filesystem::path(full).string());
#else
    std::error_code error;
    // On Linux the link for a descriptor names the file it has open. One that can't be read gives
    // an empty path.
    const std::filesystem::path target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    return error ? std::string() : target.string();
#endif
}

FileCount FaultyFileCalls::planned_write(int fd, std::size_t length, FileOffset offset, bool stopping, bool& fails) {
    fails = false;
    if (stopping) {
        if (!kill_inside_ || length < 2) die();
        const auto at = static_cast<std::uint64_t>(offset);
        // The next page boundary after the offset: 200 bytes at 4000 are cut to 96, up to 4096.
        // 100 bytes at 0 reach no boundary, so half of them, 50, go through.
        const std::uint64_t boundary = (at / kPage + 1) * kPage;
        return static_cast<FileCount>(boundary < at + length ? boundary - at : length / 2);
    }
    if (!failing_path_.empty() && path_of(fd) == failing_path_ && failures_left_ != 0) {
        // A negative count is never lowered and so fails without end; a positive one runs down to
        // 0, after which writes succeed again.
        if (failures_left_ > 0) --failures_left_;
        fails = true;
        return static_cast<FileCount>(std::min(length, written_first_));
    }
    return static_cast<FileCount>(length);
}

int FaultyFileCalls::open(const char* path, int flags, FileMode mode) {
    if (arrive("open", canonical(path))) die();
    return FileCalls::open(path, flags, mode);
}

int FaultyFileCalls::close(int fd) {
    // The name is looked up before the real close, while the descriptor still leads to its file.
    if (arrive("close", path_of(fd))) die();
    return FileCalls::close(fd);
}

FileCount FaultyFileCalls::pread(int fd, void* out, std::size_t length, FileOffset offset) {
    if (arrive("pread", path_of(fd))) die();
    return FileCalls::pread(fd, out, length, offset);
}

FileCount FaultyFileCalls::pwrite(int fd, const void* bytes, std::size_t length, FileOffset offset) {
    const bool stopping = arrive("pwrite", path_of(fd));
    bool fails = false;
    const FileCount count = planned_write(fd, length, offset, stopping, fails);
    const FileCount n = count > 0 ? FileCalls::pwrite(fd, bytes, static_cast<std::size_t>(count), offset) : 0;
    // Reached only for a kill inside the write, since planned_write has already ended the process
    // otherwise. The shortened write above must come first, to leave the file half written.
    if (stopping) die();
    if (fails) {
        // Set last, because the real write before it may change errno itself.
        errno = failing_error_;  // after the bytes that went through, as a write cut off
        return -1;
    }
    return n;
}

FileCount FaultyFileCalls::write(int fd, const void* bytes, std::size_t length) {
    const bool stopping = arrive("write", path_of(fd));
    bool fails = false;
    // A plain write has no offset to give, so the boundary is counted from the start of its own
    // bytes.
    const FileCount count = planned_write(fd, length, 0, stopping, fails);
    const FileCount n = count > 0 ? FileCalls::write(fd, bytes, static_cast<std::size_t>(count)) : 0;
    if (stopping) die();
    if (fails) {
        errno = failing_error_;
        return -1;
    }
    return n;
}

int FaultyFileCalls::fsync(int fd) {
    if (arrive("fsync", path_of(fd))) die();
    return FileCalls::fsync(fd);
}

int FaultyFileCalls::fdatasync(int fd) {
    if (arrive("fdatasync", path_of(fd))) die();
    return FileCalls::fdatasync(fd);
}

int FaultyFileCalls::ftruncate(int fd, FileOffset length) {
    if (arrive("ftruncate", path_of(fd))) die();
    return FileCalls::ftruncate(fd, length);
}

int FaultyFileCalls::fchmod(int fd, FileMode mode) {
    if (arrive("fchmod", path_of(fd))) die();
    return FileCalls::fchmod(fd, mode);
}

int FaultyFileCalls::rename(const char* from, const char* to, bool replace) {
    if (arrive("rename", canonical(from))) die();
    return FileCalls::rename(from, to, replace);
}

int FaultyFileCalls::unlink(const char* path) {
    if (arrive("unlink", canonical(path))) die();
    return FileCalls::unlink(path);
}

}  // namespace vornik::test
