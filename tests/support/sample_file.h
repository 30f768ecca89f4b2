#pragma once
// The generated sample image as a file that the tests of one process share and only read,
// and what it holds, worked out from the sample's own definitions.

#include <string>

#include "rom/sprite_bank.h"
#include "rom/sprite_table.h"

namespace vornik::test {

// Written into this process's own folder at the first call. A test process that cannot write
// it stops at once with a message, so that every test that needs it fails.
const std::string& sample_file();

// The sample's own sprite table as an opening reads it, in either layout.
const SpriteTable& sample_table(RomLayout layout = RomLayout::headered());

// The colours of palette `number` of the table as the editor shows them; entry 0 stays black.
Palette16 sample_palette(int number);

}  // namespace vornik::test
