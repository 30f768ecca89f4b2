/*
 * Drives SpriteDocument through opening, editing, saving and closing a sample ROM image in a
 * temporary directory, and judges the results by the bytes on disk as well as by the document's
 * own answers. The fixture keeps the image's bytes from before the open, so a test can tell which
 * part of the file a save changed. Edits go straight into the document's bank, and a separate
 * read-only load of the file shows the pictures a save left there. A fake host supplies the
 * answers to questions and records the messages shown.
 */
#include "model/sprite_document.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>

#include "rom/backup.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "rom/tile_codec.h"
#include "tests/support/fake_host.h"
#include "tests/support/file_faults.h"
#include "tests/support/files.h"
#include "tests/support/sample_file.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

// The file offsets of every byte of the sample's sprites: what a save may change.
std::vector<bool> sprite_byte_map(std::size_t size) {
    std::vector<bool> map(size, false);
    for (const ListedSprite& sprite : test::sample_table().sprites) {
        const std::size_t bytes = sprite_byte_count(sprite.width_tiles, sprite.height_tiles);
        // The map is indexed without a bounds check, so `size` must reach the end of the last
        // sprite in the table.
        for (std::size_t b = 0; b < bytes; ++b) map[sprite.offset + b] = true;
    }
    return map;
}

class SpriteDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_sample_image(path_));
        // Read before the document opens the file, so this is the state that saves and backups are
        // compared with. A failed assertion here keeps the test body from running.
        original_ = test::read_whole_file(path_);
        ASSERT_TRUE(document_.open(path_, prompt_));
    }

    // Looks the record up in the bank on each call, so a test need not keep a reference across
    // another open.
    SpriteRecord& sprite(int i) { return document_.bank()[static_cast<std::size_t>(i)]; }

    // The sprites the file at `path` holds now, read as a reader that takes no lock would.
    static std::unique_ptr<SpriteBank> bank_in_file(const std::string& path) {
        RomFile file;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // return the bank.
        EXPECT_TRUE(file.open(path, RomFile::Access::read_only));
        auto bank = test::new_bank();
        // The layout is fixed, so `path` must name an image with the header, as the fixture's own
        // is.
        EXPECT_TRUE(load_all_sprites(file, RomLayout::headered(), *bank));
        return bank;
    }

    // Sets no flag itself: the tests rely on edit_pixels() alone to make the sprite count as
    // edited.
    void edit(int i, int x, int y, std::uint8_t value) { sprite(i).edit_pixels().at(x, y) = value; }

    // Edits sprite i inside its area, with a value whose high bits do not count, and just
    // outside it.
    void edit_inside_and_out(int i) {
        SpriteRecord& r = sprite(i);
        edit(i, 0, 0, 14);
        // Only the low four bits count, so 0x1D is saved as 0x0D.
        edit(i, r.width() - 1, r.height() - 1, 0x1D);
        // A sprite as wide or as high as the grid has no pixel beyond that edge, so the write is
        // left out there.
        if (r.width() < PixelGrid::kWidth) edit(i, r.width(), 0, 5);
        if (r.height() < PixelGrid::kHeight) edit(i, 0, r.height(), 5);
    }

    // The file's bytes that differ from the sample, as [first, last], or (-1, -1).
    std::pair<std::int64_t, std::int64_t> changed_span() const {
        const auto now = test::read_whole_file(path_);
        EXPECT_EQ(now.size(), original_.size());
        // One pass finds both ends: `first` is set once, `last` moves with each difference.
        // Differences at offsets 10 and 14 give {10, 14}, and the bytes between them may be
        // unchanged.
        std::int64_t first = -1, last = -1;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] != original_[i]) {
                if (first < 0) first = static_cast<std::int64_t>(i);
                last = static_cast<std::int64_t>(i);
            }
        }
        return {first, last};
    }

    // Every write to the image from now on fails, as on a full disk.
    void break_the_disk() { faults_.emplace().fail_writes_to(path_, ENOSPC); }

    // Members are initialised in the order of declaration, so dir_ must stand before path_, whose
    // initialiser calls it. They are destroyed in reverse, so faults_ goes before the document and
    // the directory.
    test::TempDir dir_;
    std::string path_ = dir_.file("sample.smc");
    std::vector<std::uint8_t> original_;
    test::FakeHost prompt_;
    SpriteDocument document_;
    std::optional<test::FaultyFileCalls> faults_;
};

TEST(SpriteDocument, AFreshDocumentHasNoSpritesAndNothingOpen) {
    SpriteDocument document;
    EXPECT_FALSE(document.is_open());
    EXPECT_FALSE(document.has_unsaved_changes());
    EXPECT_TRUE(document.bank().empty());
    test::FakeHost prompt;
    // With nothing open there is nothing to lose, so saving and closing report success instead of
    // holding up a caller that waits for true.
    EXPECT_TRUE(document.save_all(prompt));
    EXPECT_TRUE(document.close(prompt));
}

TEST_F(SpriteDocumentTest, OpeningLoadsTheSampleWithNothingUnsaved) {
    EXPECT_TRUE(document_.is_open());
    EXPECT_TRUE(prompt_.messages().empty());
    EXPECT_TRUE(prompt_.questions().empty());
    EXPECT_EQ(sprite(18).pixels(), sample_sprite_picture(18));
    EXPECT_FALSE(document_.has_unsaved_changes());
}

TEST_F(SpriteDocumentTest, OnlyAChangeInsideAMarkedSpritesAreaIsUnsaved) {
    struct Case {
        const char* what;
        int x, y;
        std::uint8_t value;
        bool marked;
        bool unsaved;
    };
    // The area is 32 pixels wide and 48 high, so x = 32 and y = 48 are the first column and row
    // outside it. ORing with 0x30 sets two bits above the four that a colour uses.
    const Case cases[] = {
        {"inside the area", 3, 4, 9, true, true},
        {"the same value again", 1, 1, sample_sprite_picture(0).at(1, 1), true, false},
        {"only the high bits differ", 1, 1, static_cast<std::uint8_t>(sample_sprite_picture(0).at(1, 1) | 0x30), true, false},
        {"right of the area", 32, 0, 9, true, false},
        {"below the area", 0, 48, 9, true, false},
        {"a change nothing marked", 3, 4, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRecord& r = sprite(0);  // 32 x 48 pixels
        const PixelGrid before = r.pixels();
        r.edit_pixels().at(c.x, c.y) = c.value;
        // Set after the write, so that the case decides the flag whatever edit_pixels() did to it.
        r.edited = c.marked;
        EXPECT_EQ(document_.sprite_has_unsaved_changes(0), c.unsaved);
        EXPECT_EQ(document_.has_unsaved_changes(), c.unsaved);
        r.edit_pixels() = before;  // back to the saved picture, as an undo would
        // Being edited is not enough to be unsaved: once the picture equals the saved one again,
        // nothing is left to write.
        EXPECT_FALSE(document_.has_unsaved_changes());
        r.edited = false;
    }
}

// A load decodes no sprite: marked without a change, one never shown saves as the file held
// it, and afterwards shows the file's picture.
TEST_F(SpriteDocumentTest, SpritesNeverShownSaveAsLoadedAndShowTheFilesPictures) {
    edit(5, 0, 0, 3);
    // Sets the flag without asking for a picture, so every sprite but 5 goes into the save without
    // having been shown.
    for (SpriteRecord& r : document_.bank()) r.edited = true;
    ASSERT_TRUE(document_.save_all(prompt_));
    // All sprites are marked, but only sprite 5 differs from the file, and the count covers real
    // changes only.
    EXPECT_EQ(document_.sprites_changed_by_last_save(), 1);
    EXPECT_FALSE(document_.has_unsaved_changes());
    const auto [first, last] = changed_span();
    const auto start = static_cast<std::int64_t>(sprite(5).rom_offset);
    // Both ends of the changed span must lie within sprite 5's bytes, which shows that no other
    // sprite was altered.
    EXPECT_GE(first, start);
    EXPECT_LT(last, start + static_cast<std::int64_t>(sprite_byte_count(sprite(5).width_tiles, sprite(5).height_tiles)));
    for (int i = 0; i < kSampleSpriteCount; ++i) {
        if (i != 5) {
            // For these sprites this is the first request for the picture, made after the save.
            ASSERT_EQ(sprite(i).pixels(), sample_sprite_picture(i)) << "sprite " << i;
        }
    }
}

TEST_F(SpriteDocumentTest, SavingWithoutEditsLeavesTheFileAsItWas) {
    ASSERT_TRUE(document_.save_sprite(18, prompt_));
    ASSERT_TRUE(document_.save_all(prompt_));
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

// A load writes only the sprite area of grids no edit has touched; those an edit wrote outside
// the area, saved or not, come back cleared there.
TEST_F(SpriteDocumentTest, ALoadClearsWhatEditsLeftOutsideTheSpriteArea) {
    edit_inside_and_out(40);
    edit_inside_and_out(41);
    ASSERT_TRUE(document_.save_sprite(40, prompt_));
    // Sprite 41 is still unsaved, so the answer must let the next open drop its edits.
    prompt_.save_answer = SaveAnswer::discard;
    // The second round opens again with no edit in between, so the clearing must also hold when a
    // load follows a load.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(document_.open(path_, prompt_));
        const auto in_file = bank_in_file(path_);
        // Sprite 40 was saved, 41 was dropped and 42 was never touched. The bank from the file is
        // new, so no earlier edit can have left anything outside the areas.
        for (int i : {40, 41, 42}) EXPECT_EQ(sprite(i).pixels(), (*in_file)[static_cast<std::size_t>(i)].pixels()) << i;
    }
    EXPECT_EQ(sprite(41).pixels(), sample_sprite_picture(41));
}

TEST_F(SpriteDocumentTest, SaveSpriteWritesThatSpriteOnly) {
    edit_inside_and_out(107);
    edit_inside_and_out(5);  // edited, never saved
    ASSERT_TRUE(document_.save_sprite(107, prompt_));

    const auto [first, last] = changed_span();
    const std::int64_t begin = sprite(107).rom_offset;
    EXPECT_GE(first, begin);
    // A tile is 8 x 8 pixels at four bits each, 32 bytes. Sprite 107 is 48 x 32 pixels, or 6 x 4
    // tiles, so its data takes 768 bytes.
    EXPECT_LT(last, begin + 32 * sprite(107).width_tiles * sprite(107).height_tiles);
    EXPECT_FALSE(document_.sprite_has_unsaved_changes(107));
    EXPECT_TRUE(document_.sprite_has_unsaved_changes(5));

    const auto in_file = bank_in_file(path_);
    // Built from the sample and the two edits inside the area. The last pixel was given 0x1D and
    // comes back as 0x0D, and the writes at x = 48 and y = 32 must not appear.
    PixelGrid want = sample_sprite_picture(107);
    want.at(0, 0) = 14;
    want.at(47, 31) = 0x0D;
    EXPECT_EQ((*in_file)[107].pixels(), want) << "saved, and nothing outside the sprite area";
    EXPECT_EQ((*in_file)[5].pixels(), sample_sprite_picture(5));
}

TEST_F(SpriteDocumentTest, SaveAllWritesTheEditedSpritesAndNoOtherByte) {
    for (const int count : {1, 3, kSpriteCount}) {
        SCOPED_TRACE(count);
        // Every count-th sprite: neighbours, runs across the gaps, and single sprites.
        const int step = kSampleSpriteCount / count;
        // Starts from the file as it is now, not from original_, because the saves of earlier
        // rounds are still in it.
        std::vector<std::uint8_t> want = test::read_whole_file(path_);
        // A count of 1 makes the step as long as the list, so only sprite 0 is edited. Larger
        // counts give smaller steps and more sprites.
        for (int i = 0; i < kSampleSpriteCount; i += step) {
            SpriteRecord& r = sprite(i);
            // The colour stays within 1 to 15, which fits in four bits: a count of 1 gives 2, and
            // a count of 3 gives 4.
            r.edit_pixels().bytes.fill(static_cast<std::uint8_t>(count % 15 + 1));
            encode_sprite_bytes(r.pixels(), r.width_tiles, r.height_tiles,
                                std::span(want).subspan(static_cast<std::size_t>(r.rom_offset),
                                                        sprite_byte_count(r.width_tiles, r.height_tiles)));
        }
        ASSERT_TRUE(document_.save_all(prompt_));
        const auto now = test::read_whole_file(path_);
        ASSERT_EQ(now, want);
        EXPECT_FALSE(document_.has_unsaved_changes());
    }
    const auto now = test::read_whole_file(path_);
    // The comparison with `want` takes the offsets from the records themselves. This one takes
    // them from the sample's table, so a record with a wrong offset would be caught here.
    const std::vector<bool> sprite_byte = sprite_byte_map(now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!sprite_byte[i]) {
            ASSERT_EQ(now[i], original_[i]) << "offset " << i;
        }
    }
}

TEST_F(SpriteDocumentTest, SavesWriteExactlyTheSpriteBytesWithOrWithoutTheHeader) {
    for (const RomLayout layout : {RomLayout::headered(), RomLayout::headerless()}) {
        SCOPED_TRACE(layout.has_header() ? "headered" : "headerless");
        const std::string path = dir_.file(layout.has_header() ? "game.smc" : "game.sfc");
        ASSERT_TRUE(write_sample_image(path, false, layout));
        const auto original = test::read_whole_file(path);
        SpriteDocument document;
        ASSERT_TRUE(document.open(path, prompt_));
        std::vector<std::uint8_t> want = original;
        for (const int i : {0, 107, 1145}) {
            SpriteRecord& r = document.bank()[static_cast<std::size_t>(i)];
            // The offset counts from the start of the file, so it must match the table made for
            // the same layout, header or not.
            ASSERT_EQ(static_cast<std::uint32_t>(r.rom_offset), test::sample_table(layout).sprites[static_cast<std::size_t>(i)].offset);
            // Sprites 0, 107 and 1145 get the colours 1, 3 and 6, so a sprite written in another's
            // place would be noticed.
            r.edit_pixels().bytes.fill(static_cast<std::uint8_t>(i % 15 + 1));
            encode_sprite_bytes(r.pixels(), r.width_tiles, r.height_tiles,
                                std::span(want).subspan(static_cast<std::size_t>(r.rom_offset),
                                                        sprite_byte_count(r.width_tiles, r.height_tiles)));
        }
        // The original with only sprite 107's new bytes copied in: what the file must hold while
        // the other two edits are still unsaved.
        std::vector<std::uint8_t> after_one = original;
        const SpriteRecord& r107 = document.bank()[107];
        const auto at = static_cast<std::size_t>(r107.rom_offset);
        std::copy_n(want.begin() + static_cast<std::ptrdiff_t>(at), sprite_byte_count(r107.width_tiles, r107.height_tiles),
                    after_one.begin() + static_cast<std::ptrdiff_t>(at));

        // The single save must come first, since save_all would leave it nothing to write.
        ASSERT_TRUE(document.save_sprite(107, prompt_));
        EXPECT_EQ(test::read_whole_file(path), after_one);
        ASSERT_TRUE(document.save_all(prompt_));
        EXPECT_EQ(test::read_whole_file(path), want);
        // Two saves have run by now, so the second must not have replaced the copy with the file
        // the first one left.
        EXPECT_EQ(test::read_whole_file(backup_path(path)), original);
        EXPECT_TRUE(prompt_.messages().empty());
    }
}

TEST_F(SpriteDocumentTest, TheFirstSaveOfAFileInARunBacksItUpAsItWas) {
    // The first save must replace this old copy, not take it for its own.
    test::write_whole_file(backup_path(path_), {1, 2, 3});  // from an earlier run
    edit(3, 0, 0, 9);
    ASSERT_TRUE(document_.save_sprite(3, prompt_));
    const auto after_first = test::read_whole_file(path_);
    // Were the file unchanged, the backup comparison below could not tell a copy made before the
    // write from one made after it.
    ASSERT_NE(after_first, original_);
    EXPECT_EQ(test::read_whole_file(backup_path(path_)), original_);

    edit(4, 0, 0, 9);
    ASSERT_TRUE(document_.save_all(prompt_));
    ASSERT_NE(test::read_whole_file(path_), after_first);
    EXPECT_EQ(test::read_whole_file(backup_path(path_)), original_) << "a later save does not copy again";

    // Closing and opening again must not start the backup afresh, or the copy would take in the
    // edits to sprites 3 and 4.
    ASSERT_TRUE(document_.close(prompt_));
    ASSERT_TRUE(document_.open(path_, prompt_));
    edit(5, 0, 0, 9);
    ASSERT_TRUE(document_.save_all(prompt_));
    EXPECT_EQ(test::read_whole_file(backup_path(path_)), original_) << "opened again, the copy of the file as it was stays";
    EXPECT_EQ(std::filesystem::status(backup_path(path_)).permissions(), std::filesystem::status(path_).permissions());
    EXPECT_TRUE(prompt_.messages().empty());
}

TEST_F(SpriteDocumentTest, WhenTheBackupCannotBeMadeNothingIsWritten) {
    std::filesystem::create_directory(backup_path(path_));  // in the copy's way, even for root
    edit_inside_and_out(40);
    // Both ways of saving must stop at the backup, and the first failure must not make the second
    // attempt believe that a copy exists.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "Save All" : "Save Sprite");
        prompt_.log.clear();
        EXPECT_FALSE(all ? document_.save_all(prompt_) : document_.save_sprite(40, prompt_));
        EXPECT_EQ(prompt_.messages(), std::vector<std::string>{save_failure_text(
                                        backup_failure_reason("sample.smc.bak", "Is a directory"))});
        EXPECT_TRUE(document_.sprite_has_unsaved_changes(40));
    }
    EXPECT_EQ(test::read_whole_file(path_), original_);
    // The two entries are the image and the directory standing in the copy's place, so a leftover
    // temporary file would be a third.
    const auto entries = std::distance(std::filesystem::directory_iterator(dir_.file("")), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 2) << "no half-made copy is left behind";

    // With the obstacle gone, the same edits can be saved without being made again, and the copy
    // still holds the file as it was before them.
    std::filesystem::remove(backup_path(path_));
    ASSERT_TRUE(document_.save_all(prompt_));
    EXPECT_EQ(test::read_whole_file(backup_path(path_)), original_);
    EXPECT_FALSE(document_.has_unsaved_changes());
}

TEST_F(SpriteDocumentTest, AFailedWriteIsReportedAndTheEditsStayUnsaved) {
    edit_inside_and_out(40);
    const PixelGrid edited = sprite(40).pixels();
    // The fault covers path_ alone and begins after the open, so the message reports the image's
    // own write and not the backup's.
    break_the_disk();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "Save All" : "Save Sprite");
        prompt_.log.clear();
        EXPECT_FALSE(all ? document_.save_all(prompt_) : document_.save_sprite(40, prompt_));
        EXPECT_EQ(prompt_.messages(), std::vector<std::string>{"The ROM file could not be written: No space left on "
                                                             "device. Your edits are still in the editor."});
        // Compares the whole grid, so the pixels outside the sprite's area must survive the failed
        // save too.
        EXPECT_EQ(sprite(40).pixels(), edited);
        EXPECT_TRUE(document_.sprite_has_unsaved_changes(40));
        EXPECT_TRUE(document_.is_open());
    }
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

// Without the title the size tells the layout: a save that lengthens an image cut short keeps
// the size telling the layout it was opened with.
TEST(SpriteDocumentUntitled, AnImageCutShortKeepsItsLayoutWhenASaveLengthensIt) {
    for (const RomLayout layout : {RomLayout::headered(), RomLayout::headerless()}) {
        SCOPED_TRACE(layout.has_header() ? "with the header" : "without it");
        test::TempDir dir;
        const std::string path = dir.file("cut.smc");
        std::vector<std::uint8_t> image = make_sample_image(layout);
        // Spoils the title, so that only the file's size is left to tell the layout.
        image[layout.file_offset(kTitleOffset)] = 'X';
        image.resize(layout.file_offset(0x120200));  // inside the sprite data, a size that tells the layout
        // The test rests on this: if the shortened size did not tell the layout, the check after
        // the save would prove nothing.
        ASSERT_EQ(layout_by_size(image.size()), layout);
        test::write_whole_file(path, image);
        test::FakeHost prompt;
        prompt.answer_yes = true;
        SpriteDocument document;
        ASSERT_TRUE(document.open(path, prompt));
        // The last sprite's data lies beyond the cut, so saving it has to make the file longer.
        document.bank()[kSpriteCount - 1].edit_pixels().at(2, 2) = 6;  // wholly past the end
        ASSERT_TRUE(document.save_sprite(kSpriteCount - 1, prompt));
        const std::vector<std::uint8_t> saved = test::read_whole_file(path);
        EXPECT_EQ(layout_by_size(saved.size()), layout);
        // The range starts where the sprite data ends, so it holds only what was added to reach
        // the new size, not the sprite just saved.
        EXPECT_TRUE(std::all_of(saved.begin() + static_cast<std::ptrdiff_t>(layout.file_offset(kSpriteDataEnd)), saved.end(),
                                [](std::uint8_t b) { return b == 0xFF; }))
            << "what lengthens it reads as missing bytes do";
        ASSERT_TRUE(document.close(prompt));
        // A second document must work out the layout from the lengthened file and read the edit
        // back. The closed document's bank can still be read for the comparison.
        SpriteDocument again;
        ASSERT_TRUE(again.open(path, prompt));
        EXPECT_EQ(again.layout(), layout);
        EXPECT_EQ(again.bank()[kSpriteCount - 1].pixels(), document.bank()[kSpriteCount - 1].pixels());
    }
}

TEST_F(SpriteDocumentTest, UnsavedSpritesAreAskedAboutBeforeTheyAreDropped) {
    struct Case {
        SaveAnswer answer;
        bool goes_on;
        bool saved;
    };
    const Case cases[] = {
        {SaveAnswer::save, true, true},
        {SaveAnswer::discard, true, false},
        {SaveAnswer::cancel, false, false},
    };
    for (const Case& c : cases) {
        for (const bool closing : {false, true}) {
            // The last digit of the trace is 1 for a close and 0 for an open, and the digits
            // before it are the answer.
            SCOPED_TRACE(static_cast<int>(c.answer) * 10 + closing);
            // After a cancelled round the edit is still unsaved. Discarding lets this open drop
            // it, so that each round starts from the sample.
            prompt_.save_answer = SaveAnswer::discard;
            ASSERT_TRUE(document_.open(path_, prompt_));
            edit(3, 2, 2, 11);
            // Set only after the open that prepares the round, and the log is cleared too, so that
            // just the call under test is answered and counted.
            prompt_.save_answer = c.answer;
            prompt_.log.clear();
            const bool went_on = closing ? document_.close(prompt_) : document_.open(path_, prompt_);
            EXPECT_EQ(prompt_.save_questions(), 1);
            EXPECT_EQ(went_on, c.goes_on);
            EXPECT_EQ(document_.is_open(), !(closing && c.goes_on));
            const bool in_file = test::read_whole_file(path_) != original_;
            EXPECT_EQ(in_file, c.saved);
            const bool reloaded = c.goes_on && !closing;
            // Only a reload after discarding brings the sample's pixel back. After a save the file
            // itself holds 11, a cancel keeps the edit, and a close leaves the bank's pictures as
            // they were.
            EXPECT_EQ(sprite(3).pixels().at(2, 2), reloaded && !c.saved ? sample_sprite_picture(3).at(2, 2) : 11);
            // Undoes a save behind the document's back; the next round's open reads the restored
            // file.
            test::write_whole_file(path_, original_);
        }
    }
}

TEST_F(SpriteDocumentTest, WithNoRomOpenNothingIsWrittenOrAsked) {
    edit_inside_and_out(0);
    prompt_.save_answer = SaveAnswer::discard;
    ASSERT_TRUE(document_.close(prompt_));
    // The edited pixels may still be in the bank, but without an open file they no longer count as
    // unsaved.
    EXPECT_FALSE(document_.has_unsaved_changes());
    EXPECT_TRUE(document_.save_sprite(0, prompt_));
    EXPECT_TRUE(document_.save_all(prompt_));
    EXPECT_TRUE(document_.may_drop_unsaved(prompt_));
    EXPECT_EQ(prompt_.save_questions(), 1) << "only the close asked";
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

TEST_F(SpriteDocumentTest, AFailedOpenKeepsTheOpenImageAndItsSavedState) {
    edit(9, 1, 1, 4);
    // This answer would let the edits go, so keeping them must come from the open having failed.
    prompt_.save_answer = SaveAnswer::discard;
    EXPECT_FALSE(document_.open(dir_.file("missing.smc"), prompt_));
    EXPECT_EQ(prompt_.messages(), std::vector<std::string>{kOpenErrorText});
    EXPECT_TRUE(document_.is_open());
    EXPECT_TRUE(document_.sprite_has_unsaved_changes(9));
    ASSERT_TRUE(document_.save_all(prompt_));
    // Saving still reaches the first image, so the failed open replaced neither the file nor the
    // state it is compared with.
    EXPECT_EQ((*bank_in_file(path_))[9].pixels().at(1, 1), 4);
}

}  // namespace
}  // namespace vornik
