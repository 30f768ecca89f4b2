#pragma once
// The open ROM image: reads and writes at absolute offsets of the file, or none open.
//
// A read gives the bytes the file holds; a byte at or past the end of the file reads as 0xFF.
// A write changes exactly the bytes written.

#include <cstdint>
#include <span>
#include <string>

#include "rom/file_identity.h"
#include "rom/io_result.h"

namespace vornik {

class RomFile {
public:
    enum class Access { read_only, read_write };
    // A file opened for writing is locked against every other writer that asks for the same
    // lock (another editor, vornik-tool import) until it is closed.
    enum class Lock { exclusive, none };

    RomFile() = default;
    ~RomFile();
    RomFile(RomFile&& other) noexcept;
    RomFile& operator=(RomFile&& other) noexcept;
    RomFile(const RomFile&) = delete;
    RomFile& operator=(const RomFile&) = delete;

    // Opens an existing regular file (never creates or truncates one), closing whatever this
    // stream held first. Anything but a regular file is refused without waiting on it, and so
    // is a file another writer holds locked (IoResult::locked).
    IoResult open(const std::string& path, Access access, Lock lock = Lock::exclusive);
    // Takes the writers' lock on the open file, as open does.
    IoResult lock();
    void close();
    bool is_open() const { return fd_ >= 0; }
    // The file layer's descriptor (rom/file_calls.h).
    int native_handle() const { return fd_; }
    // The file's size on disk, 0 when none is open or the system cannot tell.
    std::uint64_t size() const;
    // The open file as it was at the open or the last refresh_identity.
    const FileIdentity& identity() const { return identity_; }
    // Takes the file's identity anew, e.g. after this stream wrote to it.
    void refresh_identity();

    // Fills `out` from `offset` on. Running past the end of the file is no error.
    IoResult read(std::uint32_t offset, std::span<std::uint8_t> out) const;
    IoResult write(std::uint32_t offset, std::span<const std::uint8_t> bytes);
    // Cuts the file to `length` bytes, or pads it with zero bytes to that size.
    IoResult truncate(std::uint64_t length);
    // Asks the system to put the file on the disk.
    IoResult sync();

private:
    int fd_ = -1;
    FileIdentity identity_;
};

}  // namespace vornik
