#pragma once
// The one way the core reaches the main window. The window implements it; tests use a fake
// that records what was asked and answers as told.

#include <cstdint>

#include "model/document_prompt.h"
#include "model/tool.h"

namespace vornik {

class EditorHost : public DocumentPrompt {
public:
    // What the canvas and the preview show of this sprite (-1: none) may have changed: have
    // them repainted where they differ. Nothing is composed here; the paint composes.
    virtual void render_canvas(int sprite) = 0;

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
