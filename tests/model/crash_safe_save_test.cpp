// Saves stopped dead: a child process opens the sample, edits and saves, and is killed before
// one of the file calls of that save, or half way through one of its writes. The next opening
// must find the image wholly as it was before that save or wholly as after it, say so when it
// had to finish or drop the save, and leave the backup as the image was before the run.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "model/sprite_document.h"
#include "rom/backup.h"
#include "rom/rom_texts.h"
#include "rom/save_journal.h"
#include "tests/support/fake_host.h"
#include "tests/support/file_faults.h"
#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik {
namespace {

// An edit as the editing commands make it.
void paint(SpriteDocument& document, int sprite, std::uint8_t colour) {
    SpriteRecord& record = document.bank()[static_cast<std::size_t>(sprite)];
    PixelGrid& pixels = record.edit_pixels();
    for (int y = 0; y < record.height(); ++y) {
        for (int x = 0; x < record.width(); ++x) pixels.at(x, y) = colour;
    }
}

struct Scenario {
    const char* name;
    // What the run did before the save that is stopped; nothing of it is stopped.
    std::function<void(SpriteDocument&, test::FakeHost&)> before;
    std::function<bool(SpriteDocument&, test::FakeHost&)> save;
};

// Save All of a long run of neighbours and two far sprites, the run's first save (with the
// backup) and a later one; Save Sprite of a sprite larger than a page.
const Scenario kScenarios[] = {
    {"first Save All", [](SpriteDocument& d, test::FakeHost&) { for (int i = 0; i < 40; ++i) paint(d, i, 3); paint(d, 700, 4); paint(d, 1143, 5); },
     [](SpriteDocument& d, test::FakeHost& p) { return d.save_all(p); }},
    {"later Save All",
     [](SpriteDocument& d, test::FakeHost& p) {
         paint(d, 2, 7);
         d.save_all(p);
         for (int i = 10; i < 30; ++i) paint(d, i, 9);
         paint(d, 1000, 9);
     },
     [](SpriteDocument& d, test::FakeHost& p) { return d.save_all(p); }},
    {"later Save Sprite",
     [](SpriteDocument& d, test::FakeHost& p) {
         paint(d, 5, 1);
         d.save_all(p);
         paint(d, 18, 12);  // 64 x 80: 2560 bytes, which need not start on a page
     },
     [](SpriteDocument& d, test::FakeHost& p) { return d.save_sprite(18, p); }},
};

enum class Ending { saved, killed, other };

class CrashSafeSave : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override {
        ASSERT_TRUE(write_sample_image(path_));
        original_ = test::read_whole_file(path_);
        ASSERT_EQ(run(std::nullopt, true), Ending::saved);
        before_ = test::read_whole_file(path_);
        reset();
        // The save's calls, as the child will make them.
        {
            SpriteDocument document;
            test::FakeHost prompt;
            ASSERT_TRUE(document.open(path_, prompt));
            GetParam().before(document, prompt);
            test::FaultyFileCalls calls;
            ASSERT_TRUE(GetParam().save(document, prompt));
            calls_ = calls.calls();
        }
        after_ = test::read_whole_file(path_);
        ASSERT_NE(before_, after_);
        reset();
    }

    void reset() {
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(entry.path());
        test::write_whole_file(path_, original_);
    }

    // In a child process: the scenario, then its save with the process killed at call
    // `kill` (when given) of that save, or without the save at all.
    Ending run(std::optional<std::size_t> kill, bool without_the_save, bool inside = false) {
        const pid_t child = ::fork();
        if (child == 0) {
            SpriteDocument document;
            test::FakeHost prompt;
            if (!document.open(path_, prompt)) ::_exit(3);
            GetParam().before(document, prompt);
            if (without_the_save) ::_exit(0);
            test::FaultyFileCalls calls;
            if (kill) calls.kill_at(*kill, inside);
            ::_exit(GetParam().save(document, prompt) ? 0 : 4);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) return Ending::other;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ending::killed;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ending::saved : Ending::other;
    }

    // The next opening after a stop: a sound image, and a notice when the journal did work.
    void expect_whole_after_opening(const std::string& where) {
        SCOPED_TRACE(where);
        const std::vector<std::uint8_t> left = test::read_whole_file(path_);
        SpriteDocument document;
        test::FakeHost prompt;
        ASSERT_TRUE(document.open(path_, prompt));
        const std::vector<std::uint8_t> now = test::read_whole_file(path_);
        ASSERT_TRUE(now == before_ || now == after_) << "a torn image";
        const std::string name = std::filesystem::path(path_).filename().string();
        if (left != now) {
            EXPECT_EQ(prompt.notices().front(), *recovery_text(Recovery::finished, name));
        }
        EXPECT_FALSE(std::filesystem::exists(journal_path(path_)));
        if (std::filesystem::exists(backup_path(path_))) {
            EXPECT_EQ(test::read_whole_file(backup_path(path_)), original_) << "the backup keeps the image before the run";
        }
        // The next save clears what the stopped one left, and nothing else.
        paint(document, 600, 2);
        ASSERT_TRUE(document.save_all(prompt));
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            const std::string file = entry.path().filename().string();
            EXPECT_TRUE(file == "game.smc" || file == "game.smc.bak" || file == ".game.smc.vornik-journal") << file;
        }
    }

    test::TempDir dir_;
    std::string path_ = dir_.file("game.smc");
    std::vector<std::uint8_t> original_, before_, after_;
    std::vector<test::FileCall> calls_;
};

TEST_P(CrashSafeSave, AKillAtAnyCallOfTheSaveLeavesItWholeOrUndone) {
    ASSERT_GE(calls_.size(), 5u) << "the save makes its calls through the installed layer";
    for (std::size_t call = 0; call < calls_.size(); ++call) {
        const std::string& name = calls_[call].name;
        const bool writes = name == "pwrite" || name == "write";
        for (const bool inside : {false, true}) {
            if (inside && !writes) continue;
            ASSERT_EQ(run(call, false, inside), Ending::killed) << name << " " << call;
            expect_whole_after_opening(std::string(inside ? "inside " : "before ") + name + " " + std::to_string(call));
            reset();
        }
    }
    ASSERT_EQ(run(calls_.size(), false), Ending::saved) << "every call was swept";
}

// The journal is whole and the image not yet written: vornik-tool, reading the image, finishes
// the save first and says so.
TEST_P(CrashSafeSave, VornikToolFinishesAStoppedSaveBeforeItReads) {
    const std::string image = std::filesystem::weakly_canonical(path_).string();
    const auto first_write = std::ranges::find_if(calls_, [&](const test::FileCall& c) { return c.name == "pwrite" && c.path == image; });
    ASSERT_NE(first_write, calls_.end());
    ASSERT_EQ(run(static_cast<std::size_t>(first_write - calls_.begin()), false), Ending::killed);
    ASSERT_EQ(test::read_whole_file(path_), before_);
    const test::ProgramRun run = test::run_program(VORNIK_TOOL, "export " + path_ + " " + dir_.file("out"), dir_);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "vornik-tool: " + path_ + ": " + *recovery_text(Recovery::finished, "game.smc") + "\n");
    EXPECT_EQ(test::read_whole_file(path_), after_);
    EXPECT_FALSE(std::filesystem::exists(journal_path(path_)));
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

INSTANTIATE_TEST_SUITE_P(Saves, CrashSafeSave, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace vornik
