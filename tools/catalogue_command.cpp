#include "tools/catalogue_command.h"

#include <cstdio>

#include "rom/rom_file.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/sprite_list.h"
#include "tools/interrupted_save.h"

namespace vornik {

int list_image_sprites(const std::string& rom_path, StandardOutput& out) {
    if (int status = recover_for_reading(rom_path); status != 0) return status;
    RomFile file;
    if (IoResult opened = file.open(rom_path, RomFile::Access::read_only); !opened) {
        std::fprintf(stderr, "vornik-tool: %s: cannot be read: %s\n", rom_path.c_str(), opened.reason.c_str());
        return 2;
    }
    const FoundLayout found = find_layout(file);
    TableFault fault = TableFault::none;
    const SpriteList list = image_sprite_list(file, found.layout, &fault);
    const std::string count = std::to_string(list.sprites.size()) + " sprites";
    if (!out.write(list.from_table() ? "# the image's own sprite table: " + count + "\n"
                                     : "# the built-in catalogue: " + count + "; " + table_fault_text(fault) + "\n")) {
        return 2;
    }
    for (std::size_t i = 0; i < list.sprites.size(); ++i) {
        const SpritePlace& place = list.sprites[i];
        char columns[64];
        std::snprintf(columns, sizeof columns, "%zu\t0x%06X\t%d\t%d\t%d", i, static_cast<unsigned>(place.offset),
                      place.width_tiles, place.height_tiles, place.palette);
        std::string line = columns;
        if (list.table) {
            line += '\t';
            bool first = true;
            for (const SpriteUse& use : uses_of(*list.table, static_cast<int>(i))) {
                if (!first) line += ' ';
                line.append(std::to_string(use.group)).append(1, ':').append(std::to_string(use.pointer));
                if (use.mirrored) line += ":m";
                first = false;
            }
        }
        if (!out.write(line + "\n")) return 2;
    }
    return 0;
}

}  // namespace vornik
