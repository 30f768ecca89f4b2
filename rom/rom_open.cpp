#include "rom/rom_open.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "rom/image_notice.h"
#include "rom/path_names.h"
#include "rom/rom_texts.h"
#include "rom/save_journal.h"

namespace vornik {

TitleCheck read_rom_title(RomFile& file, RomLayout layout) {
    std::array<std::uint8_t, kTitleLength> title;
    if (!file.read(layout.file_offset(kTitleOffset), title)) return TitleCheck::unreadable;
    return std::memcmp(title.data(), kRomTitle, kTitleLength) == 0 ? TitleCheck::matches : TitleCheck::differs;
}

FoundLayout find_layout(RomFile& file) {
    for (const RomLayout layout : {RomLayout::headered(), RomLayout::headerless()}) {
        const TitleCheck title = read_rom_title(file, layout);
        if (title != TitleCheck::differs) return {layout, title};
    }
    return {layout_by_size(file.size()), TitleCheck::differs};
}

std::optional<FoundLayout> check_rom_title(RomFile& file, UserPrompt& prompt) {
    const FoundLayout found = find_layout(file);
    switch (found.title) {
        case TitleCheck::matches: return found;
        case TitleCheck::differs:
            if (prompt.ask_yes_no(kNotEarthBoundText)) return found;
            return std::nullopt;
        case TitleCheck::unreadable: break;
    }
    prompt.show_message(kOpenErrorText);
    return std::nullopt;
}

bool open_rom(RomFile& rom_file, SpriteBank& bank, SpriteData& data, const std::string& path, UserPrompt& prompt) {
    RomFile file;
    IoResult opened = file.open(path, RomFile::Access::read_write, RomFile::Lock::none);
    // Opening the open file again: its lock belongs to the descriptor about to close, and
    // passes to the new one once it has.
    const bool reopening = opened && rom_file.is_open() && file.identity().same_file(rom_file.identity());
    if (opened && !reopening) opened = file.lock();
    if (!opened) {
        prompt.show_message(kOpenErrorText);
        return false;
    }
    // A save stopped half way is finished before anything reads the file.
    Recovery recovery = Recovery::none;
    const std::string name(file_name_of(path));
    if (IoResult recovered = recover_interrupted_save(file, path, recovery); !recovered) {
        prompt.show_message(unfinished_save_text(name, recovered.reason));
        return false;
    }
    if (const std::optional<std::string> text = recovery_text(recovery, name)) prompt.tell(*text);
    const std::optional<FoundLayout> found = check_rom_title(file, prompt);
    if (!found) return false;
    // Everything the load needs is read before the bank changes, so that a read error
    // leaves it as it was.
    if (!read_sprite_data(file, found->layout, image_sprite_list(file, found->layout), data)) {
        prompt.show_message(kOpenErrorText);
        return false;
    }
    data.layout_from_title = found->title == TitleCheck::matches;
    load_sprites(data, bank);
    const std::optional<std::string> notice = image_size_notice(path, file.size(), found->layout, data.list.from_table());
    // The previous file, if any, closes here; its unsaved edits were in the bank just replaced.
    rom_file = std::move(file);
    if (reopening) rom_file.lock();
    if (notice) prompt.tell(*notice);
    return true;
}

IoResult load_all_sprites(RomFile& rom_file, RomLayout layout, SpriteBank& bank) {
    SpriteData data;
    if (IoResult result = read_sprite_data(rom_file, layout, image_sprite_list(rom_file, layout), data); !result) return result;
    load_sprites(data, bank);
    decode_all(bank);  // the bytes go with this call
    return {};
}

}  // namespace vornik
