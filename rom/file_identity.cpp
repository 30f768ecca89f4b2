/*
 * Compares a path's present status with an identity taken earlier, and resolves a symbolic link to
 * its final target. Both go through path_status, whose last argument is true for the comparison
 * and false where the link itself must be seen.
 */
#include "rom/file_identity.h"

#include <cerrno>
#include <filesystem>

namespace vornik {

FileIdentity FileIdentity::of(const FileStatus& st) {
    return {st.device, st.inode, st.size, st.modified_seconds, st.modified_nanoseconds};
}

PathChange path_change(const std::string& path, const FileIdentity& known, int& error) {
    error = 0;
    FileStatus st;
    if (path_status(path.c_str(), st, true) != 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? PathChange::deleted : PathChange::unreadable;
    }
    const FileIdentity now = FileIdentity::of(st);
    // Device and inode are compared first: the size and time of another file would tell nothing
    // about the known one.
    if (!now.same_file(known)) return PathChange::replaced;
    if (now.size != known.size) return PathChange::resized;
    if (now != known) return PathChange::modified;
    return PathChange::none;
}

std::string file_named_by(const std::string& path) {
    FileStatus st;
    if (path_status(path.c_str(), st, false) != 0 || st.kind != FileKind::link) return path;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(utf8_path(path), error);
    return error ? path : utf8_string(target);
}

}  // namespace vornik
