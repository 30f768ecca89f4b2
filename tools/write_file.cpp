#include "tools/write_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "rom/file_calls.h"
#include "rom/replace_file.h"

namespace vornik {
namespace {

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

}  // namespace

IoResult write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool replace) {
    std::optional<mode_t> kept_mode;
    if (IoResult target = check_target(path, replace, kept_mode); !target) return target;
    return replace_file(path, [&](int fd) { return write_all(fd, bytes.data(), bytes.size()); }, {kept_mode, replace});
}

}  // namespace vornik
