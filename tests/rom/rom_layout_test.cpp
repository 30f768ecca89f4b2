// Which layout an image is read with, and what the user is told about its size.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

#include "rom/image_notice.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace vornik {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kHeader = kCopierHeaderBytes;

// Where make_image() writes the title; with none, the size alone must decide the layout.
enum class Title { header_place, headerless_place, none };
// The size notice a case expects; the test turns it into the full text, since the short one
// depends on the byte count.
enum class Notice { none, short_image, large_image };

// One image to build, by size and title, followed by the three results expected for it.
struct Case {
    const char* what;
    std::uint64_t size;
    Title title;
    RomLayout layout;
    TitleCheck check;
    Notice notice;
};

// A file of `size` bytes, all zero but the title where `title` says; sparse, so big sizes
// cost nothing.
void make_image(const std::string& path, std::uint64_t size, Title title) {
    test::write_whole_file(path, {});
    // Growing the emptied file fills it with zeros, so no title from the previous case survives at
    // the shared path.
    std::filesystem::resize_file(path, size);
    if (title != Title::none) {
        // Both places come from the one constant kTitleOffset; file_offset() turns it into the
        // position under each layout.
        const RomLayout at = title == Title::header_place ? RomLayout::headered() : RomLayout::headerless();
        test::write_bytes_at(path, at.file_offset(kTitleOffset),
                             std::span(reinterpret_cast<const std::uint8_t*>(kRomTitle), kTitleLength));
    }
}

TEST(RomLayout, ChosenByTheTitlesPlaceThenBySize) {
    const RomLayout headered = RomLayout::headered(), headerless = RomLayout::headerless();
    const TitleCheck matches = TitleCheck::matches, differs = TitleCheck::differs;
    const std::uint64_t short_size = 0x120000;  // ends inside the sprite data
    // A title found in either place outweighs the size. With 3 MiB + 512 bytes and the title in
    // the headerless place, the 512 bytes count as data, so the image is also over 3 MiB and gets
    // the large notice. Without a title, 512 bytes over means headered, even when they are the
    // whole file; 3 MiB + 1 has only one byte over and is headerless.
    const Case cases[] = {
        {"original, headered", 3 * kMiB + kHeader, Title::header_place, headered, matches, Notice::none},
        {"original, headerless", 3 * kMiB, Title::headerless_place, headerless, matches, Notice::none},
        {"expanded to 4 MiB, headered", 4 * kMiB + kHeader, Title::header_place, headered, matches, Notice::large_image},
        {"expanded to 4 MiB, headerless", 4 * kMiB, Title::headerless_place, headerless, matches, Notice::large_image},
        {"expanded to 6 MiB, headered", 6 * kMiB + kHeader, Title::header_place, headered, matches, Notice::large_image},
        {"expanded to 6 MiB, headerless", 6 * kMiB, Title::headerless_place, headerless, matches, Notice::large_image},
        {"short, headered", short_size + kHeader, Title::header_place, headered, matches, Notice::short_image},
        {"short, headerless", short_size, Title::headerless_place, headerless, matches, Notice::short_image},
        {"headerless title, headered size", 3 * kMiB + kHeader, Title::headerless_place, headerless, matches, Notice::large_image},
        {"header's title, headerless size", 3 * kMiB, Title::header_place, headered, matches, Notice::none},
        {"untitled, original headered size", 3 * kMiB + kHeader, Title::none, headered, differs, Notice::none},
        {"untitled, original headerless size", 3 * kMiB, Title::none, headerless, differs, Notice::none},
        {"untitled, 4 MiB headered", 4 * kMiB + kHeader, Title::none, headered, differs, Notice::large_image},
        {"untitled, 6 MiB headerless", 6 * kMiB, Title::none, headerless, differs, Notice::large_image},
        {"untitled, short headered", short_size + kHeader, Title::none, headered, differs, Notice::short_image},
        {"untitled, short headerless", short_size, Title::none, headerless, differs, Notice::short_image},
        {"only a copier header", kHeader, Title::none, headered, differs, Notice::short_image},
        {"empty", 0, Title::none, headerless, differs, Notice::short_image},
        {"3 MiB and 1 byte", 3 * kMiB + 1, Title::none, headerless, differs, Notice::large_image},
    };
    test::TempDir dir;
    const std::string path = dir.file("game.sfc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_image(path, c.size, c.title);
        RomFile file;
        ASSERT_TRUE(file.open(path, RomFile::Access::read_only));
        const FoundLayout found = find_layout(file);
        EXPECT_EQ(found.layout, c.layout);
        EXPECT_EQ(found.title, c.check);

        // The last argument says whether the image's own sprite table is followed. False keeps the
        // size notices on; the next test covers true.
        const std::optional<std::string> notice = image_size_notice(path, c.size, found.layout, false);
        // The end of the sprite data depends on the layout found, so the missing byte count does
        // too. Both values are unsigned: the difference is taken only in the short case, where the
        // size is below the end, and would wrap for a longer image.
        const std::uint64_t data_end = found.layout.file_offset(kSpriteDataEnd);
        switch (c.notice) {
            // No notice is an empty optional, which differs from an optional holding an empty
            // string.
            case Notice::none: EXPECT_EQ(notice, std::nullopt); break;
            case Notice::short_image: EXPECT_EQ(notice, short_image_text("game.sfc", data_end - c.size)); break;
            case Notice::large_image: EXPECT_EQ(notice, large_image_text("game.sfc")); break;
        }
    }
}

TEST(RomLayout, TheNoticesNameTheFile) {
    // The full wording is spelled out here because the cases above build their expected text with
    // these same functions and would not notice a change in it.
    EXPECT_EQ(short_image_text("game.smc", 1234),
              "The ROM file \"game.smc\" ends 1234 bytes before the sprite data does; the missing sprites show in "
              "colour 15, and saving them lengthens the file.");
    EXPECT_EQ(large_image_text("hack.sfc"),
              "The ROM file \"hack.sfc\" is larger than the original game. If another tool has moved the sprites, "
              "editing here would change other data; keep a copy.");
    // Only the file's name may appear in the text, so the folders of the path must be dropped.
    EXPECT_EQ(image_size_notice("/some/folder/hack.sfc", 4 * kMiB, RomLayout::headerless(), false),
              large_image_text("hack.sfc"));
    // The same 4 MiB image as just above, with only the last argument changed, so that flag alone
    // silences the notice.
    EXPECT_EQ(image_size_notice("/some/folder/hack.sfc", 4 * kMiB, RomLayout::headerless(), true), std::nullopt)
        << "a followed table puts every sprite inside the image";
}

}  // namespace
}  // namespace vornik
