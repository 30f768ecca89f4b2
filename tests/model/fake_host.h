/*
 * Implements EditorHost without a window. Requests and questions append text to a log, while
 * answers and tool settings come from public fields that a test sets beforehand. The entry helpers
 * build the same strings for a test's expected Log, so both sides agree on the wording.
 */
#pragma once
// A window stand-in that records, in order, what the model asked of it, and keeps a copy of
// the picture each redraw would have shown.

#include <map>
#include <string>
#include <vector>

#include "model/editor_host.h"
#include "rom/sprite_bank.h"

namespace vornik::test {

using Log = std::vector<std::string>;

inline std::string render_entry(int sprite) { return "render " + std::to_string(sprite); }
inline std::string enable_entry(int id) { return "enable " + std::to_string(id); }
inline std::string grey_entry(int id) { return "grey " + std::to_string(id); }
inline std::string options_entry(Tool tool) {
    return "options " + std::to_string(static_cast<int>(tool));
}

class FakeHost : public EditorHost {
public:
    explicit FakeHost(const SpriteBank& bank) : bank_(bank) {}

    void render_canvas(int sprite) override {
        log.push_back(render_entry(sprite));
        // A negative sprite is logged but has no picture to copy, since the cast would turn it
        // into a huge index. The log can therefore hold more render entries than there are
        // pictures in rendered.
        if (sprite >= 0) rendered.push_back(bank_[static_cast<std::size_t>(sprite)].pixels);
    }
    void enable_command(int id, bool enabled) override {
        log.push_back(enabled ? enable_entry(id) : grey_entry(id));
        // Keeps just the latest state for each id; the log holds the sequence.
        commands[id] = enabled;
    }
    bool is_command_enabled(int id) const override {
        auto it = commands.find(id);
        // A command that was never set reads as disabled.
        return it != commands.end() && it->second;
    }
    void show_tool_options(Tool tool) override { log.push_back(options_entry(tool)); }
    void capture_mouse() override { log.push_back("capture"); }
    void release_mouse() override { log.push_back("release"); }
    void hide_picker() override { log.push_back("hide picker"); }
    int line_size() const override { return line_size_value; }
    int curve_radius() const override { return curve_radius_value; }
    void set_indicator_color(int which, std::uint32_t rgb) override {
        // The colour is logged in decimal, so 0xFF appears as 255.
        log.push_back("indicator " + std::to_string(which) + " " + std::to_string(rgb));
    }
    void show_message(const std::string& text) override { log.push_back("message " + text); }
    bool ask_yes_no(const std::string& text) override {
        log.push_back("ask " + text);
        return answer_yes;
    }
    SaveAnswer ask_save_changes() override {
        log.push_back("ask to save");
        return save_answer;
    }

    Log log;
    std::map<int, bool> commands;
    std::vector<PixelGrid> rendered;  // the rendered sprite's pixels at each redraw
    int line_size_value = 1;
    int curve_radius_value = 5;
    bool answer_yes = false;
    SaveAnswer save_answer = SaveAnswer::cancel;

private:
    // Not owned: the bank must outlive the host, and each redraw sees its current pixels.
    const SpriteBank& bank_;
};

}  // namespace vornik::test
