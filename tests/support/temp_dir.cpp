/*
 * Makes a folder with a random name in the system's temporary directory and removes it with its
 * contents on destruction. The shared folder is a function static, so it is made at first use and
 * lasts until the process exits.
 */
#include "tests/support/temp_dir.h"

#include <cstdio>
#include <random>
#include <stdexcept>

namespace vornik::test {
namespace {

constexpr int kNameAttempts = 64;

}  // namespace

// A name no folder has yet, made readable by its owner alone, as mkdtemp makes it.
TempDir::TempDir() {
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts && path_.empty(); ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "vornik-test-%08x", static_cast<unsigned>(random()));
        std::error_code error;
        // False for a name already taken, so path_ only gets a folder made here; otherwise the
        // loop tries another name.
        if (std::filesystem::create_directory(parent / name, error)) path_ = parent / name;
    }
    if (path_.empty()) throw std::runtime_error("cannot make a folder in " + parent.string());
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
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
