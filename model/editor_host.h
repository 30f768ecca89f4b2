#pragma once
// The one way the core reaches the main window. The window implements it; tests use a fake
// that records what was asked and answers as told.

#include <cstdint>

#include "model/document_prompt.h"
#include "model/tool.h"

namespace vornik {

// A composed picture for the screen: pixels 0xFFRRGGBB, rows packed without padding.
struct ScreenImage {
    const std::uint32_t* pixels;
    int width;
    int height;
};

class EditorHost : public DocumentPrompt {
public:
    // Compose the canvas and the preview for this sprite (-1: none) and show them.
    virtual void render_canvas(int sprite) = 0;
    // Put the composed canvas (at client (0, 0)) and preview (into box 1029) on the screen;
    // rendering calls it. The pixels stay valid until the next render. A host without a
    // screen, such as the model's tests, has nothing to show and may leave it out.
    virtual void show_canvas(ScreenImage /*canvas*/, ScreenImage /*preview*/) {}

    // Menu item states by command id (command_ids.h); they are the only record of which
    // commands may run, and the keyboard path reads them.
    virtual void enable_command(int id, bool enabled) = 0;
    virtual bool is_command_enabled(int id) const = 0;

    // Show the option controls of this tool and hide the others.
    virtual void show_tool_options(Tool tool) = 0;

    // Mouse handling on the canvas.
    virtual void capture_mouse() = 0;
    virtual void release_mouse() = 0;
    virtual void hide_picker() = 0;  // if it is shown

    // The option boxes read as signed decimal integers; text without a number gives 0.
    virtual int line_size() const = 0;     // control 1039
    virtual int curve_radius() const = 0;  // control 1044

    // Repaint the primary (which 0) or secondary (which 1) colour indicator in this colour,
    // 24-bit RGB with red in the low byte.
    virtual void set_indicator_color(int which, std::uint32_t rgb) = 0;
};

}  // namespace vornik
