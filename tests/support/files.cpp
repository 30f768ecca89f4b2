#include "tests/support/files.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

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

void write_bytes_at(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

namespace fs = std::filesystem;

bool opens_for_writing(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

#ifndef _WIN32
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
#endif

}  // namespace

bool make_unwritable(const std::string& path) {
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, ignored);
#ifndef _WIN32
    // Root may write whatever the mode says; the immutable flag stops it too. Windows holds
    // administrators to the read-only attribute.
    if (opens_for_writing(path)) set_immutable(path, true);
#endif
    return !opens_for_writing(path);
}

void make_writable(const std::string& path) {
#ifndef _WIN32
    set_immutable(path, false);
#endif
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    ignored);
}

int open_descriptor_count() {
#ifdef _WIN32
    // The C runtime's descriptors, over which the file layer holds its files.
    int count = 0;
    for (int fd = 0; fd < 8192; ++fd) count += _get_osfhandle(fd) != -1 ? 1 : 0;
    return count;
#else
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
#endif
}

}  // namespace vornik::test
