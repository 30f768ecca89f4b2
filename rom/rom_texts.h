#pragma once
// The words the user sees when opening or saving goes wrong.

#include <cstdint>
#include <optional>
#include <string>

#include "rom/save_journal.h"
#include "rom/sprite_table.h"

namespace vornik {

inline constexpr const char* kOpenErrorText =
    "An error occurred while attempting to open this file. Check to make sure the file is not "
    "read-only, and is not currently in use by another application.";

inline constexpr const char* kNotEarthBoundText =
    "This doesn't look like an EarthBound ROM. Continuing may cause damage to your ROM. Do you "
    "want to continue anyway?";

// "The ROM file could not be written: <reason>. Your edits are still in the editor."
std::string save_failure_text(const std::string& reason);

// The reason a save gives when the copy of the file as it was cannot be made.
std::string backup_failure_reason(const std::string& backup_name, const std::string& reason);

// About an image just opened, named by its file name.
std::string short_image_text(const std::string& file_name, std::uint64_t missing_bytes);
std::string large_image_text(const std::string& file_name);

// Before a save, when the file at the open file's path is no longer the one opened, or another
// program wrote to it: the first is a message, the other two are yes-or-no questions.
std::string deleted_file_text(const std::string& file_name);
std::string replaced_file_text(const std::string& file_name);
std::string changed_file_text(const std::string& file_name, bool size_changed);
// Why the image's own sprite table is not followed, for vornik-tool's listing.
std::string table_fault_text(TableFault fault);

// When the file that replaced the open one does not hold the same sprites.
std::string other_sprites_text(const std::string& file_name, std::size_t sprite_count);

// After opening an image whose last save was stopped before it ended: what became of that
// save; nothing when no save was stopped.
std::optional<std::string> recovery_text(Recovery recovery, const std::string& file_name);
// When finishing that save failed.
std::string unfinished_save_text(const std::string& file_name, const std::string& reason);

}  // namespace vornik
