/*
 * Passes file calls on to FileCalls while noting the ranges written to one watched file and
 * failing calls once an armed stop is reached. Each call first goes through refused(), which
 * counts it, so the index given to stop_at() covers reads, syncs and closes as well as writes.
 * open() recognises the watched file and records its descriptor; the writing calls then report
 * their ranges through note(), and take_written() hands them over.
 */
#include "fuzz/fuzz_file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "fuzz/fuzz_support.h"

namespace vornik::fuzz {
namespace {

// A sync of memory has nothing to wait for; a descriptor that is not open still fails as the
// system call would.
int sync_at_once(int fd) { return ::fcntl(fd, F_GETFD) < 0 ? -1 : 0; }

}  // namespace

// The file is known by device and inode, not by name: a file later renamed onto `path` is not the
// watched one. Starting a watch drops the descriptors and ranges of the one before.
ino_t FuzzFileCalls::watch(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) fail("cannot watch " + path);
    watched_device_ = st.st_dev;
    watched_inode_ = st.st_ino;
    watched_fds_.clear();
    written_.clear();
    return watched_inode_;
}

std::vector<ByteSpan> FuzzFileCalls::take_written() { return std::exchange(written_, {}); }

bool FuzzFileCalls::watched(int fd) const {
    return std::find(watched_fds_.begin(), watched_fds_.end(), fd) != watched_fds_.end();
}

void FuzzFileCalls::note(int fd, std::uint64_t begin, std::uint64_t end) {
    if (begin < end && watched(fd)) written_.push_back({begin, end});
}

// With `index` 2, two calls go through and the third is the stopping one. Arming again replaces an
// earlier stop and its count.
void FuzzFileCalls::stop_at(std::size_t index, Stop how, std::size_t written_first) {
    armed_ = true;
    stopped_ = false;
    calls_left_ = index;
    how_ = how;
    written_first_ = written_first;
}

void FuzzFileCalls::resume() {
    armed_ = false;
    stopped_ = false;
}

// A call that finds the count at zero sets `stopped_`, and the state then lasts until resume() or
// a new stop_at().
bool FuzzFileCalls::refused(bool changes_files) {
    if (!armed_) return false;
    if (!stopped_) {
        if (calls_left_ > 0) {
            --calls_left_;
            return false;
        }
        stopped_ = true;
    }
    // With a failing disk a read can be the call that sets off the stop and still succeed itself;
    // the changes after it fail.
    if (how_ == Stop::failing_disk && !changes_files) return false;
    errno = EIO;
    return true;
}

ssize_t FuzzFileCalls::allowed_write(std::size_t length, bool& fails_after) {
    // Worked out before refused() runs, since that sets `stopped_` and the stopping call could no
    // longer be told from later ones.
    const bool stopping = armed_ && !stopped_ && calls_left_ == 0;
    fails_after = false;
    if (!refused(true)) return static_cast<ssize_t>(length);
    if (!stopping || written_first_ == 0) return -1;
    fails_after = true;
    // With `written_first_` 100 and a write of 40 bytes, all 40 go through, yet the call still
    // reports failure.
    return static_cast<ssize_t>(std::min(length, written_first_));
}

int FuzzFileCalls::open(const char* path, int flags, mode_t mode) {
    // Opening an existing file without creating or truncating it changes nothing, so a failing
    // disk allows it.
    if (refused((flags & (open_flags::create | open_flags::truncate)) != 0)) return -1;
    const int fd = FileCalls::open(path, flags, mode);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == watched_device_ && st.st_ino == watched_inode_) {
        // The end lies far past any file's, so whoever uses the ranges must cut them to the file's
        // size.
        if ((flags & open_flags::truncate) != 0) written_.push_back({0, ~std::uint64_t{0}});  // all of it
        watched_fds_.push_back(fd);
    }
    return fd;
}

int FuzzFileCalls::close(int fd) {
    // Called for the counting alone; its answer does not keep the descriptor open.
    refused(false);
    // The system reuses descriptor numbers, so one left here would have another file's writes
    // noted.
    std::erase(watched_fds_, fd);
    return FileCalls::close(fd);
}

ssize_t FuzzFileCalls::pread(int fd, void* out, std::size_t length, off_t offset) {
    if (refused(false)) return -1;
    return FileCalls::pread(fd, out, length, offset);
}

ssize_t FuzzFileCalls::pwrite(int fd, const void* bytes, std::size_t length, off_t offset) {
    bool fails_after = false;
    const ssize_t count = allowed_write(length, fails_after);
    if (count < 0) return -1;
    const ssize_t n = FileCalls::pwrite(fd, bytes, static_cast<std::size_t>(count), offset);
    // Notes the `n` bytes that really went in, even when the call then reports failure, as they
    // are in the file.
    if (n > 0) note(fd, static_cast<std::uint64_t>(offset), static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(n));
    if (!fails_after) return n;
    errno = EIO;  // after the bytes that went through, as a write cut off
    return -1;
}

ssize_t FuzzFileCalls::write(int fd, const void* bytes, std::size_t length) {
    bool fails_after = false;
    const ssize_t count = allowed_write(length, fails_after);
    if (count < 0) return -1;
    // The write moves the file position, so where it begins must be asked beforehand.
    const off_t at = watched(fd) ? ::lseek(fd, 0, SEEK_CUR) : 0;
    const ssize_t n = FileCalls::write(fd, bytes, static_cast<std::size_t>(count));
    if (n > 0) note(fd, static_cast<std::uint64_t>(at), static_cast<std::uint64_t>(at) + static_cast<std::uint64_t>(n));
    if (!fails_after) return n;
    errno = EIO;
    return -1;
}

int FuzzFileCalls::fsync(int fd) { return refused(true) ? -1 : sync_at_once(fd); }

int FuzzFileCalls::fdatasync(int fd) { return refused(true) ? -1 : sync_at_once(fd); }

int FuzzFileCalls::ftruncate(int fd, off_t length) {
    if (refused(true)) return -1;
    struct stat st {};
    // The old length has to be read before the call changes it. Cutting 100 bytes to 60 and
    // growing 60 to 100 both note 60 to 100; an unchanged length notes nothing.
    const bool sized = watched(fd) && ::fstat(fd, &st) == 0;
    const int result = FileCalls::ftruncate(fd, length);
    if (sized && result == 0) note(fd, static_cast<std::uint64_t>(std::min(st.st_size, length)), static_cast<std::uint64_t>(std::max(st.st_size, length)));
    return result;
}

int FuzzFileCalls::fchmod(int fd, mode_t mode) { return refused(true) ? -1 : FileCalls::fchmod(fd, mode); }

int FuzzFileCalls::rename(const char* from, const char* to, bool replace) {
    return refused(true) ? -1 : FileCalls::rename(from, to, replace);
}

int FuzzFileCalls::unlink(const char* path) { return refused(true) ? -1 : FileCalls::unlink(path); }

}  // namespace vornik::fuzz
