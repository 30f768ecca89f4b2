#pragma once
// Writes a whole new file at once.

#include <cstdint>
#include <span>
#include <string>

#include "rom/io_result.h"

namespace vornik {

// With `replace` false, a file that already exists is left alone and reported.
IoResult write_file(const std::string& path, std::span<const std::uint8_t> bytes, bool replace);

}  // namespace vornik
