/*
 * Streams an open image in chunks into a file named after it. write_backup names the target and
 * refuses a closed file, copy_to reads the permissions and hands replace_file a callback, and
 * copy_contents fills the descriptor that callback receives. Errors travel back as an IoResult,
 * which write_backup rewords around the copy's name.
 */
#include "rom/backup.h"

#include <cerrno>
#include <vector>

#include "rom/file_calls.h"
#include "rom/path_names.h"
#include "rom/replace_file.h"
#include "rom/rom_texts.h"

namespace vornik {
namespace {

constexpr std::size_t kCopyChunk = 1 << 16;

// Everything `from` holds, from its start.
IoResult copy_contents(int from, int to) {
    std::vector<std::uint8_t> buffer(kCopyChunk);
    // A 150,000-byte file takes reads of 65,536, 65,536 and 18,928 bytes; a fourth returns 0 and
    // ends the loop.
    for (std::uint64_t offset = 0;;) {
        const FileCount n = read_fully(from, buffer.data(), buffer.size(), offset);
        if (n < 0) return IoResult::failure(errno);
        if (n == 0) return {};
        if (IoResult written = write_all(to, buffer.data(), static_cast<std::size_t>(n)); !written) return written;
        offset += static_cast<std::uint64_t>(n);
    }
}

IoResult copy_to(int from, const std::string& target) {
    FileStatus st;
    if (file_status(from, st) != 0) return IoResult::failure(errno);
    return replace_file(target, [&](int to) { return copy_contents(from, to); }, {st.mode, true});
}

}  // namespace

std::string backup_path(const std::string& path) { return path + ".bak"; }

IoResult write_backup(RomFile& file, const std::string& path) {
    const std::string target = backup_path(path);
    const IoResult copied = file.is_open() ? copy_to(file.native_handle(), target) : IoResult::failure(EBADF);
    if (copied) return {};
    const std::string name(file_name_of(target));
    return IoResult::failure(backup_failure_reason(name, copied.reason));
}

}  // namespace vornik
