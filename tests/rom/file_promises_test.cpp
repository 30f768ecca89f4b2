// What the file layer promises about the disk, each checked where breaking it shows: the order
// of the syncs that make a whole-file write and a journalled save survive a power cut, modes
// given before any byte, changes told apart to the nanosecond, and leftovers removed by name.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "rom/backup.h"
#include "rom/file_identity.h"
#include "rom/journal_hash.h"
#include "rom/replace_file.h"
#include "rom/rom_file.h"
#include "rom/save_journal.h"
#include "rom/tile_codec.h"
#include "tests/support/file_faults.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace vornik {
namespace {

using test::FileCall;

std::string canonical(const std::string& path) { return std::filesystem::weakly_canonical(path).string(); }

// Where the first call of `name` on a file whose name satisfies `on` stands, or -1.
std::ptrdiff_t first(const std::vector<FileCall>& calls, const std::string& name,
                     const std::function<bool(const std::string&)>& on, std::ptrdiff_t from = 0) {
    for (auto i = static_cast<std::size_t>(from); i < calls.size(); ++i) {
        if (calls[i].name == name && on(calls[i].path)) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

auto is(const std::string& path) {
    return [path = canonical(path)](const std::string& p) { return p == path; };
}

#ifndef _WIN32
bool is_temporary(const std::string& path) { return path.ends_with(".tmp"); }
#endif

// A journal written on one processor is read on another: the hash may not depend on the code
// that made it, nor on how its bytes are cut into pieces.
TEST(JournalHash, IsTheSameForEveryCodeAndEveryCut) {
    std::vector<std::uint8_t> bytes(300'000);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    const std::span<const std::uint8_t> whole[] = {bytes};
    const std::span<const std::uint8_t> cut[] = {std::span(bytes).first(17), std::span(bytes).subspan(17, 100'000),
                                                 std::span(bytes).subspan(100'017)};
    const std::uint64_t expected = journal_hash(whole);
    EXPECT_EQ(journal_hash(cut), expected);
    const detail::HashPiece plain[] = {{bytes.data(), bytes.size()}};
    EXPECT_EQ(detail::journal_hash_portable(plain, 1), expected);
#if defined(__x86_64__) && defined(__GNUC__)
    if (processor_has_avx2()) {
        EXPECT_EQ(detail::journal_hash_avx2(plain, 1), expected);
    }
#endif
}

#ifndef _WIN32
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
    ~UmaskScope() { ::umask(previous_); }

private:
    mode_t previous_;
};
#endif

#if !defined(_WIN32)
TEST(ReplaceFile, SyncsTheNewFileBeforeTheRenameAndTheFolderAfterIt) {
    test::TempDir dir;
    const std::string path = dir.file("out.png");
    test::FaultyFileCalls calls;
    const std::uint8_t byte = 1;
    ASSERT_TRUE(replace_file(path, [&](int fd) { return write_all(fd, &byte, 1); }, {}));
    const std::vector<FileCall>& made = calls.calls();
    const auto written = first(made, "write", is_temporary);
    const auto synced = first(made, "fsync", is_temporary);
    const auto renamed = first(made, "rename", is_temporary);
    const auto folder_synced = first(made, "fsync", is(dir.path().string()), renamed);
    ASSERT_GE(written, 0);
    EXPECT_GT(synced, written);
    EXPECT_GT(renamed, synced) << "the new file is on the disk before its name is";
    EXPECT_GT(folder_synced, renamed) << "the rename itself reaches the disk";
}
#endif

#if !defined(_WIN32)
TEST(ReplaceFile, GivesTheModeBeforeTheFirstByte) {
    test::TempDir dir;
    mode_t mode_while_filling = 0;
    ASSERT_TRUE(replace_file(dir.file("secret"),
                             [&](int fd) {
                                 struct stat st {};
                                 ::fstat(fd, &st);
                                 mode_while_filling = st.st_mode & 07777;
                                 return IoResult{};
                             },
                             {0600, true}));
    EXPECT_EQ(mode_while_filling, 0600u);
}
#endif

#if !defined(_WIN32)
TEST(ReplaceFile, RemovesOnlyItsOwnLeftoversOfThatName) {
    test::TempDir dir;
    const std::vector<std::string> ours = {".game.smc.0123abcd.tmp", ".game.smc.ffffffff.tmp"};
    const std::vector<std::string> others = {".game.smc.0123abc.tmp", ".game.smc.0123ABCD.tmp", ".game.smc.0123abcg.tmp",
                                             ".other.smc.0123abcd.tmp", "game.smc.0123abcd.tmp", ".game.smc.0123abcd.tmp~",
                                             ".game.smc.bak.0123abcd.tmp", "game.smc"};
    for (const std::string& name : ours) test::write_whole_file(dir.file(name), {1});
    for (const std::string& name : others) test::write_whole_file(dir.file(name), {1});
    std::filesystem::create_directory(dir.file(".game.smc.aaaaaaaa.tmp"));
    std::filesystem::create_symlink(dir.file("game.smc"), dir.file(".game.smc.bbbbbbbb.tmp"));

    remove_leftover_temporaries(dir.file("game.smc"));
    for (const std::string& name : ours) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(".game.smc.aaaaaaaa.tmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(".game.smc.bbbbbbbb.tmp")));
}
#endif

// Paths are UTF-8 on both systems: the image, its temporary file, its backup and its journal
// get exactly the names asked for.
TEST(FileLayer, TakesUtf8Names) {
    test::TempDir dir;
    const std::string name = "\xC3\xBC-\xE6\x97\xA5.smc";  // "ü-日.smc"
    const std::string path = utf8_string(dir.path() / utf8_path(name));
    const std::uint8_t byte = 7;
    ASSERT_TRUE(replace_file(path, [&](int fd) { return write_all(fd, &byte, 1); }, {}));
    RomFile file;
    ASSERT_TRUE(file.open(path, RomFile::Access::read_write));
    ASSERT_TRUE(write_backup(file, path));
    SaveJournal journal;
    const std::uint8_t changed = 9;
    const SpanWrite span{0, std::span(&changed, 1), {}};
    ASSERT_TRUE(journal.write(file, path, std::span(&span, 1)));
    journal.close();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(utf8_string(entry.path().filename()));
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<std::string>{name, name + ".bak"}));
    EXPECT_EQ(test::read_whole_file(utf8_string(dir.path() / utf8_path(name + ".bak"))), std::vector<std::uint8_t>{7});
}

#if !defined(_WIN32)
TEST(Backup, KeepsTheImagesPermissions) {
    const UmaskScope umask(022);
    test::TempDir dir;
    const std::string path = dir.file("game.smc");
    test::write_whole_file(path, {1, 2, 3});
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    RomFile file;
    ASSERT_TRUE(file.open(path, RomFile::Access::read_write));
    ASSERT_TRUE(write_backup(file, path));
    struct stat st {};
    ASSERT_EQ(::stat(backup_path(path).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
#endif

TEST(FileIdentity, AChangeWithinTheSameSecondIsAChange) {
    test::TempDir dir;
    const std::string path = dir.file("game.smc");
    test::write_whole_file(path, {1, 2, 3});
    // Windows counts the time in steps of 100 ns.
    test::set_modified_time(path, 1'700'000'000, 100);
    RomFile file;
    ASSERT_TRUE(file.open(path, RomFile::Access::read_only));
    test::set_modified_time(path, 1'700'000'000, 200);
    int error = 0;
    EXPECT_EQ(path_change(path, file.identity(), error), PathChange::modified);
}

// An emptied journal: its magic zeroed.
bool holds_no_save(const std::string& path) {
    const std::vector<std::uint8_t> contents = test::read_whole_file(path);
    return contents.size() >= 8 && std::all_of(contents.begin(), contents.begin() + 8, [](std::uint8_t b) { return b == 0; });
}

class Journal : public ::testing::Test {
protected:
    void SetUp() override {
        std::iota(original_.begin(), original_.end(), std::uint8_t{0});
        test::write_whole_file(path_, original_);
        ASSERT_TRUE(file_.open(path_, RomFile::Access::read_write));
    }

    // The spans of one save: two apart and one that lengthens the image.
    std::vector<SpanWrite> spans() const {
        return {{100, std::span(new_bytes_).first(50), {}},
                {5000, std::span(new_bytes_).subspan(50, 100), std::span(original_).subspan(5000, 100)},
                {static_cast<std::uint32_t>(original_.size() - 20), std::span(new_bytes_).subspan(150, 40), {}}};
    }

    std::vector<std::uint8_t> after() const {
        std::vector<std::uint8_t> image = original_;
        for (const SpanWrite& span : spans()) {
            image.resize(std::max<std::size_t>(image.size(), span.offset + span.bytes.size()));
            std::ranges::copy(span.bytes, image.begin() + span.offset);
        }
        return image;
    }

    test::TempDir dir_;
    std::string path_ = dir_.file("game.smc");
    std::vector<std::uint8_t> original_ = std::vector<std::uint8_t>(20'000);
    std::vector<std::uint8_t> new_bytes_ = std::vector<std::uint8_t>(190, 0xA5);
    RomFile file_;
};

TEST_F(Journal, ReachesTheDiskBeforeTheImageIsWrittenAndIsEmptiedOnlyAfterItsSync) {
    test::FaultyFileCalls calls;
    SaveJournal journal;
    ASSERT_TRUE(journal.write(file_, path_, spans()));
    EXPECT_EQ(test::read_whole_file(path_), after());
    const std::vector<FileCall>& made = calls.calls();
    const auto logged = first(made, "pwrite", is(journal_path(path_)));
    const auto log_synced = first(made, "fdatasync", is(journal_path(path_)));
    const auto image_written = first(made, "pwrite", is(path_));
    const auto image_synced = first(made, "fsync", is(path_));
    const auto emptied = first(made, "pwrite", is(journal_path(path_)), image_synced);
    ASSERT_GE(logged, 0);
    EXPECT_GT(log_synced, logged);
    EXPECT_GT(image_written, log_synced) << "the journal is on the disk before the image changes";
#ifndef _WIN32
    // Windows syncs no folder; the journal's creation reaches the disk with its sync.
    const auto name_synced = first(made, "fsync", is(dir_.path().string()));
    EXPECT_GE(name_synced, 0);
    EXPECT_GT(image_written, name_synced) << "and so is its name";
#endif
    EXPECT_GT(image_synced, image_written);
    EXPECT_GT(emptied, image_synced) << "the journal stays until the image is on the disk";
    EXPECT_TRUE(holds_no_save(journal_path(path_)));
    journal.close();
    EXPECT_FALSE(std::filesystem::exists(journal_path(path_)));
}

TEST_F(Journal, AFailedWriteLeavesTheImageAsItWas) {
    for (const std::size_t written_first : {std::size_t{0}, std::size_t{30}}) {
        SCOPED_TRACE(written_first);
        test::FaultyFileCalls calls;
        calls.fail_writes_to(path_, ENOSPC, 1, written_first);  // the save's write, not putting back
        SaveJournal journal;
        EXPECT_EQ(journal.write(file_, path_, spans()).reason, "No space left on device");
        EXPECT_EQ(test::read_whole_file(path_), original_);
        EXPECT_TRUE(holds_no_save(journal_path(path_))) << "nothing for the next opening to finish";
    }
}

// The next save's record, cut short where it lies over the emptied record of the last one,
// passes for neither: the image, not yet written, stays as it was.
TEST_F(Journal, ARecordCutShortOverAnEmptiedOneIsDropped) {
    for (const std::size_t written_first : {std::size_t{3}, std::size_t{8}, std::size_t{12}, std::size_t{40}}) {
        SCOPED_TRACE(written_first);
        test::write_whole_file(path_, original_);
        SaveJournal journal;
        ASSERT_TRUE(journal.write(file_, path_, spans()));
        const std::vector<std::uint8_t> saved = test::read_whole_file(path_);
        {
            test::FaultyFileCalls calls;
            calls.fail_writes_to(journal_path(path_), EIO, 1, written_first);
            ASSERT_FALSE(journal.write(file_, path_, spans()));
        }
        // As a kill at that point leaves them.
        const std::vector<std::uint8_t> left = test::read_whole_file(journal_path(path_));
        journal.close();
        test::write_whole_file(journal_path(path_), left);
        Recovery recovery = Recovery::none;
        ASSERT_TRUE(recover_interrupted_save(file_, path_, recovery));
        EXPECT_NE(recovery, Recovery::finished);
        EXPECT_EQ(test::read_whole_file(path_), saved);
    }
}

// A save that fails half way and cannot put the old bytes back either leaves its record: the
// next save finishes it first, and closing keeps it for the next opening.
TEST_F(Journal, AFailedSaveThatCannotBeUndoneIsFinishedBeforeTheNextOrAtTheNextOpening) {
    for (const bool next_save : {true, false}) {
        SCOPED_TRACE(next_save ? "the next save" : "closing, then opening");
        test::write_whole_file(path_, original_);
        SaveJournal journal;
        {
            test::FaultyFileCalls calls;
            calls.fail_writes_to(path_, ENOSPC, -1, 10);
            ASSERT_FALSE(journal.write(file_, path_, spans()));
        }
        std::vector<std::uint8_t> want = after();
        if (next_save) {
            const std::vector<std::uint8_t> more(8, 0x3C);
            ASSERT_TRUE(journal.write(file_, path_, std::vector<SpanWrite>{{7000, more, {}}}));
            std::copy(more.begin(), more.end(), want.begin() + 7000);
        } else {
            journal.close();
            Recovery recovery = Recovery::none;
            ASSERT_TRUE(recover_interrupted_save(file_, path_, recovery));
            EXPECT_EQ(recovery, Recovery::finished);
        }
        EXPECT_EQ(test::read_whole_file(path_), want);
    }
}

// A journal left by a save that was stopped, as the next opening finds it.
class LeftJournal : public Journal {
protected:
    void SetUp() override {
        Journal::SetUp();
        {
            // Part of the save goes through, and then nothing, not even putting the old bytes
            // back; the journal's own closing would remove it.
            test::FaultyFileCalls calls;
            calls.fail_writes_to(path_, ENOSPC, -1, 10);
            SaveJournal journal;
            ASSERT_FALSE(journal.write(file_, path_, spans()));
            left_ = test::read_whole_file(journal_path(path_));
            ASSERT_FALSE(left_.empty());
        }
        // As the editor leaves them when it is stopped.
        test::write_whole_file(path_, original_);
        test::write_whole_file(journal_path(path_), left_);
    }

    Recovery recover() {
        Recovery recovery = Recovery::none;
        EXPECT_TRUE(recover_interrupted_save(file_, path_, recovery));
        EXPECT_FALSE(std::filesystem::exists(journal_path(path_)));
        return recovery;
    }

    std::vector<std::uint8_t> left_;
};

TEST_F(LeftJournal, IsFinishedWhenNothingOfItReachedTheImage) {
    EXPECT_EQ(recover(), Recovery::finished);
    EXPECT_EQ(test::read_whole_file(path_), after());
}

TEST_F(LeftJournal, IsFinishedFromAnyMixOfOldAndNewBytes) {
    std::vector<std::uint8_t> part_done = after();
    part_done.resize(original_.size() + 5);
    std::copy(original_.begin() + 5000, original_.begin() + 5060, part_done.begin() + 5000);
    test::write_whole_file(path_, part_done);
    EXPECT_EQ(recover(), Recovery::finished);
    EXPECT_EQ(test::read_whole_file(path_), after());
}

// Stopped while it zeroed the record's mark after a whole save: the record is still whole.
TEST_F(LeftJournal, AnEmptyingStoppedPartWayStillFinishesTheSave) {
    test::write_whole_file(path_, after());
    std::fill_n(left_.begin(), 3, std::uint8_t{0});
    test::write_whole_file(journal_path(path_), left_);
    EXPECT_EQ(recover(), Recovery::finished);
    EXPECT_EQ(test::read_whole_file(path_), after());
}

TEST_F(LeftJournal, CutShortItIsDroppedAndTheImageLeftAsItWas) {
    left_.pop_back();
    test::write_whole_file(journal_path(path_), left_);
    EXPECT_EQ(recover(), Recovery::undone);
    EXPECT_EQ(test::read_whole_file(path_), original_);
}

TEST_F(LeftJournal, AnImageSomeoneElseChangedSinceIsLeftAlone) {
    std::vector<std::uint8_t> changed = original_;
    changed[120] = 0x11;  // inside a span, neither old nor new
    test::write_whole_file(path_, changed);
    EXPECT_EQ(recover(), Recovery::left_alone);
    EXPECT_EQ(test::read_whole_file(path_), changed);
}

}  // namespace
}  // namespace vornik
