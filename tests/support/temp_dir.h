#pragma once
// Temporary folders for tests: one per test process for what its tests share, and one per
// fixture for what a single test writes. Both lie under $TMPDIR (or /tmp) and are removed
// when their owner ends.

#include <filesystem>
#include <string>

namespace vornik::test {

class TempDir {
public:
    // Throws when the folder cannot be made, which fails the test that needs it.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The folder of this test process, made at the first call and removed at exit.
const TempDir& process_dir();

}  // namespace vornik::test
