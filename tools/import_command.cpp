#include "tools/import_command.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "formats/folder_import.h"
#include "rom/backup.h"
#include "rom/file_calls.h"
#include "rom/file_identity.h"
#include "rom/replace_file.h"
#include "rom/rom_file.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/sprite_data.h"
#include "tools/interrupted_save.h"
#include "tools/write_file.h"

namespace vornik {
namespace {

int fail(const std::string& path, const std::string& text) {
    std::fprintf(stderr, "vornik-tool: %s: %s\n", path.c_str(), text.c_str());
    return 2;
}

std::string count_of(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 sprites changed, 1142 unchanged, 1 file ignored (notes.txt)", and whether nothing was
// written.
std::string summary(const FolderImport& import, bool dry_run) {
    std::string line = count_of(import.changed.size(), "sprite", "sprites") + (dry_run ? " would change, " : " changed, ") +
                       std::to_string(import.unchanged) + " unchanged, " +
                       count_of(import.ignored.size(), "file", "files") + " ignored";
    for (std::size_t i = 0; i < import.ignored.size(); ++i) line += (i == 0 ? " (" : ", ") + import.ignored[i];
    if (!import.ignored.empty()) line += ")";
    if (dry_run || import.changed.empty()) line += "; nothing was written";
    return line + "\n";
}

// The image's sprite bytes, where its layout puts them, and their sprites, read through a
// read-only stream. An image without the title is refused: nothing tells where its sprites lie.
int read_image(const std::string& rom_path, SpriteData& data, SpriteBank& bank) {
    RomFile file;
    if (IoResult opened = file.open(rom_path, RomFile::Access::read_only); !opened) {
        return fail(rom_path, "cannot be read: " + opened.reason);
    }
    const FoundLayout found = find_layout(file);
    switch (found.title) {
        case TitleCheck::matches: break;
        case TitleCheck::differs: return fail(rom_path, "This doesn't look like an EarthBound ROM; nothing was written.");
        case TitleCheck::unreadable: return fail(rom_path, "cannot be read");
    }
    if (IoResult read = read_sprite_data(file, found.layout, image_sprite_list(file, found.layout), data); !read) {
        return fail(rom_path, "cannot be read: " + read.reason);
    }
    load_sprites(data, bank);
    return 0;
}

// The backup of the image as it is, then the image with the changed sprites, written beside
// it and renamed into place once complete, all while the image is locked against the editor
// (on Windows up to the rename, which needs the image closed).
// Through a symbolic link, the file it names is written, as the editor would, and the link
// stays a link.
int write_image(const std::string& rom_path, const FolderImport& import) {
    RomFile file;
    if (IoResult opened = file.open(rom_path, RomFile::Access::read_write); !opened) {
        if (opened.locked) return fail(rom_path, std::string(kOpenErrorText) + " Nothing was written.");
        return fail(rom_path, "cannot be opened for writing: " + opened.reason + "; nothing was written");
    }
    // What an interrupted backup or import left beside it goes first; the lock keeps
    // everyone else from writing them now.
    const std::string target = file_named_by(rom_path);
    remove_leftover_temporaries(target);
    remove_leftover_temporaries(backup_path(rom_path));
    if (IoResult copied = write_backup(file, rom_path); !copied) {
        return fail(rom_path, copied.reason + "; nothing was written");
    }
    std::vector<std::uint8_t> image(file.size());
    if (IoResult read = file.read(0, image); !read) return fail(rom_path, "cannot be read: " + read.reason + "; nothing was written");
    apply_folder_import(import, image);
    if (!open_files_can_be_replaced) file.close();
    if (IoResult written = write_file(target, image, true); !written) {
        return fail(rom_path, "cannot be written: " + written.reason + "; nothing was written");
    }
    return 0;
}

}  // namespace

int import_sprites(const std::string& rom_path, const std::string& dir, bool dry_run, StandardOutput& out) {
    if (int status = recover_for_reading(rom_path); status != 0) return status;
    SpriteData data;
    auto bank = std::make_unique<SpriteBank>();
    if (int status = read_image(rom_path, data, *bank); status != 0) return status;

    const FolderImport import = check_folder_import(data, *bank, dir);
    if (!import) {
        for (const std::string& error : import.errors) std::fprintf(stderr, "vornik-tool: %s\n", error.c_str());
        return fail(rom_path, "nothing was written");
    }
    if (!dry_run && !import.changed.empty()) {
        if (int status = write_image(rom_path, import); status != 0) return status;
    }
    out.write(summary(import, dry_run));
    return 0;
}

}  // namespace vornik
