// The file layer on POSIX systems.
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "rom/file_calls.h"

namespace vornik {
namespace {

// O_NONBLOCK so that a FIFO cannot stall an open before its kind is told; on a regular file
// it changes nothing.
int system_flags(int flags) {
    // O_CLOEXEC keeps the descriptor out of programs started later by exec, and O_NOCTTY keeps a
    // terminal opened by path from becoming the controlling one.
    int result = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // open_flags::read is 0 and cannot be tested as a bit, so reading is what remains when neither
    // write flag is set. read_write wins if both are given.
    if ((flags & open_flags::read_write) != 0) {
        result |= O_RDWR;
    } else if ((flags & open_flags::write) != 0) {
        result |= O_WRONLY;
    } else {
        result |= O_RDONLY;
    }
    // O_EXCL makes an existing path fail with EEXIST instead of being opened, even when it is a
    // dangling link.
    if ((flags & open_flags::create) != 0) result |= O_CREAT | O_EXCL;
    if ((flags & open_flags::truncate) != 0) result |= O_CREAT | O_TRUNC;
    if ((flags & open_flags::no_links) != 0) result |= O_NOFOLLOW;
    if ((flags & open_flags::folder) != 0) result |= O_DIRECTORY;
    return result;
}

FileKind kind_of(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::regular;
    if (S_ISDIR(mode)) return FileKind::folder;
    if (S_ISLNK(mode)) return FileKind::link;
    if (S_ISFIFO(mode)) return FileKind::fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::device;
    if (S_ISSOCK(mode)) return FileKind::socket;
    return FileKind::other;
}

void describe(const struct stat& st, FileStatus& status) {
    // The values follow the order of FileStatus's fields, so reordering that struct means
    // reordering these. The mask drops the type bits: 0100644 becomes 0644.
    status = {kind_of(st.st_mode),
              static_cast<FileMode>(st.st_mode & 07777),
              static_cast<std::uint64_t>(st.st_size),
              static_cast<std::uint64_t>(st.st_dev),
              static_cast<std::uint64_t>(st.st_ino),
              static_cast<std::int64_t>(st.st_mtim.tv_sec),
              static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace

int FileCalls::open(const char* path, int flags, FileMode mode) {
    return ::open(path, system_flags(flags), static_cast<mode_t>(mode));
}
int FileCalls::close(int fd) { return ::close(fd); }
FileCount FileCalls::pread(int fd, void* out, std::size_t length, FileOffset offset) {
    return ::pread(fd, out, length, offset);
}
FileCount FileCalls::pwrite(int fd, const void* bytes, std::size_t length, FileOffset offset) {
    return ::pwrite(fd, bytes, length, offset);
}
FileCount FileCalls::write(int fd, const void* bytes, std::size_t length) { return ::write(fd, bytes, length); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::fdatasync(int fd) { return ::fdatasync(fd); }
int FileCalls::ftruncate(int fd, FileOffset length) { return ::ftruncate(fd, length); }
int FileCalls::fchmod(int fd, FileMode mode) { return ::fchmod(fd, static_cast<mode_t>(mode)); }
int FileCalls::rename(const char* from, const char* to, bool replace) {
    // RENAME_NOREPLACE has the kernel check and rename in one step, so nothing can appear at `to`
    // between the two.
    return replace ? ::rename(from, to) : ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int FileCalls::unlink(const char* path) { return ::unlink(path); }

IoResult sync_folder(const char* folder) {
    const int fd = file_calls().open(folder, open_flags::read | open_flags::folder, 0);
    if (fd < 0) return IoResult::failure(errno);
    // The result is settled before the close below, which may change errno.
    const IoResult result = file_calls().fsync(fd) == 0 || errno == EINVAL ? IoResult{} : IoResult::failure(errno);
    file_calls().close(fd);
    return result;
}

int file_status(int fd, FileStatus& status) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    describe(st, status);
    return 0;
}

int path_status(const char* path, FileStatus& status, bool follow_links) {
    struct stat st {};
    if ((follow_links ? ::stat(path, &st) : ::lstat(path, &st)) != 0) return -1;
    describe(st, status);
    return 0;
}

// A rename moves only the name; descriptors open on the replaced file keep reaching the old
// contents.
const bool open_files_can_be_replaced = true;

// A POSIX stream never changes what it writes.
void write_standard_streams_as_bytes() {}

// The umask is taken off the mode: with 022 the folder gets 0755.
int make_folder(const char* path) { return ::mkdir(path, 0777); }

// LOCK_NB turns a wait into EWOULDBLOCK. The lock is advisory, so it binds only those who also
// call flock, and it ends at the latest when the last descriptor sharing this open file is closed.
int lock_for_writing(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB); }

}  // namespace vornik
