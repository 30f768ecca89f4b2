/*
 * Writes what the editor asks of its window into one log of text entries and answers from fields
 * the test has set. A single log keeps the order between different kinds of request, and the
 * readers pick out one kind by its prefix.
 */
#include "tests/support/fake_host.h"

#include <algorithm>

namespace vornik::test {
namespace {

// Must stay equal to the text show_message puts in front in the header, or messages() finds
// nothing.
constexpr const char* kMessage = "message ";
constexpr const char* kQuestion = "ask ";
constexpr const char* kNotice = "notice ";
constexpr const char* kSaveQuestion = "unsaved changes?";

// The entries that start with `prefix`, without it.
Log texts_after(const Log& log, const std::string& prefix) {
    Log texts;
    for (const std::string& entry : log) {
        if (entry.starts_with(prefix)) texts.push_back(entry.substr(prefix.size()));
    }
    return texts;
}

}  // namespace

void FakeHost::render_canvas(int sprite) {
    log.push_back(render_entry(sprite));
    // A negative sprite number is logged but has no picture to copy.
    if (bank_ != nullptr && sprite >= 0) rendered.push_back((*bank_)[static_cast<std::size_t>(sprite)].pixels());
    if (on_render) on_render(sprite);
}

void FakeHost::enable_command(int id, bool enabled) {
    log.push_back(enabled ? enable_entry(id) : grey_entry(id));
    commands[id] = enabled;
}

bool FakeHost::is_command_enabled(int id) const {
    const auto it = commands.find(id);
    // A command that was neither enabled nor greyed yet counts as disabled.
    return it != commands.end() && it->second;
}

bool FakeHost::ask_yes_no(const std::string& text) {
    log.push_back(kQuestion + text);
    return answer_yes;
}

void FakeHost::tell(const std::string& text) { log.push_back(kNotice + text); }

SaveAnswer FakeHost::ask_save_changes() {
    log.push_back(kSaveQuestion);
    return save_answer;
}

Log FakeHost::messages() const { return texts_after(log, kMessage); }

Log FakeHost::questions() const { return texts_after(log, kQuestion); }

Log FakeHost::notices() const { return texts_after(log, kNotice); }

int FakeHost::save_questions() const {
    return static_cast<int>(std::count(log.begin(), log.end(), kSaveQuestion));
}

}  // namespace vornik::test
