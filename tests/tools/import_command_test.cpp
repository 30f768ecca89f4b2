// vornik-tool import: pictures as export wrote them, or as other editors save them, back into
// the image; and everything that must leave the image untouched.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "formats/png_writer.h"
#include "rom/file_calls.h"
#include "rom/rom_file.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/group_header.h"
#include "rom/sprite_table.h"
#include "rom/tile_codec.h"
#include "tests/formats/test_pictures.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "tests/support/sample_file.h"
#include "tests/support/temp_dir.h"
#include "tools/compiled_sample.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

namespace fs = std::filesystem;

// Four digits, padded with zeros: sprite 5 is "0005.png".
std::string png_name(int sprite) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", sprite);
    return name;
}

// A view into `image`, so that writing through it changes the image. `layout` must be the image's
// own, since the offset comes from the table read for that layout.
std::span<std::uint8_t> sprite_span(std::vector<std::uint8_t>& image, RomLayout layout, int sprite) {
    const ListedSprite& s = test::sample_table(layout).sprites[static_cast<std::size_t>(sprite)];
    return std::span(image).subspan(s.offset, sprite_byte_count(s.width_tiles, s.height_tiles));
}

// The sample's picture of `sprite` with every pixel's index moved on by one, as an exported
// PNG, and the sample image of `layout` that importing it should give.
struct ChangedSprite {
    std::vector<std::uint8_t> png;
    std::vector<std::uint8_t> image;
};

// The picture and the expected image come from one grid: its pixels go row by row into the PNG,
// and the same grid is encoded over the sprite's bytes in a fresh sample image.
ChangedSprite changed_sprite(int sprite, RomLayout layout = RomLayout::headered()) {
    const ListedSprite& s = test::sample_table(layout).sprites[static_cast<std::size_t>(sprite)];
    const int w = s.width_tiles, h = s.height_tiles;
    PixelGrid grid = sample_sprite_picture(sprite);
    std::vector<std::uint8_t> area;
    for (int y = 0; y < 8 * h; ++y) {
        for (int x = 0; x < 8 * w; ++x) {
            // Index 15 wraps to 0, so the result stays within the sixteen colours.
            grid.at(x, y) = static_cast<std::uint8_t>((grid.at(x, y) + 1) % 16);
            area.push_back(grid.at(x, y));
        }
    }
    ChangedSprite changed{encode_indexed_png(8 * w, 8 * h, area, test::sample_palette(s.palette)),
                          make_sample_image(layout)};
    encode_sprite_bytes(grid, w, h, sprite_span(changed.image, layout, sprite));
    return changed;
}

// Each test gets a folder of its own with a new sample image and the pictures exported from it. A
// test changes some pictures, runs the tool as a separate process, and compares its status, its
// messages and the image's bytes with what it expects.
class ImportCommand : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running on a missing image or missing
    // pictures.
    void SetUp() override {
        ASSERT_EQ(tool("sample " + rom_).status, 0);
        ASSERT_EQ(tool("export " + rom_ + " " + pictures_).status, 0);
        original_ = test::read_whole_file(rom_);
    }

    test::ProgramRun tool(const std::string& arguments) { return test::run_program(VORNIK_TOOL, arguments, dir_); }
    test::ProgramRun import(const std::string& options, const std::string& dir) {
        return tool("import " + options + " " + rom_ + " " + dir);
    }
    std::string picture(int sprite) const { return pictures_ + "/" + png_name(sprite); }

    // The image is as it was and was not even opened for writing.
    void expect_untouched() {
        // The times are compared with those note_mtime took last, so a test must call that first.
        // They catch a rewrite with equal bytes, which comparing the contents alone would miss.
        FileStatus st;
        ASSERT_EQ(path_status(rom_.c_str(), st, true), 0);
        EXPECT_EQ(st.modified_seconds, written_.modified_seconds);
        EXPECT_EQ(st.modified_nanoseconds, written_.modified_nanoseconds);
        EXPECT_TRUE(test::read_whole_file(rom_) == original_);
        EXPECT_FALSE(fs::exists(rom_ + ".bak"));
    }

    // Call this after the test's own last write to the image and before the runs that must leave
    // it alone.
    void note_mtime() {
        ASSERT_EQ(path_status(rom_.c_str(), written_, true), 0);
    }

    // Must stay ahead of rom_ and pictures_, whose initialisers use it.
    test::TempDir dir_;
    std::string rom_ = dir_.file("game.smc");
    std::string pictures_ = dir_.file("pictures");
    // The image's bytes after SetUp; a test that makes the image anew must read them again.
    std::vector<std::uint8_t> original_;
    FileStatus written_;
};

TEST_F(ImportCommand, WhatExportWroteChangesNothingAndNothingIsWritten) {
    test::write_whole_file(pictures_ + "/notes.txt", {'h', 'i'});
#ifdef _WIN32
    // Windows takes 0001.PNG for the exported 0001.png.
    const std::string ignored = "1 file ignored (notes.txt)";
#else
    // The name differs from an exported one only in the capitals of its ending, yet it counts as
    // ignored, and its being empty is no error.
    test::write_whole_file(pictures_ + "/0001.PNG", {});
    const std::string ignored = "2 files ignored (0001.PNG, notes.txt)";
#endif
    note_mtime();
    for (const char* options : {"", "--dry-run"}) {
        SCOPED_TRACE(options);
        const test::ProgramRun run = import(options, pictures_);
        EXPECT_EQ(run.status, 0) << run.err;
        // The two runs differ only in the verb, and the dry run says "would change" even for a
        // count of 0.
        EXPECT_EQ(run.out, "0 sprites " + std::string(*options ? "would change" : "changed") +
                               ", 1146 unchanged, " + ignored + "; nothing was written\n");
        EXPECT_TRUE(run.err.empty()) << run.err;
        expect_untouched();
    }
}

#if !defined(_WIN32)
// Each chosen picture is converted from its exported form back to its old name, and one import
// then reads all eight. Any colour matched to the wrong index would show as a changed sprite.
TEST_F(ImportCommand, PicturesOtherEditorsSaveImportToTheSameBytes) {
    struct Case {
        const char* what;
        std::string options, kind;
    };
    // `options` change the pixels or the way they are stored, and `kind` is ImageMagick's prefix
    // for the form of PNG to write. In the last case a channel of 248, the most that an exported
    // colour has, becomes 248 * 255 / 248 = 255.
    const Case cases[] = {
        {"true colour", "", "PNG24:"},
        {"true colour, colour 0 opaque black", "-alpha off", "PNG24:"},
        {"reordered palette", "", "PNG8:"},
        {"16-bit", "", "PNG64:"},
        {"interlaced", "-interlace PNG", ""},
        {"every colour off by up to 7", test::kDriftBySeven, "PNG32:"},
        {"off by up to 7, 16-bit", test::kDriftBySeven, "PNG48:"},
        {"31 stretched to 255", "-fx 'min(1, u * 255 / 248)'", "PNG32:"},
    };
    // Each case on a sprite of its own, sizes and palette slots varied.
    const int sprites[] = {0, 18, 106, 107, 300, 700, 1000, 1143};
    // The loop takes a case and its sprite by the same index, so the lists must be equally long.
    static_assert(std::size(sprites) == std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const std::string exported = dir_.file("exported.png");
        // Moved out of the pictures folder, the export is neither overwritten while it is read nor
        // counted as an ignored file.
        fs::rename(picture(sprites[k]), exported);
        test::convert(dir_.file(""), exported + " " + cases[k].options + " " + cases[k].kind + picture(sprites[k]));
    }
    note_mtime();
    const test::ProgramRun run = import("", pictures_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "0 sprites changed, 1146 unchanged, 0 files ignored; nothing was written\n");
    expect_untouched();
}
#endif

// Goes through both layouts with the same picture: a dry run must report the change and write
// nothing, then the real run must give the expected image and a backup of the old one.
TEST_F(ImportCommand, AChangedPictureChangesThatSpriteOnlyAfterABackup) {
    for (const RomLayout layout : {RomLayout::headered(), RomLayout::headerless()}) {
        SCOPED_TRACE(layout.has_header() ? "with the header" : "without it");
        // The image exists already, so it takes --force to put the sample of this round's layout
        // in its place.
        ASSERT_EQ(tool("sample --force " + std::string(layout.has_header() ? "" : "--no-header ") + rom_).status, 0);
        original_ = test::read_whole_file(rom_);
        // The first round leaves a backup, which would make expect_untouched fail in the second.
        fs::remove(rom_ + ".bak");
        const ChangedSprite changed = changed_sprite(107, layout);
        test::write_whole_file(picture(107), changed.png);
        note_mtime();
        const test::ProgramRun dry = import("--dry-run", pictures_);
        EXPECT_EQ(dry.status, 0) << dry.err;
        EXPECT_EQ(dry.out, "1 sprite would change, 1145 unchanged, 0 files ignored; nothing was written\n");
        expect_untouched();

        // Another name for the file as it was: a whole new file takes the image's place, so
        // the old one is never half-written.
        const std::string before = dir_.file("before.smc");
        // A hard link cannot be made over the one left by the first round.
        fs::remove(before);
        fs::create_hard_link(rom_, before);
        const test::ProgramRun run = import("", pictures_);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "1 sprite changed, 1145 unchanged, 0 files ignored\n");
        EXPECT_TRUE(test::read_whole_file(rom_) == changed.image);
        EXPECT_TRUE(test::read_whole_file(rom_ + ".bak") == original_);
        // The second name still leads to the old file. Had the import written into that file, the
        // changed bytes would show here too.
        EXPECT_TRUE(test::read_whole_file(before) == original_);
    }
}

#ifndef _WIN32
// The editor writes through a link: so does import, and the link stays.
TEST_F(ImportCommand, ThroughASymbolicLinkTheFileItNamesIsWritten) {
    const std::string link = dir_.file("link.smc");
    // The target is relative and so resolved from the link's own folder, where it names rom_.
    ASSERT_EQ(::symlink("game.smc", link.c_str()), 0);
    const ChangedSprite changed = changed_sprite(107);
    test::write_whole_file(picture(107), changed.png);
    const test::ProgramRun run = tool("import " + link + " " + pictures_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "game.smc");
    EXPECT_TRUE(test::read_whole_file(rom_) == changed.image);
    // The backup is named after the link that was given, not after the file it leads to.
    EXPECT_TRUE(test::read_whole_file(link + ".bak") == original_);
}
#endif

#if !defined(_WIN32)
TEST_F(ImportCommand, TheBackupKeepsTheImagesPermissions) {
    // With this mask a newly created file usually gets 0644, so a backup that took the default
    // would differ from the image's 0600. The mask belongs to the whole process and passes to the
    // tool it starts, hence the restoring after the run.
    const mode_t umask = ::umask(022);
    ASSERT_EQ(::chmod(rom_.c_str(), 0600), 0);
    test::write_whole_file(picture(107), changed_sprite(107).png);
    const test::ProgramRun run = import("", pictures_);
    ::umask(umask);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& path : {rom_, rom_ + ".bak"}) {
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits.
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
    }
}
#endif

// The plain sample's pictures into the compiled sample, where every graphic lies elsewhere and
// each group has its own copy: the groups that used a picture's sprite get it, mirrored where
// the two images draw it differently, and nothing else changes.
TEST_F(ImportCommand, AFolderFromOneBuildOfTheGameGoesIntoAnother) {
    const std::string hack = dir_.file("hack.sfc");
    const std::vector<std::uint8_t> compiled = make_compiled_sample_image(RomLayout::headerless());
    test::write_whole_file(hack, compiled);
    // The unchanged pictures go in first: differences in place or mirroring between the two images
    // must not count as changes.
    const test::ProgramRun same = tool("import " + hack + " " + pictures_);
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "0 sprites changed, 1146 unchanged, 0 files ignored; nothing was written\n");

    constexpr int kSprite = 97;  // groups 0, 1 and 435 use it, mirrored and not
    test::write_whole_file(picture(kSprite), changed_sprite(kSprite).png);
    const test::ProgramRun run = tool("import " + hack + " " + pictures_);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::uint8_t> now = test::read_whole_file(hack);
    // Read from the bytes before the import, so the expected image does not depend on what the
    // tool wrote.
    const SpriteTable table = *read_sprite_table(compiled, RomLayout::headerless()).table;
    const PixelGrid want = [] {
        PixelGrid grid = sample_sprite_picture(kSprite);
        for (std::uint8_t& p : grid.bytes) p = static_cast<std::uint8_t>((p + 1) % 16);
        return grid;
    }();
    std::vector<std::uint8_t> expected = compiled;
    std::set<int> written;
    // For each use of the sprite in the plain sample, the pointer at the same place in the same
    // group of the compiled one tells which sprite must get the picture.
    for (const SpriteUse& use : uses_of(test::sample_table(), kSprite)) {
        const GroupPointer& pointer = table.pointers_of(table.groups[static_cast<std::size_t>(use.group)])[static_cast<std::size_t>(use.pointer)];
        const ListedSprite& target = table.sprites[static_cast<std::size_t>(pointer.sprite)];
        PixelGrid grid{};
        // The picture is flipped only if one of the two images mirrors the sprite and the other
        // does not; if both or neither do, it goes in as it is.
        const bool mirrored = use.mirrored != ((pointer.word & kMirroredBit) != 0);
        for (int y = 0; y < 8 * target.height_tiles; ++y) {
            // Mirrored, column x comes from the opposite side: in a sprite 2 tiles wide, column 0
            // reads column 15.
            for (int x = 0; x < 8 * target.width_tiles; ++x) grid.at(x, y) = want.at(mirrored ? 8 * target.width_tiles - 1 - x : x, y);
        }
        encode_sprite_bytes(grid, target.width_tiles, target.height_tiles,
                            std::span(expected).subspan(target.offset, sprite_byte_count(target.width_tiles, target.height_tiles)));
        // A set, so a target reached through several pointers is counted once.
        written.insert(pointer.sprite);
    }
    // One picture may change several sprites here, while the unchanged count is still 1145, so the
    // two numbers need not add up to 1146.
    EXPECT_EQ(run.out, std::to_string(written.size()) + " sprites changed, 1145 unchanged, 0 files ignored\n");
    EXPECT_GT(written.size(), 1u) << "the plain sample's sprite is shared by groups the compiled one gives copies";
    EXPECT_TRUE(now == expected);
}

TEST_F(ImportCommand, ABackupThatCannotBeMadeStopsTheImport) {
    test::write_whole_file(picture(5), changed_sprite(5).png);
    fs::create_directory(rom_ + ".bak");  // a copy cannot take the place of a folder
    const test::ProgramRun run = import("", pictures_);
    EXPECT_EQ(run.status, 2);
    // The message gives the image's full path but the backup's bare name. The text inside the
    // parentheses is not compared.
    EXPECT_NE(run.err.find(rom_ + ": the backup copy \"game.smc.bak\" could not be made ("), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; nothing was written\n"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(test::read_whole_file(rom_) == original_);
}

TEST_F(ImportCommand, AnImageTheEditorHasOpenIsOnlyChecked) {
    // This process keeps the file open until the test ends, while each import runs in another
    // process and meets it from outside.
    RomFile editor;
    ASSERT_TRUE(editor.open(rom_, RomFile::Access::read_write));  // and locked, as the editor holds it
    note_mtime();
    ASSERT_EQ(import("", pictures_).status, 0) << "nothing changes: nothing to write";
    test::write_whole_file(picture(5), changed_sprite(5).png);
    const test::ProgramRun run = import("", pictures_);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(rom_ + ": " + kOpenErrorText + " Nothing was written."),
              std::string::npos)
        << run.err;
    // The times were taken after the open above, so this covers both the import with nothing to
    // change and the refused one.
    expect_untouched();
}

// Sprite 1's exported picture with its colour 15 moved far from every colour of the palette,
// and where the first pixels of that colour lie.
std::vector<std::uint8_t> off_palette_picture(std::vector<std::string>& first_pixels) {
    const int w = 8 * kCatalogue.width_tiles[1], h = 8 * kCatalogue.height_tiles[1];
    const PixelGrid grid = sample_sprite_picture(1);
    std::vector<std::uint8_t> area;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            area.push_back(grid.at(x, y));
            // Keeps the first five such pixels, row by row, each as the start of the line the tool
            // should print; the number of the nearest colour is left out.
            if (grid.at(x, y) == 15 && first_pixels.size() < 5) {
                first_pixels.push_back("\n  " + std::to_string(x) + "," + std::to_string(y) + " is #808080, nearest is colour ");
            }
        }
    }
    Palette16 palette = test::sample_palette(kSlotPalettes[static_cast<std::size_t>(kCatalogue.palette_slot[1])]);
    // Only the palette entry changes, not the pixels' indices, so the import has to judge by
    // colour. 128 is 0x80, hence #808080 in the expected text.
    palette.red[15] = palette.green[15] = palette.blue[15] = 128;
    return encode_indexed_png(w, h, area, palette);
}

// Builds a folder for each case, normally with one good picture beside the bad files, and expects
// status 2, the messages listed and an untouched image.
TEST_F(ImportCommand, AnyBadFileStopsTheWholeImport) {
    using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
    struct Case {
        const char* what;
        Files files;  // beside a good picture that changes sprite 5, unless `alone`
        std::vector<std::string> in_err;
        bool alone = false;
    };
    const auto exported = [&](int sprite) { return test::read_whole_file(picture(sprite)); };
    std::vector<std::string> first_pixels;
    const std::vector<std::uint8_t> off_palette = off_palette_picture(first_pixels);
    // The cases below use the first and the fifth entry, so there must be five.
    ASSERT_EQ(first_pixels.size(), 5u);
    std::vector<std::uint8_t> cut_short = exported(2);
    // A PNG's signature and header chunk take 8 + 25 bytes, so 100 bytes still pass for a PNG and
    // the fault lies in the missing rest.
    cut_short.resize(100);
    const std::string bad = dir_.file("bad");
    // Joining an empty name adds the platform's separator at the end.
    const std::string in_bad = (fs::path(bad) / "").string();  // as the tool names a file in it

    // Each text is searched for on its own, so the count of bad pixels between two of them need
    // not be known. The case with two bad files shows that checking goes on after the first.
    const Case cases[] = {
        {"wrong size", {{"0000.png", exported(18)}}, {in_bad + "0000.png: is 64 x 80 pixels, but the sprite is 32 x 48\n"}},
        {"off-palette pixels",
         {{"0001.png", off_palette}},
         {in_bad + "0001.png: has ", " pixels that match no colour of the sprite's palette:", first_pixels[0],
          first_pixels[4], " more\n"}},
        {"cut short", {{"0002.png", cut_short}}, {in_bad + "0002.png: is cut short\n"}},
        {"not a PNG", {{"0003.png", {'h', 'i'}}}, {in_bad + "0003.png: is not a PNG file\n"}},
        {"no such sprite", {{"1144.png", exported(0)}}, {in_bad + "1144.png: there is no sprite 1144; the last is 1143\n"}},
        {"every bad file is told",
         {{"0000.png", exported(18)}, {"0003.png", {}}},
         {in_bad + "0000.png: is 64", in_bad + "0003.png: is "}},
        {"no pictures at all", {{"notes.txt", {}}, {"0001.PNG", exported(1)}}, {bad + ": holds no sprite pictures"}, true},
    };
    // On its own this picture would change sprite 5, so an import that wrote the good part of a
    // folder would fail expect_untouched.
    const ChangedSprite good = changed_sprite(5);
    note_mtime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the case before must not remain, or their errors would mix with this one's.
        fs::remove_all(bad);
        fs::create_directory(bad);
        if (!c.alone) test::write_whole_file(bad + "/0005.png", good.png);
        for (const auto& [name, bytes] : c.files) test::write_whole_file(bad + "/" + name, bytes);
        const test::ProgramRun run = import("", bad);
        EXPECT_EQ(run.status, 2);
        for (const std::string& text : c.in_err) EXPECT_NE(run.err.find(text), std::string::npos) << text << "\n" << run.err;
        EXPECT_NE(run.err.find(rom_ + ": nothing was written\n"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        expect_untouched();
    }
}

TEST_F(ImportCommand, BadCommandLinesAndImagesChangeNothing) {
    struct Case {
        std::string arguments;
        int status;
        std::string in_err;
    };
    const std::string untitled = dir_.file("untitled.smc");
    auto image = original_;
    // One changed byte of the title is enough for the tool to refuse the image.
    image[kTitleOffset] = 'e';
    test::write_whole_file(untitled, image);
    // Status 1 is for a command line the tool does not accept, 2 for a folder or an image it
    // cannot use.
    const Case cases[] = {
        {"import " + rom_, 1, "import takes a ROM and a DIR"},
        {"import --force " + rom_ + " " + pictures_, 1, "unknown option '--force'"},
        {"import " + rom_ + " " + dir_.file("nowhere"), 2, dir_.file("nowhere") + ": cannot be read: No such file"},
        {"import " + dir_.file("none.smc") + " " + pictures_, 2, dir_.file("none.smc") + ": cannot be read"},
        {"import " + untitled + " " + pictures_, 2, untitled + ": This doesn't look like an EarthBound ROM"},
    };
    // With this picture in place, a run that went on in spite of a bad option would alter rom_ and
    // be noticed.
    test::write_whole_file(picture(5), changed_sprite(5).png);
    note_mtime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const test::ProgramRun run = tool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.in_err), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
        expect_untouched();
    }
    // expect_untouched looks only at rom_, so the refused image is compared here.
    EXPECT_TRUE(test::read_whole_file(untitled) == image);
}

}  // namespace
}  // namespace vornik
