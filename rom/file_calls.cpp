#include "rom/file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vornik {
namespace {

FileCalls system_calls;
FileCalls* installed = &system_calls;

// Runs `step(done)` until `length` bytes are done, retrying an interrupted call. A step that
// makes no progress ends it: at the end of a file for a read, with EIO for a write.
template <typename Step>
ssize_t transfer(std::size_t length, bool reading, Step step) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = step(done);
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
    return static_cast<ssize_t>(done);
}

}  // namespace

int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int FileCalls::close(int fd) { return ::close(fd); }
ssize_t FileCalls::pread(int fd, void* out, std::size_t length, off_t offset) { return ::pread(fd, out, length, offset); }
ssize_t FileCalls::pwrite(int fd, const void* bytes, std::size_t length, off_t offset) {
    return ::pwrite(fd, bytes, length, offset);
}
ssize_t FileCalls::write(int fd, const void* bytes, std::size_t length) { return ::write(fd, bytes, length); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int FileCalls::ftruncate(int fd, off_t length) { return ::ftruncate(fd, length); }
int FileCalls::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileCalls::rename(const char* from, const char* to, bool replace) {
    return replace ? ::rename(from, to) : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int FileCalls::unlink(const char* path) { return ::unlink(path); }

FileCalls& file_calls() { return *installed; }

ScopedFileCalls::ScopedFileCalls(FileCalls& calls) : previous_(installed) { installed = &calls; }
ScopedFileCalls::~ScopedFileCalls() { installed = previous_; }

ssize_t read_fully(int fd, std::uint8_t* out, std::size_t length, std::uint64_t offset) {
    return transfer(length, true, [&](std::size_t done) {
        return file_calls().pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
    });
}

IoResult write_fully(int fd, const std::uint8_t* bytes, std::size_t length, std::uint64_t offset) {
    const ssize_t n = transfer(length, false, [&](std::size_t done) {
        return file_calls().pwrite(fd, bytes + done, length - done, static_cast<off_t>(offset + done));
    });
    return n < 0 ? IoResult::failure(errno) : IoResult{};
}

IoResult write_all(int fd, const std::uint8_t* bytes, std::size_t length) {
    const ssize_t n =
        transfer(length, false, [&](std::size_t done) { return file_calls().write(fd, bytes + done, length - done); });
    return n < 0 ? IoResult::failure(errno) : IoResult{};
}

IoResult sync_folder(const char* folder) {
    const int fd = file_calls().open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return IoResult::failure(errno);
    const IoResult result = file_calls().fsync(fd) == 0 || errno == EINVAL ? IoResult{} : IoResult::failure(errno);
    file_calls().close(fd);
    return result;
}

}  // namespace vornik
