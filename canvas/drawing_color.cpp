/*
 * Stores a chosen colour index and repaints its indicator. set_drawing_color looks the colour up
 * in current_palette, while swatch_right_released is handed it and reads no palette.
 */
#include "canvas/drawing_color.h"

namespace vornik {

void set_drawing_color(EditorState& state, EditorHost& host, int index, int which) {
    if (which == 0) {
        state.primary_color = index;
    } else if (which == 1) {
        state.secondary_color = index;
    } else {
        return;
    }
    host.set_indicator_color(which, state.current_palette.color(index));
}

void swatch_right_released(EditorState& state, EditorHost& host, int index, std::uint32_t rgb) {
    state.secondary_color = index;
    host.set_indicator_color(1, rgb);
}

}  // namespace vornik
