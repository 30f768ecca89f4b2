#include "rom/image_notice.h"

#include "rom/path_names.h"
#include "rom/rom_texts.h"
#include "rom/sprite_catalogue.h"

namespace vornik {

std::optional<std::string> image_size_notice(const std::string& path, std::uint64_t size, RomLayout layout,
                                             bool table_followed) {
    // Every sprite the table names lies inside the image: a larger image has put them there.
    if (table_followed) return std::nullopt;
    const std::string name(file_name_of(path));
    const std::uint64_t data_end = layout.file_offset(kSpriteDataEnd);
    if (size < data_end) return short_image_text(name, data_end - size);
    if (size - layout.header_bytes() > kOriginalGameBytes) return large_image_text(name);
    return std::nullopt;
}

}  // namespace vornik
