#pragma once
// The program's file calls as a test wants them: each one recorded with the file it is made
// on, writes to one file failing as on a full disk, or the process stopped dead at one of them.

#include <cstddef>
#include <string>
#include <vector>

#include "rom/file_calls.h"

namespace vornik::test {

struct FileCall {
    std::string name;  // "open", "pwrite", "fsync", "rename", ...
    std::string path;  // the file it was made on, as an absolute path without links; for rename, the old name
};

class FaultyFileCalls : public FileCalls {
public:
    // Installed for as long as it lives.
    FaultyFileCalls() : scope_(*this) {}

    const std::vector<FileCall>& calls() const { return calls_; }

    // Writes to `path` fail with `error`; the first `times` of them only, when given. A write
    // that fails puts `written_first` bytes in place before it does.
    void fail_writes_to(const std::string& path, int error, int times = -1, std::size_t written_first = 0);
    // The process is killed (SIGKILL) when it makes call number `index`, counted from 0: before
    // the call or, with `inside` and a write, after the bytes up to the first 4 KiB boundary
    // of the file it reaches (or half of them).
    void kill_at(std::size_t index, bool inside);

    int open(const char* path, int flags, FileMode mode) override;
    int close(int fd) override;
    FileCount pread(int fd, void* out, std::size_t length, FileOffset offset) override;
    FileCount pwrite(int fd, const void* bytes, std::size_t length, FileOffset offset) override;
    FileCount write(int fd, const void* bytes, std::size_t length) override;
    int fsync(int fd) override;
    int fdatasync(int fd) override;
    int ftruncate(int fd, FileOffset length) override;
    int fchmod(int fd, FileMode mode) override;
    int rename(const char* from, const char* to, bool replace) override;
    int unlink(const char* path) override;

private:
    // Records the call; true when it is the one to stop at.
    bool arrive(const char* name, std::string path);
    std::string path_of(int fd) const;
    // A write's share of the faults: -1 and errno when it fails, else the count to write.
    FileCount planned_write(int fd, std::size_t length, FileOffset offset, bool stopping, bool& fails);

    ScopedFileCalls scope_;
    std::vector<FileCall> calls_;
    std::string failing_path_;
    int failing_error_ = 0;
    int failures_left_ = 0;
    std::size_t written_first_ = 0;
    std::size_t kill_index_ = static_cast<std::size_t>(-1);
    bool kill_inside_ = false;
};

}  // namespace vornik::test
