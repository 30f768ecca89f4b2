#include "formats/folder_import.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <iterator>
#include <system_error>

#include "formats/picture_import.h"
#include "formats/png_reader.h"
#include "formats/sprite_index.h"
#include "rom/file_calls.h"
#include "rom/group_header.h"
#include "rom/tile_codec.h"

namespace vornik {
namespace {

// The sprite a picture's name stands for, -1 for a name that is not NNNN.png.
int sprite_number(const std::string& name) {
    if (name.size() != 8 || name.compare(4, 4, ".png") != 0) return -1;
    int number = 0;
    for (int i = 0; i < 4; ++i) {
        if (name[static_cast<std::size_t>(i)] < '0' || name[static_cast<std::size_t>(i)] > '9') return -1;
        number = 10 * number + (name[static_cast<std::size_t>(i)] - '0');
    }
    return number;
}

// The folder's names, sorted, or the reason it cannot be listed.
std::vector<std::string> folder_names(const std::string& dir, std::error_code& error) {
    std::vector<std::string> names;
    for (std::filesystem::directory_iterator it(utf8_path(dir), error), end; !error && it != end; it.increment(error)) {
        names.push_back(utf8_string(it->path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Where a picture came from: its sprite's place and size in the image it was exported from.
using Source = IndexRow;

// Sprite `number` of the built-in catalogue, for a folder exported before there was an index.
std::optional<Source> catalogue_source(int number) {
    if (number >= kSpriteCount) return std::nullopt;
    const auto i = static_cast<std::size_t>(number);
    return Source{number, RomLayout::headerless().file_offset(kCatalogue.rom_offset[i]), 8 * kCatalogue.width_tiles[i],
                  8 * kCatalogue.height_tiles[i], 0, false, {}};
}

// A sprite of the image a picture goes into, and whether the picture must be mirrored for it.
struct Target {
    int sprite;
    bool mirrored;

    bool operator==(const Target&) const = default;
};

bool same_size(const SpritePlace& place, const Source& source) {
    return 8 * place.width_tiles == source.width && 8 * place.height_tiles == source.height;
}

std::vector<Target> group_targets(const Source& source, const SpriteList& list) {
    std::vector<Target> targets;
    if (!list.table) return targets;
    const SpriteTable& table = *list.table;
    for (const IndexUse& use : source.uses) {
        if (use.group < 0 || use.group >= static_cast<int>(table.groups.size())) continue;
        const std::span<const GroupPointer> pointers = table.pointers_of(table.groups[static_cast<std::size_t>(use.group)]);
        if (use.pointer < 0 || use.pointer >= static_cast<int>(pointers.size())) continue;
        const GroupPointer& pointer = pointers[static_cast<std::size_t>(use.pointer)];
        if (!same_size(list.sprites[static_cast<std::size_t>(pointer.sprite)], source)) continue;
        const Target target{pointer.sprite, use.mirrored != ((pointer.word & kMirroredBit) != 0)};
        if (std::ranges::find(targets, target) == targets.end()) targets.push_back(target);
    }
    return targets;
}

// Between two images that follow their own tables, the groups tell: the sprites this image's
// table gives the groups that used the picture's sprite, mirrored where one image draws them
// mirrored and the other does not (another build may keep another graphic at the same place).
// Otherwise the sprite at the same place (offsets in sprites.tsv are those of an image without
// the copier header) with the same size.
std::vector<Target> targets_of(const Source& source, const SpriteList& list, RomLayout layout) {
    std::vector<Target> targets = group_targets(source, list);
    if (!targets.empty()) return targets;
    for (std::size_t j = 0; j < list.sprites.size(); ++j) {
        const SpritePlace& place = list.sprites[j];
        if (place.offset - layout.header_bytes() == source.offset && same_size(place, source)) return {{static_cast<int>(j), false}};
    }
    return targets;
}

// The picture's colour indices, row by row, or what is wrong with the picture.
std::string read_picture(const std::string& path, const Source& source, const Palette16& palette,
                         std::vector<std::uint8_t>& indices) {
    const PngRead read = read_png_file(path);
    if (!read) return read.error;
    if (std::string wrong = check_picture_size(read.picture, source.width / 8, source.height / 8); !wrong.empty()) {
        return wrong;
    }
    ColourMatch match = match_colours(read.picture, palette);
    if (!match) return match.error;
    indices = std::move(match.indices);
    return {};
}

// Palette `number` of the image's table, as the editor shows it; black past the table's end.
Palette16 palette_of(const SpriteData& image, int number) {
    Palette16 palette;
    if (number >= 0 && number < kPaletteTableCount) {
        decode_palette(std::span(image.palettes).subspan(kPaletteBytes * static_cast<std::size_t>(number)).first<kPaletteBytes>(),
                       palette);
    }
    return palette;
}

void mirror_rows(std::vector<std::uint8_t>& indices, int width) {
    for (auto row = indices.begin(); row != indices.end(); row += width) std::reverse(row, row + width);
}

// The folder's sprites.tsv, if it has one, or what is wrong with it.
std::optional<IndexReading> read_index(const std::string& dir, const std::vector<std::string>& names) {
    if (std::ranges::find(names, kSpriteIndexName) == names.end()) return std::nullopt;
    const std::string path = utf8_string(utf8_path(dir) / kSpriteIndexName);
    std::ifstream in(path, std::ios::binary);
    if (!in) return IndexReading{{}, path + ": cannot be read"};
    IndexReading reading = parse_sprite_index({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    if (!reading.error.empty()) reading.error = path + ": " + reading.error;
    return reading;
}

}  // namespace

FolderImport check_folder_import(const SpriteData& image, const SpriteBank& bank, const std::string& dir) {
    FolderImport import{image, {}, 0, {}, {}};
    std::error_code listing;
    const std::vector<std::string> names = folder_names(dir, listing);
    if (listing) return {{}, {}, 0, {}, {dir + ": cannot be read: " + listing.message()}};
    const std::optional<IndexReading> index = read_index(dir, names);
    if (index && !index->error.empty()) return {{}, {}, 0, {}, {index->error}};
    std::map<int, std::pair<std::string, std::vector<std::uint8_t>>> given;  // sprite: the picture, its bytes
    int pictures = 0;
    for (const std::string& name : names) {
        if (name == kSpriteIndexName) continue;
        const int number = sprite_number(name);
        if (number < 0) {
            import.ignored.push_back(name);
            continue;
        }
        ++pictures;
        const std::string path = utf8_string(utf8_path(dir) / utf8_path(name));
        const int count = index ? static_cast<int>(index->rows.size()) : kSpriteCount;
        const std::optional<Source> source =
            !index ? catalogue_source(number)
                   : number < count ? std::optional(index->rows[static_cast<std::size_t>(number)]) : std::nullopt;
        if (!source) {
            import.errors.push_back(path + ": there is no sprite " + std::to_string(number) + "; the last is " +
                                    std::to_string(count - 1));
            continue;
        }
        const std::vector<Target> targets = targets_of(*source, image.list, image.layout);
        if (targets.empty()) {
            char place[64];
            std::snprintf(place, sizeof place, "%d x %d at 0x%X", source->width, source->height,
                          static_cast<unsigned>(source->offset));
            import.errors.push_back(path + ": the image holds no sprite for it (it was " + place + " where it came from)");
            continue;
        }
        // The colours are those of the palette the picture was exported in: sprites the groups of
        // another build give it may be drawn in another one.
        std::vector<std::uint8_t> indices;
        const Palette16 palette = index ? palette_of(image, source->palette) : bank[static_cast<std::size_t>(targets.front().sprite)].palette;
        if (std::string wrong = read_picture(path, *source, palette, indices); !wrong.empty()) {
            import.errors.push_back(path + ": " + wrong);
            continue;
        }
        bool changes = false;
        for (const Target& target : targets) {
            std::vector<std::uint8_t> pixels = indices;
            if (target.mirrored) mirror_rows(pixels, source->width);
            const std::span<std::uint8_t> bytes = sprite_bytes(import.result, target.sprite);
            encode_sprite_bytes(indices_to_grid(pixels, source->width), source->width / 8, source->height / 8, bytes);
            const auto [earlier, first] = given.try_emplace(target.sprite, path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            if (!first && !std::ranges::equal(earlier->second.second, bytes)) {
                import.errors.push_back(path + ": gives sprite " + std::to_string(target.sprite) + " other pixels than " +
                                        earlier->second.first + " does");
            }
            if (!std::ranges::equal(bytes, sprite_bytes(image, target.sprite))) {
                changes = true;
                if (std::ranges::find(import.changed, target.sprite) == import.changed.end()) import.changed.push_back(target.sprite);
            }
        }
        if (!changes) ++import.unchanged;
    }
    if (pictures == 0) {
        import.errors.push_back(dir + ": holds no sprite pictures; they are named NNNN.png, as export writes them");
    }
    std::ranges::sort(import.changed);
    return import;
}

void apply_folder_import(const FolderImport& import, std::vector<std::uint8_t>& image) {
    for (const int number : import.changed) {
        const std::size_t offset = import.result.list.sprites[static_cast<std::size_t>(number)].offset;
        const std::span<const std::uint8_t> bytes = sprite_bytes(import.result, number);
        if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), 0);
        std::ranges::copy(bytes, image.begin() + static_cast<std::ptrdiff_t>(offset));
    }
}

}  // namespace vornik
