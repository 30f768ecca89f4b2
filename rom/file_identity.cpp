#include "rom/file_identity.h"

#include <cerrno>
#include <filesystem>

namespace vornik {

FileIdentity FileIdentity::of(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

PathChange path_change(const std::string& path, const FileIdentity& known, int& error) {
    error = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? PathChange::deleted : PathChange::unreadable;
    }
    const FileIdentity now = FileIdentity::of(st);
    if (!now.same_file(known)) return PathChange::replaced;
    if (now.size != known.size) return PathChange::resized;
    if (now != known) return PathChange::modified;
    return PathChange::none;
}

std::string file_named_by(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target.string();
}

}  // namespace vornik
