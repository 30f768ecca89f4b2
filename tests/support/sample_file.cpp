/*
 * Gives tests the generated sample image as a file, its sprite table in both layouts, and its
 * palettes. The file and the tables are made once, at the first call, and shared by later callers
 * as constants; a palette is worked out anew at each call.
 */
#include "tests/support/sample_file.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "rom/palette_reader.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik::test {
namespace {

std::string write_once() {
    try {
        std::string path = process_dir().file("sample.smc");
        if (write_sample_image(path).ok) return path;
        std::fprintf(stderr, "cannot write the sample image %s\n", path.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    // An exception leaving the static's initialiser would make the next call try again; aborting
    // ends the process at the first failure.
    std::abort();
}

}  // namespace

const std::string& sample_file() {
    static const std::string path = write_once();
    return path;
}

const SpriteTable& sample_table(RomLayout layout) {
    static const SpriteTable tables[] = {*read_sprite_table(make_sample_image(RomLayout::headerless()), RomLayout::headerless()).table,
                                         *read_sprite_table(make_sample_image(RomLayout::headered()), RomLayout::headered()).table};
    return tables[layout.has_header() ? 1 : 0];
}

Palette16 sample_palette(int number) {
    Palette16 p;
    for (std::size_t k = 1; k < 16; ++k) {
        const int word = sample_palette_word(number, static_cast<int>(k));
        // Five bits a colour, red lowest, scaled by 8: the word 0x03E0 gives green 31 * 8 = 248
        // and no red or blue.
        p.red[k] = (word & 31) * 8;
        p.green[k] = (word >> 5 & 31) * 8;
        p.blue[k] = (word >> 10 & 31) * 8;
    }
    return p;
}

}  // namespace vornik::test
