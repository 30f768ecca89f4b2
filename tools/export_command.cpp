/*
 * Writes an image's sprites to a folder as numbered PNG files, followed by an index describing
 * them. The image is recovered if a save was interrupted, opened read-only, checked by its title,
 * and read completely before the folder is made. The sprite list used for reading also supplies
 * the index rows, so row and picture numbers agree. The first error ends the run with status 2 and
 * a message.
 */
#include "tools/export_command.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "formats/png_writer.h"
#include "formats/sprite_index.h"
#include "rom/file_calls.h"
#include "rom/rom_file.h"
#include "rom/rom_open.h"
#include "tools/interrupted_save.h"
#include "tools/write_file.h"

namespace vornik {
namespace {

// Returns the failure status itself, so that callers can report and leave in one statement.
int fail(const std::string& path, const std::string& text) {
    std::fprintf(stderr, "vornik-tool: %s: %s\n", path.c_str(), text.c_str());
    return 2;
}

std::string png_name(int index) {
    // Sixteen bytes suffice for any 32-bit int: at most 11 characters, four for the extension and
    // the closing zero. Numbers above 9999 simply get longer.
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", index);
    return name;
}

// Each sprite's row of sprites.tsv: its place, and from a table the groups that use it.
std::vector<IndexRow> index_rows(const SpriteList& list, RomLayout layout) {
    // Rows follow list order, and a sprite's row number is its position there, the same number
    // that png_name turns into a file name.
    std::vector<IndexRow> rows;
    for (std::size_t i = 0; i < list.sprites.size(); ++i) {
        const SpritePlace& place = list.sprites[i];
        // Where an image without the copier header holds it, so that either layout finds it.
        IndexRow row{static_cast<int>(i), place.offset - layout.header_bytes(), 8 * place.width_tiles, 8 * place.height_tiles, place.palette,
                     list.from_table(), {}};
        if (list.table) {
            for (const SpriteUse& use : uses_of(*list.table, static_cast<int>(i))) {
                row.uses.push_back({use.group, use.pointer, use.mirrored});
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

int export_sprites(const std::string& rom_path, const std::string& dir, bool force) {
    if (int status = recover_for_reading(rom_path); status != 0) return status;
    RomFile file;
    if (IoResult opened = file.open(rom_path, RomFile::Access::read_only); !opened) {
        return fail(rom_path, "cannot be read: " + opened.reason);
    }
    const FoundLayout found = find_layout(file);
    // Tested before the title match, so that force can override an unfamiliar title but not a
    // failed read.
    if (found.title == TitleCheck::unreadable) return fail(rom_path, "cannot be read");
    if (found.title != TitleCheck::matches && !force) {
        return fail(rom_path, "This doesn't look like an EarthBound ROM. Give --force to export it anyway.");
    }
    SpriteData data;
    if (IoResult read = read_sprite_data(file, found.layout, image_sprite_list(file, found.layout), data); !read) {
        return fail(rom_path, "cannot be read: " + read.reason);
    }
    // Everything needed is in data by now, so the image need not stay open during the writing.
    file.close();
    auto bank = std::make_unique<SpriteBank>();
    load_sprites(data, *bank);

    // A folder that already exists is accepted, which lets an export be repeated into the same
    // place.
    if (make_folder(dir.c_str()) != 0 && errno != EEXIST) {
        return fail(dir, "cannot be created: " + IoResult::failure(errno).reason);
    }
    std::vector<std::uint8_t> area;
    for (int i = 0; i < static_cast<int>(bank->size()); ++i) {
        const SpriteRecord& record = (*bank)[static_cast<std::size_t>(i)];
        area.clear();
        // Pixels are gathered row by row from the top, left to right, giving width times height
        // colour indices.
        for (int y = 0; y < record.height(); ++y) {
            for (int x = 0; x < record.width(); ++x) area.push_back(record.pixel(x, y));
        }
        const std::string path = dir + "/" + png_name(i);
        const std::vector<std::uint8_t> png = encode_indexed_png(record.width(), record.height(), area, record.palette);
        // Stops at the first picture that fails: if 0005.png cannot be written, 0000.png to
        // 0004.png remain and no new index is made.
        if (IoResult written = write_file(path, png, true); !written) {
            return fail(path, "cannot be written: " + written.reason);
        }
    }
    // Last, so that a folder with the index holds every picture it names.
    const std::string index = format_sprite_index(index_rows(data.list, data.layout));
    const std::string path = dir + "/" + kSpriteIndexName;
    if (IoResult written = write_file(path, std::span(reinterpret_cast<const std::uint8_t*>(index.data()), index.size()), true);
        !written) {
        return fail(path, "cannot be written: " + written.reason);
    }
    return 0;
}

}  // namespace vornik
