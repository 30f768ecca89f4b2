#pragma once
// The open ROM image: a byte stream over the file at absolute offsets, or none.
//
// Every read gives the byte the file holds (with this stream's own unwritten bytes laid over
// it); a byte at or past the end of the file, or one that could not be read, reads as 0xFF.
// A write changes exactly the bytes written. Inside, bytes are kept in 64 KiB blocks, but
// only for as long as a BufferScope is alive: when the outermost one ends, pending writes go
// to the file and every block is dropped, so the next operation sees the file as it is now.
// A call made outside any scope reads or writes just its own bytes, directly.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rom/file_identity.h"
#include "rom/io_result.h"

namespace vornik {

class RomFile {
public:
    enum class Access { read_only, read_write };
    // A file opened for writing is locked against every other writer that asks for the same
    // lock (another editor, vornik-tool import) until it is closed.
    enum class Lock { exclusive, none };

    RomFile();
    ~RomFile();
    RomFile(RomFile&& other) noexcept;
    RomFile& operator=(RomFile&& other) noexcept;
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;

    // Opens an existing regular file (never creates or truncates one), closing whatever this
    // stream held first. Anything but a regular file is refused without waiting on it, and so
    // is a file another writer holds locked (EWOULDBLOCK).
    IoResult open(const std::string& path, Access access, Lock lock = Lock::exclusive);
    // Takes the writers' lock on the open file, as open does.
    IoResult lock();
    // Hands pending writes to the system and closes; errors at this point are not reported.
    void close();
    bool is_open() const { return fd_ >= 0; }
    int native_handle() const { return fd_; }
    // The file's size on disk, 0 when none is open or the system cannot tell; writes still
    // held in the buffer do not count.
    std::uint64_t size() const;
    // The open file as it was at the open or the last refresh_identity.
    const FileIdentity& identity() const { return identity_; }
    // Takes the file's identity anew, e.g. after this stream wrote to it.
    void refresh_identity();

    // Fills `out` from `offset` on; false if the system reported a read error (those bytes
    // read 0xFF). Running past the end of the file is not an error.
    bool read(std::uint32_t offset, std::span<std::uint8_t> out);
    std::uint8_t read_byte(std::uint32_t offset);
    // Brings the bytes into the buffer for the rest of the current scope, so that reading
    // them later in the scope cannot fail.
    IoResult preload(std::uint32_t offset, std::uint32_t length);

    void write(std::uint32_t offset, std::span<const std::uint8_t> bytes);
    void write_byte(std::uint32_t offset, std::uint8_t value);

    // Hands pending writes to the system and drops the buffer. Returns the first write
    // failure since the last flush or sync, including those of writes handed over when a
    // scope ended.
    IoResult flush();
    // flush, then asks the system to put the file on the disk.
    IoResult sync();

private:
    friend class BufferScope;
    struct Block;

    void enter() { ++depth_; }
    void leave();
    Block* find_block(std::uint32_t base);
    Block* take_block(std::uint32_t base);
    IoResult load_block(Block& block);
    Block* block_for_read(std::uint32_t base);
    bool read_direct(std::uint32_t offset, std::span<std::uint8_t> out);
    void write_pending();
    void drop_blocks();
    void note_write_error(int error_number);

    int fd_ = -1;
    std::vector<std::unique_ptr<Block>> blocks_;  // the first active_ are in use; the rest wait
    std::size_t active_ = 0;
    Block* last_ = nullptr;  // the block used last, checked first
    int depth_ = 0;
    int write_error_ = 0;  // errno of the first failed write since the last flush
    FileIdentity identity_;
};

// Keeps what the file read and wrote in its buffer until the outermost scope ends.
// The file must not be moved while a scope on it is alive.
class BufferScope {
public:
    explicit BufferScope(RomFile& file) : file_(file) { file_.enter(); }
    ~BufferScope() { file_.leave(); }
    BufferScope(const BufferScope&) = delete;
    BufferScope& operator=(const BufferScope&) = delete;

private:
    RomFile& file_;
};

}  // namespace vornik
