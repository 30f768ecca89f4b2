#pragma once
// The program's file calls as the fuzz targets make them. Their files lie in memory, so a sync
// answers at once instead of waiting for a disk. The bytes the calls write to one watched file
// are noted, so that a check of it need not read it whole. And a save can be stopped at one of
// its calls: from that call on nothing reaches the files any more, as when the process was
// killed there or the disk failed for good, until resume().

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "rom/file_calls.h"

namespace vornik::fuzz {

class FuzzFileCalls : public FileCalls {
public:
    enum class Stop {
        killed,       // every call fails
        failing_disk  // reads still work; everything that would change a file fails
    };

    // Installed for as long as it lives.
    FuzzFileCalls() : scope_(*this) {}

    // From now on notes what the calls write to the file `path` names now, through whichever
    // descriptor opened after this; a change of its length counts as writing the bytes
    // between the two ends. Returns the file's inode.
    ino_t watch(const std::string& path);
    // What was written since the last call, in the order written.
    std::vector<ByteSpan> take_written();

    // Call number `index` from now on, counted from 0, and every later one fail with EIO and
    // change nothing; the stopping call, if it writes, still puts its first `written_first`
    // bytes in place. A close always closes, as the system does for a killed process.
    void stop_at(std::size_t index, Stop how, std::size_t written_first);
    void resume();

    int open(const char* path, int flags, mode_t mode) override;
    int close(int fd) override;
    ssize_t pread(int fd, void* out, std::size_t length, off_t offset) override;
    ssize_t pwrite(int fd, const void* bytes, std::size_t length, off_t offset) override;
    ssize_t write(int fd, const void* bytes, std::size_t length) override;
    int fsync(int fd) override;
    int fdatasync(int fd) override;
    int ftruncate(int fd, off_t length) override;
    int fchmod(int fd, mode_t mode) override;
    int rename(const char* from, const char* to, bool replace) override;
    int unlink(const char* path) override;

private:
    bool watched(int fd) const;
    void note(int fd, std::uint64_t begin, std::uint64_t end);
    // Counts the call; true when it must fail without effect (errno is set then).
    bool refused(bool changes_files);
    // A write's count to pass through, or -1 with errno when it fails with nothing written.
    ssize_t allowed_write(std::size_t length, bool& fails_after);

    ScopedFileCalls scope_;
    dev_t watched_device_ = 0;
    ino_t watched_inode_ = 0;
    std::vector<int> watched_fds_;
    std::vector<ByteSpan> written_;
    bool armed_ = false;
    bool stopped_ = false;
    std::size_t calls_left_ = 0;  // before the stopping call
    Stop how_ = Stop::killed;
    std::size_t written_first_ = 0;
};

}  // namespace vornik::fuzz
