#include "rom/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace vornik {
namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr int kNameAttempts = 64;

// Creates ".NAME.XXXXXXXX.tmp" beside `path`, a name no file has yet.
int create_temporary(const std::string& path, std::string& temporary) {
    const std::filesystem::path target(path);
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        std::string name(1, '.');
        name.append(target.filename().string()).append(suffix);
        temporary = (target.parent_path() / name).string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The new file complete and on the disk under its temporary name; `fd` is closed.
IoResult finish_temporary(int fd, const std::function<IoResult(int fd)>& fill, std::optional<mode_t> mode) {
    // A new file's mode went through the umask; a given one is taken as it is, before any
    // byte is written, so that the contents are never readable by more than they were.
    IoResult result = !mode || ::fchmod(fd, *mode) == 0 ? IoResult{} : IoResult::failure(errno);
    if (result) result = fill(fd);
    if (result && ::fsync(fd) != 0) result = IoResult::failure(errno);
    if (::close(fd) != 0 && result) result = IoResult::failure(errno);
    return result;
}

IoResult move_into_place(const std::string& temporary, const std::string& path, bool replace) {
    const int done = replace ? ::rename(temporary.c_str(), path.c_str())
                             : ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    return done == 0 ? IoResult{} : IoResult::failure(errno);
}

// The folder's entry for the new name reaches the disk; a file system that cannot sync a
// folder (EINVAL) keeps its names safe by other means.
IoResult sync_folder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(errno);
    const IoResult result = ::fsync(fd) == 0 || errno == EINVAL ? IoResult{} : IoResult::failure(errno);
    ::close(fd);
    return result;
}

}  // namespace

IoResult replace_file(const std::string& path, const std::function<IoResult(int fd)>& fill, ReplaceOptions options) {
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) return IoResult::failure(errno);
    IoResult result = finish_temporary(fd, fill, options.mode);
    if (result) result = move_into_place(temporary, path, options.replace);
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    // The new file is in place now; a folder that cannot be synced may still lose the rename
    // in a crash, which the caller hears of.
    return sync_folder(path);
}

IoResult write_all(int fd, const std::uint8_t* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, bytes + done, length - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(errno);
        }
        if (n == 0) return IoResult::failure(EIO);  // no progress: give up rather than spin
        done += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace vornik
