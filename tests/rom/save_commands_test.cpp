/*
 * Runs the save functions against a sample ROM in a temporary directory and compares the file on
 * disk with the bytes it held before. The fixture writes the sample, keeps a copy of its bytes and
 * opens it into a sprite bank. A test then edits pixels in the bank, saves one sprite or the whole
 * bank, and judges the outcome by rereading the file or by opening it again into a second bank.
 * The open file and the bank are shared state, so edits and saves build on each other within a
 * test.
 */
#include "rom/save_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom_test_support.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

class SaveCommands : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_sample_image(path_));
        original_ = test::read_whole_file(path_);
        test::FakePrompt prompt;
        ASSERT_TRUE(open_rom(rom_file_, *bank_, path_, prompt));
    }

    SpriteRecord& sprite(int i) { return (*bank_)[static_cast<std::size_t>(i)]; }

    // Edits sprite i inside its area and just outside it.
    void edit(int i) {
        // Sprite 107 is 48 x 32, so its corner edits land at (0, 0) and (47, 31) and the stray
        // ones at (48, 0) and (0, 32). The stray pixels must not reach the file.
        SpriteRecord& r = sprite(i);
        r.pixels.at(0, 0) = 14;
        r.pixels.at(r.width() - 1, r.height() - 1) = 0x1D;  // only the low four bits count
        if (r.width() < PixelGrid::kWidth) r.pixels.at(r.width(), 0) = 5;
        if (r.height() < PixelGrid::kHeight) r.pixels.at(0, r.height()) = 5;
    }

    // The bytes at which the file now differs from the sample, as [first, last] or none.
    std::pair<std::int64_t, std::int64_t> changed_span() const {
        const auto now = test::read_whole_file(path_);
        EXPECT_EQ(now.size(), original_.size());
        // Stays -1, -1 when no byte differs, so a save that wrote nothing fails a check that the
        // span starts at or after a sprite's offset.
        std::int64_t first = -1, last = -1;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] != original_[i]) {
                if (first < 0) first = static_cast<std::int64_t>(i);
                last = static_cast<std::int64_t>(i);
            }
        }
        return {first, last};
    }

    std::unique_ptr<SpriteBank> reopened() {
        auto bank = test::new_bank();
        RomFile file;
        test::FakePrompt prompt;
        EXPECT_TRUE(open_rom(file, *bank, path_, prompt));
        return bank;
    }

    // Points the stream at a full disk: every write from now on fails.
    void break_the_disk() {
        const int full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        // Replaces the descriptor beneath the open stream, which goes on believing it holds the
        // ROM. The file at path_ is then out of its reach.
        ASSERT_EQ(::dup2(full, rom_file_.native_handle()), rom_file_.native_handle());
        ::close(full);
    }

    test::TempDir dir_;
    // Built from dir_, so dir_ has to be declared first.
    std::string path_ = dir_.file("sample.smc");
    std::vector<std::uint8_t> original_;
    RomFile rom_file_;
    std::unique_ptr<SpriteBank> bank_ = test::new_bank();
};

TEST_F(SaveCommands, SavingWithoutEditsLeavesTheFileAsItWas) {
    ASSERT_TRUE(save_sprite(rom_file_, *bank_, 18));
    ASSERT_TRUE(save_all(rom_file_, *bank_));
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

TEST_F(SaveCommands, SaveSpriteWritesThatSpriteOnly) {
    edit(107);
    edit(5);  // edited, never saved
    ASSERT_TRUE(save_sprite(rom_file_, *bank_, 107));

    const auto [first, last] = changed_span();
    const std::int64_t begin = sprite(107).rom_offset;
    EXPECT_GE(first, begin);
    // For sprite 107 this allows 32 * 6 * 4 = 768 bytes from its offset.
    EXPECT_LT(last, begin + 32 * sprite(107).width_tiles * sprite(107).height_tiles);

    const auto bank = reopened();
    PixelGrid want = sample_sprite_picture(107);
    want.at(0, 0) = 14;
    // The edit stored 0x1D; a tile holds four bits a pixel, so 0x0D comes back.
    want.at(47, 31) = 0x0D;
    EXPECT_EQ((*bank)[107].pixels, want) << "saved, and nothing outside the sprite area";
    EXPECT_EQ((*bank)[5].pixels, sample_sprite_picture(5));
}

TEST_F(SaveCommands, SaveAllWritesOnlySpriteBytes) {
    for (int i = 0; i < kSpriteCount; ++i) sprite(i).pixels.bytes.fill(0x0A);  // every area changes
    ASSERT_TRUE(save_all(rom_file_, *bank_));

    const auto now = test::read_whole_file(path_);
    std::vector<bool> sprite_byte(now.size(), false);
    for (std::size_t i = 0; i < kSpriteCount; ++i) {
        const std::uint32_t size = 32u * kCatalogue.width_tiles[i] * kCatalogue.height_tiles[i];
        // Marks the bytes the catalogue gives to sprites; every other byte must equal the
        // original.
        for (std::uint32_t b = 0; b < size; ++b) sprite_byte[kCatalogue.rom_offset[i] + b] = true;
    }
    std::size_t written = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (sprite_byte[i]) {
            ++written;
        } else {
            ASSERT_EQ(now[i], original_[i]) << "offset " << i;
        }
    }
    // 278848 bytes are 8714 tiles of 32 bytes.
    EXPECT_EQ(written, 278848u);
    EXPECT_EQ((*reopened())[1143].pixels.at(15, 15), 0x0A);
}

TEST_F(SaveCommands, WithNoRomOpenNothingIsWritten) {
    edit(0);
    close_rom(rom_file_);
    // Saving with no ROM open counts as success, not as an error.
    EXPECT_TRUE(save_sprite(rom_file_, *bank_, 0));
    EXPECT_TRUE(save_all(rom_file_, *bank_));
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

TEST_F(SaveCommands, AFailedWriteIsReportedAndTheEditsStay) {
    edit(40);
    const PixelGrid edited = sprite(40).pixels;
    break_the_disk();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "Save All" : "Save Sprite");
        const IoResult result = all ? save_all(rom_file_, *bank_) : save_sprite(rom_file_, *bank_, 40);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(save_failure_text(result.reason),
                  "The ROM file could not be written: No space left on device. Your edits are still in the editor.");
        EXPECT_EQ(sprite(40).pixels, edited);
        EXPECT_TRUE(rom_file_.is_open());
    }
    // Reads through the path, not the redirected descriptor, and so sees the real file.
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

}  // namespace
}  // namespace vornik
