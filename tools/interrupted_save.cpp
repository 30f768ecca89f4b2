/*
 * Turns the outcome of finishing an interrupted save into messages on standard error and a status
 * that import_sprites returns as its own when it isn't 0.
 */
#include "tools/interrupted_save.h"

#include <cstdio>

#include "rom/path_names.h"
#include "rom/rom_texts.h"
#include "rom/save_journal.h"

namespace vornik {

int recover_for_reading(const std::string& rom_path) {
    const std::string name(file_name_of(rom_path));
    Recovery recovery = Recovery::none;
    if (IoResult recovered = recover_before_reading(rom_path, recovery); !recovered) {
        std::fprintf(stderr, "vornik-tool: %s: %s\n", rom_path.c_str(), unfinished_save_text(name, recovered.reason).c_str());
        return 2;
    }
    // Text here is news, not a failure: the status stays 0 and the caller goes on to read the
    // image.
    if (const std::optional<std::string> text = recovery_text(recovery, name)) {
        std::fprintf(stderr, "vornik-tool: %s: %s\n", rom_path.c_str(), text->c_str());
    }
    return 0;
}

}  // namespace vornik
