#include "rom/rom_texts.h"

namespace vornik {

std::string save_failure_text(const std::string& reason) {
    return "The ROM file could not be written: " + reason + ". Your edits are still in the editor.";
}

std::string backup_failure_reason(const std::string& backup_name, const std::string& reason) {
    return "the backup copy \"" + backup_name + "\" could not be made (" + reason + ")";
}

std::string short_image_text(const std::string& file_name, std::uint64_t missing_bytes) {
    return "The ROM file \"" + file_name + "\" ends " + std::to_string(missing_bytes) +
           " bytes before the sprite data does; the missing sprites show in colour 15, and saving them "
           "lengthens the file.";
}

std::string large_image_text(const std::string& file_name) {
    return "The ROM file \"" + file_name +
           "\" is larger than the original game. If another tool has moved the sprites, editing here would "
           "change other data; keep a copy.";
}

}  // namespace vornik
