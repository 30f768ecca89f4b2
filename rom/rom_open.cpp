#include "rom/rom_open.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "rom/palette_reader.h"
#include "rom/rom_texts.h"
#include "rom/tile_codec.h"

namespace vornik {
namespace {

constexpr int kFirstPalette = *std::min_element(kSlotPalettes.begin(), kSlotPalettes.end());
constexpr int kLastPalette = *std::max_element(kSlotPalettes.begin(), kSlotPalettes.end());

}  // namespace

TitleCheck read_rom_title(RomFile& file) {
    std::array<std::uint8_t, kTitleLength> title;
    if (!file.read(kTitleOffset, title)) return TitleCheck::unreadable;
    return std::memcmp(title.data(), kRomTitle, kTitleLength) == 0 ? TitleCheck::matches : TitleCheck::differs;
}

bool check_rom_title(const std::string& path, UserPrompt& prompt) {
    TitleCheck title = TitleCheck::unreadable;
    {
        RomFile file;
        if (file.open(path, RomFile::Access::read_write)) title = read_rom_title(file);
    }
    switch (title) {
        case TitleCheck::matches: return true;
        case TitleCheck::differs: return prompt.ask_yes_no(kNotEarthBoundText);
        case TitleCheck::unreadable: break;
    }
    prompt.show_message(kOpenErrorText);
    return false;
}

bool open_rom(RomFile& rom_file, SpriteBank& bank, const std::string& path, UserPrompt& prompt) {
    if (!check_rom_title(path, prompt)) return false;
    RomFile file;
    if (!file.open(path, RomFile::Access::read_write) || !load_all_sprites(file, bank)) {
        prompt.show_message(kOpenErrorText);
        return false;
    }
    // The previous file, if any, closes here; its unsaved edits were in the bank just replaced.
    rom_file = std::move(file);
    return true;
}

IoResult load_all_sprites(RomFile& rom_file, SpriteBank& bank) {
    BufferScope scope(rom_file);
    // Everything the load reads comes in first, so that a read error stops it before the bank
    // has changed.
    if (IoResult result = rom_file.preload(kSpriteDataStart, kSpriteDataEnd - kSpriteDataStart); !result) return result;
    const std::uint32_t palettes_begin = palette_offset(kFirstPalette);
    if (IoResult result = rom_file.preload(palettes_begin, palette_offset(kLastPalette + 1) - palettes_begin); !result) {
        return result;
    }
    fill_from_catalogue(bank);
    for (int i = 0; i < kSpriteCount; ++i) {
        SpriteRecord& record = bank[static_cast<std::size_t>(i)];
        decode_sprite(rom_file, bank, i, record.pixels);
        read_palette(rom_file, record.palette_slot, record.palette);
    }
    return {};
}

void close_rom(RomFile& rom_file) { rom_file.close(); }

}  // namespace vornik
