#include "rom/rom_open.h"

#include <array>
#include <cstring>
#include <utility>

#include "rom/rom_texts.h"

namespace vornik {

TitleCheck read_rom_title(RomFile& file) {
    std::array<std::uint8_t, kTitleLength> title;
    if (!file.read(kTitleOffset, title)) return TitleCheck::unreadable;
    return std::memcmp(title.data(), kRomTitle, kTitleLength) == 0 ? TitleCheck::matches : TitleCheck::differs;
}

bool check_rom_title(RomFile& file, UserPrompt& prompt) {
    switch (read_rom_title(file)) {
        case TitleCheck::matches: return true;
        case TitleCheck::differs: return prompt.ask_yes_no(kNotEarthBoundText);
        case TitleCheck::unreadable: break;
    }
    prompt.show_message(kOpenErrorText);
    return false;
}

bool open_rom(RomFile& rom_file, SpriteBank& bank, SpriteData& data, const std::string& path, UserPrompt& prompt) {
    RomFile file;
    if (!file.open(path, RomFile::Access::read_write)) {
        prompt.show_message(kOpenErrorText);
        return false;
    }
    if (!check_rom_title(file, prompt)) return false;
    // Everything the load needs is read before the bank changes, so that a read error
    // leaves it as it was.
    if (!read_sprite_data(file, data)) {
        prompt.show_message(kOpenErrorText);
        return false;
    }
    load_sprites(data, bank);
    // The previous file, if any, closes here; its unsaved edits were in the bank just replaced.
    rom_file = std::move(file);
    return true;
}

IoResult load_all_sprites(RomFile& rom_file, SpriteBank& bank) {
    SpriteData data;
    if (IoResult result = read_sprite_data(rom_file, data); !result) return result;
    load_sprites(data, bank);
    return {};
}

void close_rom(RomFile& rom_file) { rom_file.close(); }

}  // namespace vornik
