#pragma once
// Puts a new file at a path whole or not at all: it is written to a temporary file beside the
// path, synced, renamed over the path, and the folder synced. On failure the temporary file
// is removed and what was at the path stays. Used for the backup copy and for every file
// vornik-tool writes.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rom/file_calls.h"
#include "rom/io_result.h"

namespace vornik {

struct ReplaceOptions {
    std::optional<FileMode> mode;  // given to the new file; otherwise 0644 less the umask
    bool replace = true;         // false: never over a file that appeared at the path meanwhile
};

// `fill` writes the new contents into the open temporary file.
IoResult replace_file(const std::string& path, const std::function<IoResult(int fd)>& fill, ReplaceOptions options);

// True when `name` is one replace_file gives the temporary file for a file named
// `target_name`: ".NAME.XXXXXXXX.tmp", eight hexadecimal digits.
bool is_temporary_name_for(std::string_view name, std::string_view target_name);

// Removes the temporary files that replace_file calls for `path` left beside it when it was
// stopped: regular files of exactly that name form, nothing else.
void remove_leftover_temporaries(const std::string& path);

}  // namespace vornik
