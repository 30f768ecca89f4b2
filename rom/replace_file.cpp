#include "rom/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include "rom/file_calls.h"
#include "rom/path_names.h"

namespace vornik {
namespace {

constexpr FileMode kNewFileMode = 0644;
constexpr int kNameAttempts = 64;
constexpr std::size_t kSuffixDigits = 8;
constexpr std::string_view kSuffixEnd = ".tmp";

// Creates ".NAME.XXXXXXXX.tmp" beside `path`, a name no file has yet.
int create_temporary(const std::string& path, std::string& temporary) {
    const std::string_view target_name = file_name_of(path);
    std::random_device random;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(random()));
        std::string name(1, '.');
        name.append(target_name).append(suffix);
        temporary = path_beside(path, name);
        const int fd = file_calls().open(temporary.c_str(), open_flags::write | open_flags::create | open_flags::no_links,
                                         kNewFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The new file complete and on the disk under its temporary name; `fd` is closed.
IoResult finish_temporary(int fd, const std::function<IoResult(int fd)>& fill, std::optional<FileMode> mode) {
    // A new file's mode went through the umask; a given one is taken as it is, before any
    // byte is written, so that the contents are never readable by more than they were.
    IoResult result = !mode || file_calls().fchmod(fd, *mode) == 0 ? IoResult{} : IoResult::failure(errno);
    if (result) result = fill(fd);
    if (result && file_calls().fsync(fd) != 0) result = IoResult::failure(errno);
    if (file_calls().close(fd) != 0 && result) result = IoResult::failure(errno);
    return result;
}

}  // namespace

IoResult replace_file(const std::string& path, const std::function<IoResult(int fd)>& fill, ReplaceOptions options) {
    std::string temporary;
    const int fd = create_temporary(path, temporary);
    if (fd < 0) return IoResult::failure(errno);
    IoResult result = finish_temporary(fd, fill, options.mode);
    if (result && file_calls().rename(temporary.c_str(), path.c_str(), options.replace) != 0) {
        result = IoResult::failure(errno);
    }
    if (!result) {
        file_calls().unlink(temporary.c_str());
        return result;
    }
    // The new file is in place now; a folder that cannot be synced may still lose the rename
    // in a crash, which the caller hears of.
    return sync_folder(folder_of(path).c_str());
}

bool is_temporary_name_for(std::string_view name, std::string_view target_name) {
    const std::size_t digits_at = 1 + target_name.size() + 1;
    if (name.size() != digits_at + kSuffixDigits + kSuffixEnd.size()) return false;
    if (name[0] != '.' || name.compare(1, target_name.size(), target_name) != 0 || name[digits_at - 1] != '.') {
        return false;
    }
    for (std::size_t i = digits_at; i < digits_at + kSuffixDigits; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return name.compare(digits_at + kSuffixDigits, kSuffixEnd.size(), kSuffixEnd) == 0;
}

void remove_leftover_temporaries(const std::string& path) {
    const std::string_view target_name = file_name_of(path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(utf8_path(folder_of(path)), error)) {
        const std::string entry_path = utf8_string(entry.path());
        // symlink_status: a link of that name is left alone, and so is what it points to.
        if (is_temporary_name_for(file_name_of(entry_path), target_name) &&
            entry.symlink_status(error).type() == std::filesystem::file_type::regular) {
            file_calls().unlink(entry_path.c_str());
        }
    }
}

}  // namespace vornik
