#pragma once
// The two drawing colours: primary for the left button, secondary for the right.

#include <cstdint>

#include "model/editor_host.h"
#include "model/editor_state.h"

namespace vornik {

// which 0 makes colour index `index` (0..15) the primary colour, which 1 the secondary; the
// host repaints that one indicator in entry `index` of current_palette. Any other `which`
// does nothing.
void set_drawing_color(EditorState& state, EditorHost& host, int index, int which);

// The right button went up over palette swatch `index`, which shows `rgb` (24-bit, red in the
// low byte): the index becomes the secondary colour, and the secondary indicator takes the
// swatch's colour as shown, also before any palette has been read.
void swatch_right_released(EditorState& state, EditorHost& host, int index, std::uint32_t rgb);

}  // namespace vornik
