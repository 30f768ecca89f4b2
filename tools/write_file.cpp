/*
 * Checks what is at the path first, then hands the writing to replace_file with a callback that
 * puts the bytes into the descriptor it is given. The check also yields the mode to keep, so it
 * must run first.
 */
#include "tools/write_file.h"

#include <cerrno>
#include <optional>

#include "rom/file_calls.h"
#include "rom/replace_file.h"

namespace vornik {
namespace {

const char* kind_of(FileKind kind) {
    switch (kind) {
        case FileKind::folder: return "a folder";
        case FileKind::fifo: return "a FIFO";
        case FileKind::device: return "a device";
        case FileKind::socket: return "a socket";
        default: return "not a file";
    }
}

// Why the path may not be written, if it may not; `kept_mode` is that of a regular file there.
IoResult check_target(const std::string& path, bool replace, std::optional<FileMode>& kept_mode) {
    FileStatus st;
    if (path_status(path.c_str(), st, false) != 0) {
        // A missing parent folder gives ENOENT too, so it passes here.
        if (errno == ENOENT) return {};
        return IoResult::failure(errno);
    }
    // Tested before the kind, so without `replace` even a folder reports EEXIST.
    if (!replace) return IoResult::failure(EEXIST);
    if (st.kind == FileKind::regular) {
        // Stays empty for a new path or a link.
        kept_mode = st.mode;
    } else if (st.kind != FileKind::link) {
        return IoResult::failure(std::string("it is ") + kind_of(st.kind) + ", not a regular file");
    }
    return {};
}

}  // namespace

IoResult write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool replace) {
    std::optional<FileMode> kept_mode;
    if (IoResult target = check_target(path, replace, kept_mode); !target) return target;
    return replace_file(path, [&](int fd) { return write_all(fd, bytes.data(), bytes.size()); }, {kept_mode, replace});
}

}  // namespace vornik
