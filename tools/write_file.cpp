#include "tools/write_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vornik {

IoResult write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool replace) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) return IoResult::failure(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return IoResult::failure(error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return IoResult::failure(errno);
    return {};
}

}  // namespace vornik
