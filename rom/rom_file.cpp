#include "rom/rom_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

namespace vornik {
namespace {

constexpr std::uint32_t kBlockSize = 64 * 1024;
constexpr std::uint32_t kWordBits = 64;
constexpr std::uint32_t kBlockWords = kBlockSize / kWordBits;

constexpr std::uint32_t block_base(std::uint32_t offset) { return offset & ~(kBlockSize - 1); }

}  // namespace

struct RomFile::Block {
    std::uint32_t base = 0;
    bool loaded = false;  // data holds the file's bytes, apart from those written here
    bool dirty = false;
    std::array<std::uint8_t, kBlockSize> data;
    std::array<std::uint64_t, kBlockWords> written{};  // one bit per byte written and not flushed

    bool is_written(std::uint32_t i) const { return (written[i / kWordBits] >> (i % kWordBits)) & 1; }

    void mark_written(std::uint32_t begin, std::uint32_t end) {
        for (std::uint32_t i = begin; i < end;) {
            const std::uint32_t bit = i % kWordBits;
            const std::uint32_t count = std::min(end - i, kWordBits - bit);
            const std::uint64_t mask = count == kWordBits ? ~0ull : ((1ull << count) - 1) << bit;
            written[i / kWordBits] |= mask;
            i += count;
        }
        dirty = true;
    }

    // The next run [begin, end) of written bytes at or after `from`; begin == kBlockSize if none.
    std::pair<std::uint32_t, std::uint32_t> next_run(std::uint32_t from) const {
        std::uint32_t begin = from;
        while (begin < kBlockSize) {
            const std::uint64_t word = written[begin / kWordBits] >> (begin % kWordBits);
            if (word != 0) {
                begin += static_cast<std::uint32_t>(std::countr_zero(word));
                break;
            }
            begin = (begin / kWordBits + 1) * kWordBits;
        }
        if (begin >= kBlockSize) return {kBlockSize, kBlockSize};
        std::uint32_t end = begin;
        while (end < kBlockSize) {
            const std::uint64_t word = ~written[end / kWordBits] >> (end % kWordBits);
            if (word != 0) {
                end += static_cast<std::uint32_t>(std::countr_zero(word));
                break;
            }
            end = (end / kWordBits + 1) * kWordBits;
        }
        return {begin, std::min(end, kBlockSize)};
    }
};

namespace {

// Reads as much of [offset, offset + length) as the file holds; the count read, or -1.
ssize_t read_fully(int fd, std::uint8_t* out, std::size_t length, off_t offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, out + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool write_fully(int fd, const std::uint8_t* bytes, std::size_t length, off_t offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(fd, bytes + done, length - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress: give up rather than spin
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

RomFile::RomFile() = default;

RomFile::~RomFile() { close(); }

RomFile::RomFile(RomFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      blocks_(std::move(other.blocks_)),
      active_(std::exchange(other.active_, 0)),
      last_(std::exchange(other.last_, nullptr)),
      depth_(std::exchange(other.depth_, 0)),
      write_error_(std::exchange(other.write_error_, 0)),
      identity_(other.identity_) {}

RomFile& RomFile::operator=(RomFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        blocks_ = std::move(other.blocks_);
        active_ = std::exchange(other.active_, 0);
        last_ = std::exchange(other.last_, nullptr);
        depth_ = std::exchange(other.depth_, 0);
        write_error_ = std::exchange(other.write_error_, 0);
        identity_ = other.identity_;
    }
    return *this;
}

IoResult RomFile::open(const std::string& path, Access access, Lock lock) {
    close();
    // O_NONBLOCK so that a FIFO cannot stall us before fstat tells it apart; on a regular file
    // it changes nothing.
    const int flags = (access == Access::read_write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return IoResult::failure(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return IoResult::failure(error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? IoResult::failure(EISDIR) : IoResult::failure(std::string("not a regular file"));
    }
    fd_ = fd;
    write_error_ = 0;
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
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return IoResult::failure(errno);
    }
    return {};
}

void RomFile::refresh_identity() {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return;
    // The descriptor only ever names the file it opened; should it name another (a test may
    // point it at a full device), that is no news about ours.
    if (const FileIdentity now = FileIdentity::of(st); now.same_file(identity_)) identity_ = now;
}

void RomFile::close() {
    if (fd_ < 0) return;
    write_pending();
    drop_blocks();
    ::close(fd_);
    fd_ = -1;
    // depth_ stays: the scopes alive on this object still end, and a file opened before they
    // do is buffered until then like any other.
    write_error_ = 0;
}

std::uint64_t RomFile::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

void RomFile::leave() {
    if (--depth_ == 0) {
        write_pending();
        drop_blocks();
    }
}

RomFile::Block* RomFile::find_block(std::uint32_t base) {
    if (last_ != nullptr && last_->base == base) return last_;
    for (std::size_t i = 0; i < active_; ++i) {
        if (blocks_[i]->base == base) return last_ = blocks_[i].get();
    }
    return nullptr;
}

RomFile::Block* RomFile::take_block(std::uint32_t base) {
    if (Block* block = find_block(base)) return block;
    if (active_ == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<Block>());  // data is filled before use
    Block& block = *blocks_[active_++];
    block.base = base;
    block.loaded = false;
    return last_ = &block;
}

IoResult RomFile::load_block(Block& block) {
    // Bytes written here but not yet flushed stay as they are.
    std::array<std::uint8_t, kBlockSize> scratch;
    std::uint8_t* target = block.dirty ? scratch.data() : block.data.data();
    const ssize_t n = read_fully(fd_, target, kBlockSize, static_cast<off_t>(block.base));
    if (n < 0) return IoResult::failure(errno);
    std::fill(target + n, target + kBlockSize, std::uint8_t{0xFF});
    if (block.dirty) {
        for (std::uint32_t i = 0; i < kBlockSize; ++i) {
            if (!block.is_written(i)) block.data[i] = scratch[i];
        }
    }
    block.loaded = true;
    return {};
}

RomFile::Block* RomFile::block_for_read(std::uint32_t base) {
    Block* block = take_block(base);
    if (!block->loaded && !load_block(*block)) return nullptr;
    return block;
}

// Outside a scope nothing would be kept, so exactly the bytes asked for are read.
bool RomFile::read_direct(std::uint32_t offset, std::span<std::uint8_t> out) {
    const std::size_t available = std::min<std::uint64_t>(out.size(), std::uint64_t{UINT32_MAX} + 1 - offset);
    const ssize_t n = read_fully(fd_, out.data(), available, static_cast<off_t>(offset));
    std::fill(out.begin() + std::max<ssize_t>(n, 0), out.end(), std::uint8_t{0xFF});
    return n >= 0;
}

bool RomFile::read(std::uint32_t offset, std::span<std::uint8_t> out) {
    if (fd_ < 0) {
        std::fill(out.begin(), out.end(), std::uint8_t{0xFF});
        return false;
    }
    if (depth_ == 0) return read_direct(offset, out);
    bool ok = true;
    std::size_t done = 0;
    while (done < out.size()) {
        const std::uint64_t at = std::uint64_t{offset} + done;
        const std::size_t count = std::min<std::size_t>(out.size() - done, kBlockSize - at % kBlockSize);
        if (at > UINT32_MAX) {
            std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), std::uint8_t{0xFF});
            break;
        }
        const Block* block = block_for_read(block_base(static_cast<std::uint32_t>(at)));
        if (block != nullptr) {
            std::memcpy(out.data() + done, block->data.data() + at % kBlockSize, count);
        } else {
            std::fill_n(out.data() + done, count, std::uint8_t{0xFF});
            ok = false;
        }
        done += count;
    }
    return ok;
}

std::uint8_t RomFile::read_byte(std::uint32_t offset) {
    std::uint8_t byte = 0xFF;
    read(offset, std::span(&byte, 1));
    return byte;
}

IoResult RomFile::preload(std::uint32_t offset, std::uint32_t length) {
    if (fd_ < 0) return IoResult::failure(EBADF);
    BufferScope scope(*this);  // outside a scope this only tells whether the bytes can be read
    const std::uint64_t end = std::uint64_t{offset} + length;
    for (std::uint64_t base = block_base(offset); base < end && base <= UINT32_MAX; base += kBlockSize) {
        Block* block = take_block(static_cast<std::uint32_t>(base));
        if (!block->loaded) {
            if (IoResult result = load_block(*block); !result) return result;
        }
    }
    return {};
}

void RomFile::write(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return;
    if (depth_ == 0) {
        const std::size_t available = std::min<std::uint64_t>(bytes.size(), std::uint64_t{UINT32_MAX} + 1 - offset);
        if (!write_fully(fd_, bytes.data(), available, static_cast<off_t>(offset))) note_write_error(errno);
        return;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::uint64_t at = std::uint64_t{offset} + done;
        if (at > UINT32_MAX) break;
        const std::uint32_t in_block = static_cast<std::uint32_t>(at % kBlockSize);
        const std::size_t count = std::min<std::size_t>(bytes.size() - done, kBlockSize - in_block);
        Block* block = take_block(block_base(static_cast<std::uint32_t>(at)));
        std::memcpy(block->data.data() + in_block, bytes.data() + done, count);
        block->mark_written(in_block, in_block + static_cast<std::uint32_t>(count));
        done += count;
    }
}

void RomFile::write_byte(std::uint32_t offset, std::uint8_t value) { write(offset, std::span(&value, 1)); }

void RomFile::note_write_error(int error_number) {
    if (write_error_ == 0) write_error_ = error_number;
}

namespace {

// Pieces of one contiguous stretch of the file, written with as few calls as possible.
class RunWriter {
public:
    explicit RunWriter(int fd) : fd_(fd) {}

    // False if a write failed; errno tells why.
    bool add(std::uint64_t offset, const std::uint8_t* bytes, std::size_t size) {
        bool ok = true;
        if (count_ == pieces_.size() || (count_ > 0 && offset != start_ + size_)) ok = finish();
        if (count_ == 0) start_ = offset;
        pieces_[count_++] = {const_cast<std::uint8_t*>(bytes), size};
        size_ += size;
        return ok;
    }

    bool finish() {
        bool ok = true;
        std::size_t done = 0;
        for (std::size_t first = 0; first < count_;) {
            const ssize_t n = ::pwritev(fd_, &pieces_[first], static_cast<int>(count_ - first),
                                        static_cast<off_t>(start_ + done));
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                if (n == 0) errno = EIO;
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
            // Step over what went out, which may end inside a piece.
            auto left = static_cast<std::size_t>(n);
            for (; first < count_ && left >= pieces_[first].iov_len; ++first) left -= pieces_[first].iov_len;
            if (left > 0) {
                pieces_[first].iov_base = static_cast<std::uint8_t*>(pieces_[first].iov_base) + left;
                pieces_[first].iov_len -= left;
            }
        }
        count_ = 0;
        size_ = 0;
        return ok;
    }

private:
    int fd_;
    std::array<iovec, 16> pieces_{};
    std::size_t count_ = 0;
    std::uint64_t start_ = 0;
    std::size_t size_ = 0;
};

}  // namespace

void RomFile::write_pending() {
    // In file order, so that neighbouring blocks' bytes go out in one call and a file grows
    // front to back.
    std::sort(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(active_),
              [](const auto& a, const auto& b) { return a->base < b->base; });
    RunWriter writer(fd_);
    for (std::size_t i = 0; i < active_; ++i) {
        Block& block = *blocks_[i];
        if (!block.dirty) continue;
        for (auto [begin, end] = block.next_run(0); begin < kBlockSize; std::tie(begin, end) = block.next_run(end)) {
            if (!writer.add(std::uint64_t{block.base} + begin, block.data.data() + begin, end - begin)) {
                note_write_error(errno);
            }
        }
        block.written.fill(0);
        block.dirty = false;
    }
    if (!writer.finish()) note_write_error(errno);
}

void RomFile::drop_blocks() {
    active_ = 0;
    last_ = nullptr;
}

IoResult RomFile::flush() {
    if (fd_ < 0) return {};
    write_pending();
    drop_blocks();
    const int error = std::exchange(write_error_, 0);
    return error == 0 ? IoResult{} : IoResult::failure(error);
}

IoResult RomFile::sync() {
    if (fd_ < 0) return {};
    IoResult result = flush();
    if (::fsync(fd_) != 0 && result) return IoResult::failure(errno);
    return result;
}

}  // namespace vornik
