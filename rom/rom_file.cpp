#include "rom/rom_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "rom/file_calls.h"

namespace vornik {
namespace {

// Offsets are 32 bits: nothing lies past 4 GiB.
constexpr std::uint64_t kOffsetLimit = std::uint64_t{UINT32_MAX} + 1;

std::size_t within_limit(std::uint32_t offset, std::size_t length) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(length, kOffsetLimit - offset));
}

}  // namespace

RomFile::~RomFile() { close(); }

RomFile::RomFile(RomFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), identity_(other.identity_) {}

RomFile& RomFile::operator=(RomFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        identity_ = other.identity_;
    }
    return *this;
}

IoResult RomFile::open(const std::string& path, Access access, Lock lock) {
    close();
    // The open never waits on a FIFO, which the status then tells apart.
    const int flags = access == Access::read_write ? open_flags::read_write : open_flags::read;
    const int fd = file_calls().open(path.c_str(), flags, 0);
    if (fd < 0) return IoResult::failure(errno);
    FileStatus st;
    if (file_status(fd, st) != 0) {
        const int error = errno;
        file_calls().close(fd);
        return IoResult::failure(error);
    }
    if (st.kind != FileKind::regular) {
        file_calls().close(fd);
        return st.kind == FileKind::folder ? IoResult::failure(EISDIR) : IoResult::failure(std::string("not a regular file"));
    }
    fd_ = fd;
    identity_ = FileIdentity::of(st);
    if (access == Access::read_write && lock == Lock::exclusive) {
        if (IoResult locked = this->lock(); !locked) {
            close();
            return locked;
        }
    }
    return {};
}

IoResult RomFile::lock() {
    if (fd_ < 0) return IoResult::failure(EBADF);
    // Without waiting, so nothing can interrupt it.
    if (lock_for_writing(fd_) == 0) return {};
    return errno == EWOULDBLOCK ? IoResult::held_by_another_writer() : IoResult::failure(errno);
}

void RomFile::refresh_identity() {
    FileStatus st;
    if (fd_ < 0 || file_status(fd_, st) != 0) return;
    // The descriptor only ever names the file it opened; should it name another (a test may
    // point it at a full device), that is no news about ours.
    if (const FileIdentity now = FileIdentity::of(st); now.same_file(identity_)) identity_ = now;
}

void RomFile::close() {
    if (fd_ < 0) return;
    file_calls().close(fd_);
    fd_ = -1;
}

std::uint64_t RomFile::size() const {
    FileStatus st;
    if (fd_ < 0 || file_status(fd_, st) != 0) return 0;
    return st.size;
}

IoResult RomFile::read(std::uint32_t offset, std::span<std::uint8_t> out) const {
    const FileCount read = fd_ < 0 ? -1 : read_fully(fd_, out.data(), within_limit(offset, out.size()), offset);
    const int error = fd_ < 0 ? EBADF : errno;
    // What the file does not hold reads as 0xFF, and so does all of a failed read.
    std::fill(out.begin() + std::max<FileCount>(read, 0), out.end(), std::uint8_t{0xFF});
    return read < 0 ? IoResult::failure(error) : IoResult{};
}

IoResult RomFile::write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return IoResult::failure(EBADF);
    return write_fully(fd_, bytes.data(), within_limit(offset, bytes.size()), offset);
}

IoResult RomFile::truncate(std::uint64_t length) {
    if (fd_ < 0) return IoResult::failure(EBADF);
    return file_calls().ftruncate(fd_, static_cast<FileOffset>(length)) == 0 ? IoResult{} : IoResult::failure(errno);
}

IoResult RomFile::sync() {
    if (fd_ < 0) return {};
    return file_calls().fsync(fd_) == 0 ? IoResult{} : IoResult::failure(errno);
}

}  // namespace vornik
