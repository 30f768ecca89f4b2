// What a save does when the open file changed under the editor: replaced by another file,
// deleted, truncated or written by another program, or wanted by a second editor.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <filesystem>

#include "model/sprite_document.h"
#include "rom/backup.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/tile_codec.h"
#include "tests/support/fake_host.h"
#include "tests/support/file_faults.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

constexpr int kSprite = 40;

class FileChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_sample_image(path_));
        original_ = test::read_whole_file(path_);
        ASSERT_TRUE(document_.open(path_, prompt_));
        // A second name for the file opened, to see what became of it once the path names
        // another file or none.
        std::filesystem::create_hard_link(path_, opened_);
        edit();
    }

    void edit() {
        SpriteRecord& record = document_.bank()[kSprite];
        record.edit_pixels().at(1, 1) = static_cast<std::uint8_t>(record.pixels().at(1, 1) % 15 + 1);
    }

    PixelGrid edited_pixels() { return document_.bank()[kSprite].pixels(); }

    // The file written anew and renamed over the path, as build tools and copies do.
    void replace_the_file(const std::vector<std::uint8_t>& bytes) {
        const std::string next = dir_.file("next.smc");
        test::write_whole_file(next, bytes);
        std::filesystem::rename(next, path_);
    }

    // Another program's write: the same file, and its time of change moved on for certain.
    void write_in_place(const std::vector<std::uint8_t>& bytes) {
        test::write_whole_file(path_, bytes);
        const auto written = std::filesystem::last_write_time(path_);
        std::filesystem::last_write_time(path_, written + std::chrono::seconds(2));
    }

    PixelGrid sprite_in(const std::string& path) {
        RomFile file;
        EXPECT_TRUE(file.open(path, RomFile::Access::read_only));
        auto bank = test::new_bank();
        EXPECT_TRUE(load_all_sprites(file, RomLayout::headered(), *bank));
        return (*bank)[kSprite].pixels();
    }

    test::TempDir dir_;
    std::string path_ = dir_.file("game.smc");
    std::string opened_ = dir_.file("opened.smc");
    std::vector<std::uint8_t> original_;
    test::FakeHost prompt_;
    SpriteDocument document_;
};

// Windows lets no program replace or remove a file the editor holds open.
#if !defined(_WIN32)
// Each change, with each answer, by Save Sprite and by Save All: what was asked or said, and
// whether the sprite reached the file at the path.
TEST_F(FileChangesTest, ASaveChecksThatThePathStillNamesTheFileAsOpened) {
    std::vector<std::uint8_t> shorter(original_.begin(), original_.begin() + 0x180000);
    std::vector<std::uint8_t> touched = original_;
    touched[0x20] ^= 0xFF;  // a byte of the game's code, no sprite's
    enum class Change { replaced, deleted, truncated, written };
    struct Case {
        Change change;
        bool yes;
        const char* asked;  // the question, or the message when nothing may be written
        bool written;
    };
    const Case cases[] = {
        {Change::replaced, false, "replaced", false},
        {Change::replaced, true, "replaced", true},
        {Change::deleted, true, "deleted", false},
        {Change::truncated, false, "size", false},
        {Change::truncated, true, "size", true},
        {Change::written, false, "contents", false},
        {Change::written, true, "contents", true},
    };
    for (const Case& c : cases) {
        for (const bool all : {false, true}) {
            SCOPED_TRACE(std::string(c.asked) + (c.yes ? " yes " : " no ") + (all ? "Save All" : "Save Sprite"));
            std::filesystem::remove(path_);
            test::write_whole_file(path_, original_);
            std::filesystem::remove(opened_);
            prompt_.save_answer = SaveAnswer::discard;
            ASSERT_TRUE(document_.open(path_, prompt_));
            std::filesystem::create_hard_link(path_, opened_);
            edit();

            std::vector<std::uint8_t> at_path;
            switch (c.change) {
                case Change::replaced: at_path = original_; replace_the_file(at_path); break;
                case Change::deleted: std::filesystem::remove(path_); break;
                case Change::truncated: at_path = shorter; write_in_place(at_path); break;
                case Change::written: at_path = touched; write_in_place(at_path); break;
            }
            const std::vector<std::uint8_t> opened_before = test::read_whole_file(opened_);
            prompt_.answer_yes = c.yes;
            prompt_.log.clear();

            EXPECT_EQ(all ? document_.save_all(prompt_) : document_.save_sprite(kSprite, prompt_), c.written);
            const std::vector<std::string> said = c.change == Change::deleted ? prompt_.messages() : prompt_.questions();
            ASSERT_EQ(said.size(), 1u);
            const std::string name = "game.smc";
            const std::string want = c.change == Change::deleted    ? deleted_file_text(name)
                                     : c.change == Change::replaced ? replaced_file_text(name)
                                                                    : changed_file_text(name, c.change == Change::truncated);
            EXPECT_EQ(said[0], want);
            EXPECT_NE(said[0].find(c.asked), std::string::npos);
            EXPECT_EQ(document_.sprite_has_unsaved_changes(kSprite), !c.written);

            if (c.change == Change::deleted) {
                EXPECT_FALSE(std::filesystem::exists(path_));
                EXPECT_EQ(test::read_whole_file(opened_), opened_before);
                continue;
            }
            if (c.change == Change::replaced) {
                EXPECT_EQ(test::read_whole_file(opened_), opened_before) << "the file opened gets nothing";
            }
            if (!c.written) {
                EXPECT_EQ(test::read_whole_file(path_), at_path);
                continue;
            }
            EXPECT_EQ(sprite_in(path_), edited_pixels());
            std::vector<std::uint8_t> now = test::read_whole_file(path_);
            if (c.change == Change::written) {
                EXPECT_EQ(now[0x20], touched[0x20]) << "only sprite bytes are written";
            }

            // From now on the file at the path is the open one, and what was written is saved.
            prompt_.log.clear();
            edit();
            EXPECT_TRUE(document_.save_all(prompt_));
            EXPECT_TRUE(prompt_.log.empty());
            EXPECT_EQ(sprite_in(path_), edited_pixels());
        }
    }
}
#endif

// Windows lets no program replace or remove a file the editor holds open.
#if !defined(_WIN32)
TEST_F(FileChangesTest, TheFileThatReplacedTheOpenOneGetsItsOwnBackup) {
    ASSERT_TRUE(document_.save_all(prompt_));
    EXPECT_EQ(test::read_whole_file(backup_path(path_)), original_);
    std::vector<std::uint8_t> rebuilt = original_;
    rebuilt[0x30] ^= 0x55;
    replace_the_file(rebuilt);
    edit();
    prompt_.answer_yes = true;
    ASSERT_TRUE(document_.save_all(prompt_));
    EXPECT_EQ(test::read_whole_file(backup_path(path_)), rebuilt);
}
#endif

// Windows lets no program replace or remove a file the editor holds open.
#if !defined(_WIN32)
// A sprite not yet shown keeps the picture of the file opened through every file taken in its
// place, as a shown one does, and a save writes only the edited sprite into each.
TEST_F(FileChangesTest, FilesTakenInPlaceOfTheOpenOneLeaveTheOtherSpritesPicturesAsLoaded) {
    constexpr int kNeverShown = 7;
    prompt_.answer_yes = true;
    for (const std::uint8_t change : {0x11, 0x22}) {
        std::vector<std::uint8_t> rebuilt = original_;
        for (std::uint32_t at = kSpriteDataStart; at < kSpriteDataEnd; ++at) rebuilt[at] ^= change;
        replace_the_file(rebuilt);
        edit();
        ASSERT_TRUE(document_.save_all(prompt_));
        const SpriteRecord& record = document_.bank()[kSprite];
        const std::size_t at = static_cast<std::size_t>(record.rom_offset);
        std::vector<std::uint8_t> bytes(sprite_byte_count(record.width_tiles, record.height_tiles));
        encode_sprite_bytes(record.pixels(), record.width_tiles, record.height_tiles, bytes);
        std::ranges::copy(bytes, rebuilt.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_EQ(test::read_whole_file(path_), rebuilt);
    }
    EXPECT_EQ(document_.bank()[kNeverShown].pixels(), sample_sprite_picture(kNeverShown));
    EXPECT_FALSE(document_.has_unsaved_changes());
}

// A build tool may replace a headered image with a headerless one: the sprites go where the
// new file keeps them, and nothing else of it changes.
TEST_F(FileChangesTest, AReplacingFileOfTheOtherLayoutGetsTheSpritesAtItsOwnPlaces) {
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "Save All" : "Save Sprite");
        prompt_.save_answer = SaveAnswer::discard;
        ASSERT_TRUE(write_sample_image(path_, true));
        ASSERT_TRUE(document_.open(path_, prompt_));
        edit();
        const std::vector<std::uint8_t> headerless = make_sample_image(RomLayout::headerless());
        replace_the_file(headerless);
        prompt_.answer_yes = true;
        ASSERT_TRUE(all ? document_.save_all(prompt_) : document_.save_sprite(kSprite, prompt_));

        std::vector<std::uint8_t> expected = headerless;
        const SpriteRecord& record = document_.bank()[kSprite];
        const std::size_t size = sprite_byte_count(record.width_tiles, record.height_tiles);
        std::vector<std::uint8_t> bytes(size);
        encode_sprite_bytes(record.pixels(), record.width_tiles, record.height_tiles, bytes);
        std::ranges::copy(bytes, expected.begin() + RomLayout::headerless().file_offset(kCatalogue.rom_offset[kSprite]));
        EXPECT_EQ(test::read_whole_file(path_), expected);
        EXPECT_EQ(document_.layout(), RomLayout::headerless());
        EXPECT_FALSE(document_.has_unsaved_changes());
    }
}
#endif

// Written over by another program and then by a save that fails half way: the file gets back
// what that program wrote, not what the editor last loaded.
TEST_F(FileChangesTest, AFailedSaveOverAnotherProgramsWritePutsItsBytesBack) {
    std::vector<std::uint8_t> theirs = original_;
    const std::size_t at = kCatalogue.rom_offset[kSprite];
    for (std::size_t i = 0; i < 64; ++i) theirs[at + i] ^= 0x5A;
    write_in_place(theirs);
    prompt_.answer_yes = true;
    {
        test::FaultyFileCalls calls;
        calls.fail_writes_to(path_, ENOSPC, 1, 16);
        EXPECT_FALSE(document_.save_sprite(kSprite, prompt_));
    }
    EXPECT_EQ(test::read_whole_file(path_), theirs);
}

// Windows lets no program replace or remove a file the editor holds open.
#if !defined(_WIN32)
TEST_F(FileChangesTest, TheFileTakenInPlaceOfTheOpenOneIsLockedAgainstASecondEditor) {
    replace_the_file(original_);
    prompt_.answer_yes = true;
    ASSERT_TRUE(document_.save_all(prompt_));
    SpriteDocument second;
    test::FakeHost second_prompt;
    EXPECT_FALSE(second.open(path_, second_prompt));
    EXPECT_EQ(second_prompt.messages(), std::vector<std::string>{kOpenErrorText});
}
#endif

TEST_F(FileChangesTest, ASecondEditorIsRefusedUntilTheFirstClosesTheFile) {
    ASSERT_TRUE(document_.save_all(prompt_));
    const std::vector<std::uint8_t> before = test::read_whole_file(path_);
    SpriteDocument second;
    test::FakeHost second_prompt;
    EXPECT_FALSE(second.open(path_, second_prompt));
    EXPECT_EQ(second_prompt.messages(), std::vector<std::string>{kOpenErrorText});
    EXPECT_FALSE(second.is_open());
    EXPECT_EQ(test::read_whole_file(path_), before);

    // Opening it again in the same editor is no second editor.
    ASSERT_TRUE(document_.open(path_, prompt_));
    EXPECT_FALSE(second.open(path_, second_prompt)) << "the lock went over to the new opening";

    ASSERT_TRUE(document_.close(prompt_));
    second_prompt.log.clear();
    EXPECT_TRUE(second.open(path_, second_prompt));
    EXPECT_TRUE(second_prompt.messages().empty());
}

}  // namespace
}  // namespace vornik
