/*
 * Prints what an image's sprite list holds as tab-separated text, one listing by sprite and one by
 * sprite group. Both listings first go through read_image_list, which settles an interrupted save,
 * opens the image read-only, finds its layout and fills the list together with the reason a table
 * was not followed. That reason ends up in the heading when the built-in catalogue is used
 * instead. A failed write ends either listing with status 2, leaving the lines already written.
 */
#include "tools/catalogue_command.h"

#include <cstdio>

#include "rom/group_header.h"
#include "rom/group_texts.h"
#include "rom/rom_file.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/sprite_list.h"
#include "tools/interrupted_save.h"

namespace vornik {

namespace {

// The list the editor would follow in the image, with why a table is not followed; false,
// told, when the image cannot be read.
bool read_image_list(const std::string& rom_path, SpriteList& list, TableFault& fault, int& status) {
    // Recovery has to come before the open, so that the image read is the settled one; a non-zero
    // status goes back to the caller unchanged.
    if (status = recover_for_reading(rom_path); status != 0) return false;
    RomFile file;
    if (IoResult opened = file.open(rom_path, RomFile::Access::read_only); !opened) {
        std::fprintf(stderr, "vornik-tool: %s: cannot be read: %s\n", rom_path.c_str(), opened.reason.c_str());
        status = 2;
        return false;
    }
    // The layout comes first because the list's offsets depend on it.
    const FoundLayout found = find_layout(file);
    list = image_sprite_list(file, found.layout, &fault);
    return true;
}

}  // namespace

int list_image_sprites(const std::string& rom_path, StandardOutput& out) {
    SpriteList list;
    TableFault fault = TableFault::none;
    if (int status = 0; !read_image_list(rom_path, list, fault, status)) return status;
    const std::string count = std::to_string(list.sprites.size()) + " sprites";
    // The heading shows the fault text only without a table, as it explains why the catalogue
    // stands in.
    if (!out.write(list.from_table() ? "# the image's own sprite table: " + count + "\n"
                                     : "# the built-in catalogue: " + count + "; " + table_fault_text(fault) + "\n")) {
        return 2;
    }
    for (std::size_t i = 0; i < list.sprites.size(); ++i) {
        const SpritePlace& place = list.sprites[i];
        char columns[64];
        // The offset is printed as the list holds it, copier header included, whereas export takes
        // the header's bytes off for its index.
        std::snprintf(columns, sizeof columns, "%zu\t0x%06X\t%d\t%d\t%d", i, static_cast<unsigned>(place.offset),
                      place.width_tiles, place.height_tiles, place.palette);
        std::string line = columns;
        if (list.table) {
            line += '\t';
            bool first = true;
            for (const SpriteUse& use : uses_of(*list.table, static_cast<int>(i))) {
                if (!first) line += ' ';
                // Pointer 3 of group 12, drawn mirrored, is written as 12:3:m; a sprite that no
                // pointer uses keeps an empty last column.
                line.append(std::to_string(use.group)).append(1, ':').append(std::to_string(use.pointer));
                if (use.mirrored) line += ":m";
                first = false;
            }
        }
        if (!out.write(line + "\n")) return 2;
    }
    return 0;
}

int list_image_groups(const std::string& rom_path, StandardOutput& out) {
    SpriteList list;
    TableFault fault = TableFault::none;
    if (int status = 0; !read_image_list(rom_path, list, fault, status)) return status;
    // Having no groups is a valid answer, so the status is 0 as long as the heading could be
    // written.
    if (!list.table) return out.write("# the built-in catalogue: no sprite groups; " + table_fault_text(fault) + "\n") ? 0 : 2;
    const SpriteTable& table = *list.table;
    if (!out.write("# the image's own sprite table: " + std::to_string(table.groups.size()) + " groups\n")) return 2;
    for (const SpriteGroup& group : table.groups) {
        const std::string name = group_name(group.id);
        std::string line = std::to_string(group.id);
        line.append(1, '\t').append(name.empty() ? "-" : name);
        // Tiles are 8 pixels a side, so a group of 2 by 3 tiles prints 16x24.
        line.append(1, '\t').append(std::to_string(8 * group.width_tiles)).append("x").append(std::to_string(8 * group.height_tiles));
        line.append(1, '\t').append(std::to_string(group.palette)).append(1, '\t');
        bool first = true;
        for (const GroupPointer& pointer : table.pointers_of(group)) {
            if (!first) line += ' ';
            line.append(std::to_string(pointer.sprite));
            if ((pointer.word & kMirroredBit) != 0) line += 'm';
            first = false;
        }
        if (!out.write(line + "\n")) return 2;
    }
    return 0;
}

}  // namespace vornik
