/*
 * Turns a PNG file, or a picture already in memory, into a grid of a sprite's palette indices; the
 * path version reads the file and hands over to the other.
 */
#include "formats/dropped_picture.h"

#include "formats/picture_import.h"
#include "formats/png_reader.h"
#include "rom/path_names.h"

namespace vornik {

DroppedPicture read_dropped_picture(const std::string& path, const SpriteRecord& sprite) {
    const std::string name(file_name_of(path));
    const PngRead read = read_png_file(path);
    if (!read) return {{}, 0, 0, name + ": " + read.error};
    return fit_dropped_picture(read.picture, sprite, name);
}

DroppedPicture fit_dropped_picture(const PngPicture& picture, const SpriteRecord& sprite, const std::string& name) {
    // Cutting comes first, so colours beyond the sprite's edge cannot fail the match.
    const PngPicture cut = cut_picture(picture, sprite.width(), sprite.height());
    const ColourMatch match = match_colours(cut, sprite.palette);
    if (!match) return {{}, 0, 0, name + ": " + match.error};
    return {indices_to_grid(match.indices, cut.width), cut.width, cut.height, {}};
}

}  // namespace vornik
