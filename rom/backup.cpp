#include "rom/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "rom/rom_texts.h"

namespace vornik {
namespace {

constexpr std::size_t kCopyChunk = 1 << 20;

// 0, or the errno of the first failure.
int copy_contents(int from, int to) {
    std::vector<std::uint8_t> buffer(kCopyChunk);
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return 0;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return w < 0 ? errno : EIO;
            done += w;
        }
        offset += n;
    }
}

// The folder's entry for the new name reaches the disk; a file system that cannot sync a
// folder keeps its names safe by other means.
int sync_folder(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// 0, or the errno of the first failure; a half-made copy is removed.
int copy_to(int from, const std::string& target) {
    struct stat st {};
    if (::fstat(from, &st) != 0) return errno;
    std::string temporary = target + ".XXXXXX";
    const int to = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) return errno;
    int error = ::fchmod(to, st.st_mode & 07777) == 0 ? 0 : errno;
    if (error == 0) error = copy_contents(from, to);
    if (error == 0 && ::fsync(to) != 0) error = errno;
    if (::close(to) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    return sync_folder(target);
}

}  // namespace

std::string backup_path(const std::string& path) { return path + ".bak"; }

IoResult write_backup(RomFile& file, const std::string& path) {
    const std::string target = backup_path(path);
    const int error = file.is_open() ? copy_to(file.native_handle(), target) : EBADF;
    if (error == 0) return {};
    const std::string name = std::filesystem::path(target).filename().string();
    return IoResult::failure(backup_failure_reason(name, IoResult::failure(error).reason));
}

}  // namespace vornik
