#pragma once
// Writes a whole file so that its path shows either what was there before or every new byte,
// never a part (rom/replace_file.h), after refusing what may not be replaced.

#include <cstdint>
#include <span>
#include <string>

#include "rom/io_result.h"

namespace vornik {

// Only a regular file or a symbolic link is replaced: the link itself, never what it points
// to. Anything else at the path (a FIFO, a device, a folder) is refused without opening it.
// A regular file replaced keeps its permissions. With `replace` false, whatever is at the path
// is left alone and reported.
IoResult write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool replace);

}  // namespace vornik
