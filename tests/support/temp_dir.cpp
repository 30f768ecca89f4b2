#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>

namespace vornik::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornik-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

const TempDir& process_dir() {
    static const TempDir dir;
    return dir;
}

}  // namespace vornik::test
