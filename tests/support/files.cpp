#include "tests/support/files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace vornik::test {

std::vector<std::uint8_t> read_whole_file(const std::string& path) {
    // In one read: a byte at a time takes a debug build a second for an image.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

bool set_immutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool opens_for_writing(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

}  // namespace

bool make_unwritable(const std::string& path) {
    ::chmod(path.c_str(), 0444);
    // Root may write whatever the mode says; the immutable flag stops it too.
    if (opens_for_writing(path)) set_immutable(path, true);
    return !opens_for_writing(path);
}

void make_writable(const std::string& path) {
    set_immutable(path, false);
    ::chmod(path.c_str(), 0644);
}

int open_descriptor_count() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

}  // namespace vornik::test
