#include "tools/write_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

namespace vornik {
namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr int kNameAttempts = 64;

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Why the path may not be written, if it may not; `kept_mode` is that of a regular file there.
IoResult check_target(const std::string& path, bool replace, std::optional<mode_t>& kept_mode) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return IoResult::failure(errno);
    }
    if (!replace) return IoResult::failure(EEXIST);
    if (S_ISREG(st.st_mode)) {
        kept_mode = st.st_mode & 07777;
    } else if (!S_ISLNK(st.st_mode)) {
        return IoResult::failure(std::string("it is ") + kind_of(st.st_mode) + ", not a regular file");
    }
    return {};
}

std::string folder_of(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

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

IoResult write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult::failure(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

// The new file complete and on the disk under its temporary name; `fd` is closed.
IoResult finish_temporary(int fd, std::span<const std::uint8_t> bytes, std::optional<mode_t> kept_mode) {
    IoResult result = write_all(fd, bytes);
    // A new file's mode went through the umask; a replaced one keeps its own.
    if (result && kept_mode && ::fchmod(fd, *kept_mode) != 0) result = IoResult::failure(errno);
    if (result && ::fsync(fd) != 0) result = IoResult::failure(errno);
    if (::close(fd) != 0 && result) result = IoResult::failure(errno);
    return result;
}

// Without `replace`, a file that appeared meanwhile is still never overwritten.
IoResult move_into_place(const std::string& temporary, const std::string& path, bool replace) {
    const int done = replace ? ::rename(temporary.c_str(), path.c_str())
                             : ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
    return done == 0 ? IoResult{} : IoResult::failure(errno);
}

IoResult sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return IoResult::failure(errno);
    IoResult result = ::fsync(fd) == 0 ? IoResult{} : IoResult::failure(errno);
    ::close(fd);
    return result;
}

}  // namespace

IoResult write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool replace) {
    std::optional<mode_t> kept_mode;
    if (IoResult target = check_target(path, replace, kept_mode); !target) return target;
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) return IoResult::failure(errno);
    IoResult result = finish_temporary(fd, bytes, kept_mode);
    if (result) result = move_into_place(temporary, path, replace);
    if (!result) {
        ::unlink(temporary.c_str());
        return result;
    }
    // The new file is in place now; a folder that cannot be synced may still lose the rename
    // in a crash, which the caller hears of.
    return sync_folder(folder_of(path));
}

}  // namespace vornik
