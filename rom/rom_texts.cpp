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

std::string deleted_file_text(const std::string& file_name) {
    return "The ROM file \"" + file_name +
           "\" was deleted since it was opened. Nothing was written; your edits are still in the editor.";
}

std::string replaced_file_text(const std::string& file_name) {
    return "The ROM file \"" + file_name +
           "\" was replaced by another file since it was opened. Write your sprites into the file that is there "
           "now?";
}

std::string changed_file_text(const std::string& file_name, bool size_changed) {
    return "The ROM file \"" + file_name + "\" was changed by another program since it was opened (" +
           (size_changed ? "its size changed" : "its contents changed") + "). Write your sprites over it?";
}

}  // namespace vornik
