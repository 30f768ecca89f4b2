#pragma once
// Bringing a folder of sprite pictures back into an image: DIR/NNNN.png, as export names them.
// The folder's sprites.tsv says where picture NNNN's sprite lay in the image it came from and
// which groups used it: the picture goes into the sprites this image's own table gives those
// groups, or, where the groups do not tell, into the sprite at the same place and size. A folder
// without sprites.tsv is numbered by the built-in catalogue. Every picture is checked before
// anything is written, so that one bad file leaves the image as it was; only sprites whose
// bytes change are written.

#include <string>
#include <vector>

#include "rom/io_result.h"
#include "rom/rom_file.h"
#include "rom/sprite_bank.h"
#include "rom/sprite_data.h"

namespace vornik {

struct FolderImport {
    SpriteData result;              // the image's sprite bytes with every good picture in them
    std::vector<int> changed;       // sprites whose bytes the pictures change, ascending
    int unchanged = 0;              // pictures that leave their sprites as they are
    std::vector<std::string> ignored;  // names in the folder that are not NNNN.png or sprites.tsv, sorted
    // One entry per failing file, or one for the folder: "PATH: what is wrong".
    std::vector<std::string> errors;

    explicit operator bool() const { return errors.empty(); }
};

// Checks each DIR/NNNN.png against its sprites in `bank` (their size and palette) and puts its
// bytes over those of `image`, the sprite bytes the file holds. A folder without a single
// NNNN.png, a picture whose sprite the image does not hold, and two pictures giving one sprite
// different pixels are errors.
FolderImport check_folder_import(const SpriteData& image, const SpriteBank& bank, const std::string& dir);

// Puts the changed sprites of a checked import into the whole image's bytes, where the layout
// of its sprite bytes puts them; an image cut short grows to hold them, with zeros between.
void apply_folder_import(const FolderImport& import, std::vector<std::uint8_t>& image);

}  // namespace vornik
