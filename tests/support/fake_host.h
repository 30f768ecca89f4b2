#pragma once
// The window stand-in of every test below the window: it records, in order, what the core
// asked of it, answers the user's questions as told, and keeps a copy of the picture each
// redraw would have shown.

#include <functional>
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
inline std::string indicator_entry(int which, std::uint32_t rgb) {
    return "indicator " + std::to_string(which) + " " + std::to_string(rgb);
}

class FakeHost : public EditorHost {
public:
    FakeHost() = default;
    // Each redraw also copies the pixels of the sprite drawn from `bank` into `rendered`.
    explicit FakeHost(const SpriteBank& bank) : bank_(&bank) {}

    void render_canvas(int sprite) override;
    void enable_command(int id, bool enabled) override;
    bool is_command_enabled(int id) const override;
    void show_tool_options(Tool tool) override { log.push_back(options_entry(tool)); }
    void capture_mouse() override { log.push_back("capture"); }
    void release_mouse() override { log.push_back("release"); }
    void hide_picker() override { log.push_back("hide picker"); }
    int line_size() const override { return line_size_value; }
    int curve_radius() const override { return curve_radius_value; }
    void set_indicator_color(int which, std::uint32_t rgb) override {
        log.push_back(indicator_entry(which, rgb));
    }
    void show_message(const std::string& text) override { log.push_back("message " + text); }
    bool ask_yes_no(const std::string& text) override;
    void tell(const std::string& text) override;
    SaveAnswer ask_save_changes() override;

    // The texts of the messages shown, of the yes/no questions asked and of the notices told,
    // in order, and how often the user was asked about unsaved changes.
    Log messages() const;
    Log questions() const;
    Log notices() const;
    int save_questions() const;

    Log log;
    std::map<int, bool> commands;
    std::vector<PixelGrid> rendered;  // the rendered sprite's pixels at each redraw
    // Runs at each redraw, e.g. to compose the picture as the window would.
    std::function<void(int sprite)> on_render;

    int line_size_value = 1;
    int curve_radius_value = 5;
    bool answer_yes = false;
    SaveAnswer save_answer = SaveAnswer::cancel;

private:
    const SpriteBank* bank_ = nullptr;
};

}  // namespace vornik::test
