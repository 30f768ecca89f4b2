#include "formats/folder_import.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "formats/picture_import.h"
#include "formats/png_reader.h"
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
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The sprite's bytes from its picture, or what is wrong with the picture.
std::string encode_picture(const std::string& path, const SpriteRecord& sprite, std::span<std::uint8_t> bytes) {
    const PngRead read = read_png_file(path);
    if (!read) return read.error;
    if (std::string wrong = check_picture_size(read.picture, sprite.width_tiles, sprite.height_tiles); !wrong.empty()) {
        return wrong;
    }
    const ColourMatch match = match_colours(read.picture, sprite.palette);
    if (!match) return match.error;
    encode_sprite_bytes(indices_to_grid(match.indices, sprite.width()), sprite.width_tiles, sprite.height_tiles, bytes);
    return {};
}

}  // namespace

FolderImport check_folder_import(const SpriteData& image, const SpriteBank& bank, const std::string& dir) {
    FolderImport import{image, {}, 0, {}, {}};
    std::error_code listing;
    const std::vector<std::string> names = folder_names(dir, listing);
    if (listing) return {{}, {}, 0, {}, {dir + ": cannot be read: " + listing.message()}};
    int pictures = 0;
    for (const std::string& name : names) {
        const int number = sprite_number(name);
        if (number < 0) {
            import.ignored.push_back(name);
            continue;
        }
        ++pictures;
        const std::string path = (std::filesystem::path(dir) / name).string();
        const int count = static_cast<int>(image.list.sprites.size());
        if (number >= count) {
            import.errors.push_back(path + ": there is no sprite " + std::to_string(number) + "; the last is " +
                                    std::to_string(count - 1));
            continue;
        }
        const std::span<std::uint8_t> bytes = sprite_bytes(import.result, number);
        if (std::string wrong = encode_picture(path, bank[static_cast<std::size_t>(number)], bytes); !wrong.empty()) {
            import.errors.push_back(path + ": " + wrong);
        } else if (std::ranges::equal(bytes, sprite_bytes(image, number))) {
            ++import.unchanged;
        } else {
            import.changed.push_back(number);
        }
    }
    if (pictures == 0) {
        import.errors.push_back(dir + ": holds no sprite pictures; they are named NNNN.png, as export writes them");
    }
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
