#pragma once
// Opening, checking, loading and closing the one ROM image the editor works on.

#include <cstdint>
#include <optional>
#include <string>

#include "rom/io_result.h"
#include "rom/rom_file.h"
#include "rom/rom_layout.h"
#include "rom/sprite_bank.h"
#include "rom/sprite_data.h"
#include "rom/user_prompt.h"

namespace vornik {

// The internal header's title field, in a headered image.
inline constexpr std::uint32_t kTitleOffset = 0x101C0;
inline constexpr char kRomTitle[] = "EARTH BOUND";
inline constexpr int kTitleLength = 11;

enum class TitleCheck { matches, differs, unreadable };

// Reads the title field of an image of `layout` through an open file.
TitleCheck read_rom_title(RomFile& file, RomLayout layout);

struct FoundLayout {
    RomLayout layout;
    TitleCheck title;
};

// The layout of the open `file`: where the title stands, the header's place first; when it
// stands in neither place, the one its size tells, with the title `differs`.
FoundLayout find_layout(RomFile& file);

// The layout, if opening may go on: the title of the open `file` is "EARTH BOUND" in one of
// its places, or the user says Yes to going on anyway. Tells the user why not when the title
// cannot be read.
std::optional<FoundLayout> check_rom_title(RomFile& file, UserPrompt& prompt);

// Opens `path` in place of the ROM held in `rom_file`, finishes a save to it that was stopped
// (telling the user), and loads every sprite from it, reading the file's sprite bytes and its
// layout into `data`; then tells the user about an image that is not the game's size. True when it is now the open ROM; false when the user was told why
// not, and then `rom_file` and `bank` are as they were (`data` holds no meaning: it must not be
// the data the bank was loaded from).
bool open_rom(RomFile& rom_file, SpriteBank& bank, SpriteData& data, const std::string& path, UserPrompt& prompt);

// Fills every record of `bank` from the file, an image of `layout`. If the file cannot be
// read, says why and leaves `bank` as it was.
IoResult load_all_sprites(RomFile& rom_file, RomLayout layout, SpriteBank& bank);

}  // namespace vornik
