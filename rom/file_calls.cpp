/*
 * Turns system calls that may move fewer bytes than asked into calls that finish or fail. The full
 * reads and writes share the loop in transfer, and each pass asks file_calls() for the object in
 * use, so an installed replacement sees every piece. That object sits behind one process-wide
 * pointer without a lock, which ScopedFileCalls swaps and puts back.
 */
#include "rom/file_calls.h"

#include <cerrno>

namespace vornik {
namespace {

FileCalls system_calls;
FileCalls* installed = &system_calls;

// Runs `step(done)` until `length` bytes are done, retrying an interrupted call. A step that
// makes no progress ends it: at the end of a file for a read, with EIO for a write.
template <typename Step>
FileCount transfer(std::size_t length, bool reading, Step step) {
    // Counts what the steps moved, so a 10-byte transfer whose first step moves 4 asks for the
    // other 6 next. A zero length returns 0 without a call.
    std::size_t done = 0;
    while (done < length) {
        const FileCount n = step(done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) {
            if (reading) break;
            errno = EIO;
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<FileCount>(done);
}

}  // namespace

std::filesystem::path utf8_path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_string(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileCalls& file_calls() { return *installed; }

// The old pointer is saved before the new one goes in. Nested scopes must end in reverse order,
// and `calls` must outlive its scope, since only its address is kept.
ScopedFileCalls::ScopedFileCalls(FileCalls& calls) : previous_(installed) { installed = &calls; }
ScopedFileCalls::~ScopedFileCalls() { installed = previous_; }

FileCount read_fully(int fd, std::uint8_t* out, std::size_t length, std::uint64_t offset) {
    return transfer(length, true, [&](std::size_t done) {
        return file_calls().pread(fd, out + done, length - done, static_cast<FileOffset>(offset + done));
    });
}

IoResult write_fully(int fd, const std::uint8_t* bytes, std::size_t length, std::uint64_t offset) {
    const FileCount n = transfer(length, false, [&](std::size_t done) {
        return file_calls().pwrite(fd, bytes + done, length - done, static_cast<FileOffset>(offset + done));
    });
    return n < 0 ? IoResult::failure(errno) : IoResult{};
}

IoResult write_all(int fd, const std::uint8_t* bytes, std::size_t length) {
    const FileCount n =
        transfer(length, false, [&](std::size_t done) { return file_calls().write(fd, bytes + done, length - done); });
    return n < 0 ? IoResult::failure(errno) : IoResult{};
}

}  // namespace vornik
