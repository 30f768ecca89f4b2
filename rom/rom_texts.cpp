#include "rom/rom_texts.h"

namespace vornik {

std::string save_failure_text(const std::string& reason) {
    return "The ROM file could not be written: " + reason + ". Your edits are still in the editor.";
}

}  // namespace vornik
