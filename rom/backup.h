#pragma once
// The copy of an image as it was, made before the first write to it: `game.smc` is copied to
// `game.smc.bak` beside it, replacing an older copy.

#include <string>

#include "rom/io_result.h"
#include "rom/rom_file.h"

namespace vornik {

std::string backup_path(const std::string& path);

// Copies what the open `file` holds on disk (writes still held in its buffer do not count) to
// backup_path(path), with the file's permissions, and has the system put the copy and its
// name on the disk. An older copy is replaced only once the new one is complete. On failure
// the reason, naming the copy, comes back.
IoResult write_backup(RomFile& file, const std::string& path);

}  // namespace vornik
