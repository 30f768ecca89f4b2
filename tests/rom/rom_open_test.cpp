#include "rom/rom_open.h"

#ifdef __linux__
#include <sys/mman.h>
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <cstring>

#include "rom/rom_texts.h"
#include "rom/sprite_table.h"
#include "tests/support/fake_host.h"
#include "tests/support/files.h"
#include "tests/support/sample_file.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

// Every sprite of the sample's own table, where the table puts it.
void expect_sample_loaded(const SpriteBank& bank, RomLayout layout = RomLayout::headered()) {
    const TableReading reading = read_sprite_table(make_sample_image(layout), layout);
    ASSERT_TRUE(reading.table);
    ASSERT_EQ(bank.size(), std::size_t{kSampleSpriteCount});
    for (int i = 0; i < kSampleSpriteCount; ++i) {
        const SpriteRecord& record = bank[static_cast<std::size_t>(i)];
        ASSERT_EQ(static_cast<std::uint32_t>(record.rom_offset), reading.table->sprites[static_cast<std::size_t>(i)].offset);
        ASSERT_EQ(record.pixels(), sample_sprite_picture(i)) << "sprite " << i;
        ASSERT_EQ(record.palette, test::sample_palette(record.palette_number)) << "sprite " << i;
    }
}

// A user who answers every yes/no question with `yes`.
test::FakeHost user(bool yes) {
    test::FakeHost host;
    host.answer_yes = yes;
    return host;
}

class OpenRom : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(write_sample_image(sample_)); }

    // A copy of the sample with other bytes at `offset`.
    std::string variant(const std::string& name, std::uint32_t offset, const std::string& bytes) {
        auto image = make_sample_image();
        std::memcpy(&image[offset], bytes.data(), bytes.size());
        test::write_whole_file(dir_.file(name), image);
        return dir_.file(name);
    }

    // Opens the sample, then checks that nothing about it changed after `action`.
    template <class Action>
    void expect_refused_while_open(Action action, const std::string& expected_message) {
        test::FakeHost prompt = user(true);
        // The bank reads its sprites from the bytes of the load that stands, as a document's
        // from its saved bytes; a next opening reads into others.
        ASSERT_TRUE(open_rom(rom_file_, *bank_, loaded_, sample_, prompt));
        (*bank_)[3].edit_pixels().at(0, 0) = 9;  // an unsaved edit
        const int fd = rom_file_.native_handle();
        const int descriptors = test::open_descriptor_count();
        test::FakeHost refused = user(true);
        EXPECT_FALSE(action(refused));
        EXPECT_EQ(refused.messages(), std::vector<std::string>{expected_message});
        EXPECT_EQ(rom_file_.native_handle(), fd) << "the open ROM stays open";
        EXPECT_EQ(test::open_descriptor_count(), descriptors);
        EXPECT_EQ((*bank_)[3].pixels().at(0, 0), 9) << "the bank keeps its edits";
    }

    test::TempDir dir_;
    std::string sample_ = dir_.file("sample.smc");
    RomFile rom_file_;
    std::unique_ptr<SpriteBank> bank_ = test::new_bank();
    SpriteData loaded_;
    SpriteData data_;
};

TEST_F(OpenRom, LoadsEverySpriteAndPaletteWithoutAsking) {
    test::FakeHost prompt;
    ASSERT_TRUE(open_rom(rom_file_, *bank_, data_, sample_, prompt));
    EXPECT_TRUE(rom_file_.is_open());
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(prompt.questions().empty());
    expect_sample_loaded(*bank_);
}

TEST_F(OpenRom, LoadsTheSameSpritesWithOrWithoutTheHeader) {
    struct Case {
        const char* what;
        RomLayout layout;
        std::size_t padding;
    };
    const Case cases[] = {
        {"headered", RomLayout::headered(), 0},
        {"headerless", RomLayout::headerless(), 0},
        // Its size alone would say it has a header; the title's place says it has none.
        {"headerless, with a headered image's size", RomLayout::headerless(), kCopierHeaderBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = make_sample_image(c.layout);
        image.resize(image.size() + c.padding, 0);
        test::write_whole_file(dir_.file("game.sfc"), image);
        test::FakeHost prompt;
        RomFile file;
        auto bank = test::new_bank();
        ASSERT_TRUE(open_rom(file, *bank, data_, dir_.file("game.sfc"), prompt));
        EXPECT_EQ(data_.layout, c.layout);
        EXPECT_TRUE(prompt.messages().empty());
        EXPECT_TRUE(prompt.questions().empty());
        // 512 bytes over the original's size count as data in a headerless image, where the
        // table that is followed needs no word about them.
        EXPECT_TRUE(prompt.notices().empty());
        expect_sample_loaded(*bank, c.layout);
    }
}

TEST_F(OpenRom, TellsOnceAboutAnImageOfAnotherSizeAndKeepsItOpen) {
    struct Case {
        const char* what;
        std::size_t size;
        std::vector<std::string> notices;
        int sprite_999;  // the sample's sprite at number 999: by its table, or by the catalogue
    };
    const std::size_t cut = kCatalogue.rom_offset[1000];
    const Case cases[] = {
        {"the original size", kSampleImageSize, {}, 999},
        // The table names sprites past the end: the catalogue numbers them, a number lower here.
        {"cut short in the sprites", cut, {short_image_text("odd.smc", kSpriteDataEnd - cut)}, 998},
        // The table is followed, and its sprites all lie inside.
        {"expanded to 4 MiB", 4 * 1024 * 1024 + kCopierHeaderBytes, {}, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = make_sample_image();
        image.resize(c.size, 0);
        test::write_whole_file(dir_.file("odd.smc"), image);
        test::FakeHost prompt;
        ASSERT_TRUE(open_rom(rom_file_, *bank_, data_, dir_.file("odd.smc"), prompt));
        EXPECT_EQ(prompt.notices(), c.notices);
        EXPECT_TRUE(prompt.messages().empty());
        EXPECT_TRUE(rom_file_.is_open());
        EXPECT_EQ((*bank_)[999].pixels(), sample_sprite_picture(c.sprite_999));
        EXPECT_EQ((*bank_)[1000].pixels().at(0, 0), c.size == cut ? 15 : sample_sprite_picture(1000).at(0, 0));
    }
}

TEST_F(OpenRom, TheTitleMustMatchByteForByte) {
    struct Case {
        const char* title;
        bool asks;
    };
    const Case cases[] = {
        {"EARTH BOUND and more", false}, {"earth bound", true}, {"Earth Bound", true},
        {"EARTHBOUND ", true},           {"EARTH BOUNE", true}, {"\xFF" "ARTH BOUND", true},
    };
    for (const Case& c : cases) {
        for (bool answer : {false, true}) {
            SCOPED_TRACE(std::string(c.title) + (answer ? ", Yes" : ", No"));
            const std::string path = variant("title.smc", kTitleOffset, c.title);
            test::FakeHost prompt = user(answer);
            RomFile file;
            auto bank = test::new_bank();
            const bool opened = open_rom(file, *bank, data_, path, prompt);
            EXPECT_EQ(prompt.questions(), c.asks ? std::vector<std::string>{kNotEarthBoundText} : std::vector<std::string>{});
            EXPECT_EQ(opened, !c.asks || answer);
            EXPECT_EQ(file.is_open(), opened);
            EXPECT_EQ(bank->size(), opened ? std::size_t{kSampleSpriteCount} : 0u) << "a refused image leaves the bank as it was";
            EXPECT_TRUE(prompt.messages().empty());
        }
    }
}

TEST_F(OpenRom, AShortFileAsksAndThenLoadsWhite) {
    test::write_whole_file(dir_.file("short.smc"), std::vector<std::uint8_t>(0x101C5, 0));
    test::FakeHost prompt = user(true);
    ASSERT_TRUE(open_rom(rom_file_, *bank_, data_, dir_.file("short.smc"), prompt));
    EXPECT_EQ(prompt.questions().size(), 1u);
    // Neither place holds the title and the size has no header's 512 bytes over.
    EXPECT_EQ(data_.layout, RomLayout::headerless());
    EXPECT_EQ(prompt.notices(), test::Log{short_image_text("short.smc",
                                                           RomLayout::headerless().file_offset(kSpriteDataEnd) - 0x101C5)});
    const SpriteRecord& record = (*bank_)[1143];
    EXPECT_EQ(record.pixels().at(15, 15), 15);
    EXPECT_EQ(record.pixels().at(16, 0), 0) << "outside the sprite area";
    EXPECT_EQ(record.palette.blue[1], 248);
}

TEST_F(OpenRom, OpeningASecondImageReplacesTheFirst) {
    const std::string other = variant("other.smc", kCatalogue.rom_offset[0], std::string(32, '\0'));
    test::FakeHost prompt;
    ASSERT_TRUE(open_rom(rom_file_, *bank_, data_, sample_, prompt));
    (*bank_)[5].edit_pixels().at(1, 1) = 3;
    const int descriptors = test::open_descriptor_count();
    ASSERT_TRUE(open_rom(rom_file_, *bank_, data_, other, prompt));
    EXPECT_EQ(test::open_descriptor_count(), descriptors) << "exactly one ROM file open";
    EXPECT_EQ((*bank_)[5].pixels(), sample_sprite_picture(5)) << "unsaved edits are gone";
    EXPECT_EQ((*bank_)[0].pixels().at(0, 0), 0) << "sprite 0's first tile is now blank";
    EXPECT_EQ((*bank_)[0].pixels().at(0, 8), sample_sprite_picture(0).at(0, 8));
}

TEST_F(OpenRom, CloseLeavesTheBankAsItIs) {
    test::FakeHost prompt;
    ASSERT_TRUE(open_rom(rom_file_, *bank_, data_, sample_, prompt));
    rom_file_.close();
    EXPECT_FALSE(rom_file_.is_open());
    rom_file_.close();
    EXPECT_FALSE(rom_file_.is_open());
    EXPECT_EQ((*bank_)[18].pixels(), sample_sprite_picture(18));
}

TEST_F(OpenRom, AReadOnlyFileIsRefused) {
    const std::string locked = variant("locked.smc", 0, "");
    struct Unlock {
        std::string path;
        ~Unlock() { test::make_writable(path); }
    } unlock{locked};
    ASSERT_TRUE(test::make_unwritable(locked)) << "cannot make a file unwritable here";
    expect_refused_while_open([&](UserPrompt& p) { return open_rom(rom_file_, *bank_, data_, locked, p); }, kOpenErrorText);
}

TEST_F(OpenRom, WhatIsNotARegularFileIsRefusedAtOnce) {
#ifdef _WIN32
    for (const std::string& path : {dir_.file(""), std::string("NUL")}) {
#else
    const std::string fifo = dir_.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, dir_.file(""), std::string("/dev/zero")}) {
#endif
        SCOPED_TRACE(path);
        expect_refused_while_open([&](UserPrompt& p) { return open_rom(rom_file_, *bank_, data_, path, p); }, kOpenErrorText);
    }
}

#ifdef __linux__
// /proc/self/mem is a regular file whose reads fail with an I/O error wherever this process
// has nothing mapped: the title check fails to read when nothing is mapped at the title, and
// the load fails when only the title is.
class ReadErrors : public OpenRom {
protected:
    static bool mapped(std::uintptr_t address) {
        return ::msync(reinterpret_cast<void*>(address & ~std::uintptr_t{4095}), 4096, MS_ASYNC) == 0;
    }
    void SetUp() override {
        OpenRom::SetUp();
        for (std::uintptr_t a = 0x10000; a < kSpriteDataEnd; a += 4096) {
            ASSERT_FALSE(mapped(a)) << "something is mapped at " << a;
        }
    }
    void TearDown() override {
        if (title_page_ != MAP_FAILED) ::munmap(title_page_, 4096);
    }
    void* title_page_ = MAP_FAILED;
};

TEST_F(ReadErrors, DuringTheTitleCheck) {
    expect_refused_while_open([&](UserPrompt& p) { return open_rom(rom_file_, *bank_, data_, "/proc/self/mem", p); }, kOpenErrorText);
}

TEST_F(ReadErrors, DuringTheLoad) {
    title_page_ = ::mmap(reinterpret_cast<void*>(kTitleOffset & ~0xFFFu), 4096, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    ASSERT_NE(title_page_, MAP_FAILED) << "cannot map the title page";
    std::memcpy(reinterpret_cast<void*>(std::uintptr_t{kTitleOffset}), kRomTitle, kTitleLength);
    expect_refused_while_open([&](UserPrompt& p) { return open_rom(rom_file_, *bank_, data_, "/proc/self/mem", p); },
                              kOpenErrorText);
    EXPECT_EQ((*bank_)[0].pixels(), sample_sprite_picture(0));
}
#endif

}  // namespace
}  // namespace vornik
