#pragma once
// Which file a path names and whether it changed: the device and inode tell one file from
// another, the size and modification time tell whether someone wrote to it.

#include <cstdint>
#include <string>

#include "rom/file_calls.h"

namespace vornik {

struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;

    static FileIdentity of(const FileStatus& st);
    bool same_file(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity&) const = default;
};

// What became of a file since `known` was taken, as its path tells now.
enum class PathChange {
    none,
    deleted,     // nothing stands at the path
    replaced,    // another file does
    resized,     // the same file, another size
    modified,    // the same file and size, written since
    unreadable,  // the system cannot tell; `error` says why
};

PathChange path_change(const std::string& path, const FileIdentity& known, int& error);

// The file a symbolic link at `path` names, followed to the end; `path` itself when it is no
// link or the link leads nowhere.
std::string file_named_by(const std::string& path);

}  // namespace vornik
