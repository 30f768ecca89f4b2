#pragma once
// The main window's canvas: the records it draws from, its three drawing buffers and a
// record of what the pictures show. The window owns one for the whole run and hands it to
// every canvas operation.

#include <cstdint>

#include "canvas/canvas_damage.h"
#include "canvas/rgb_image.h"
#include "gfx/surface.h"
#include "model/editor_host.h"
#include "model/editor_state.h"
#include "model/sprite_document.h"

namespace vornik {

inline constexpr int kCanvasWidth = 420;  // the grey panel at client (0, 0)
inline constexpr int kCanvasHeight = 330;
inline constexpr int kPreviewWidth = 64;  // the preview box, at the sprite's real size
inline constexpr int kPreviewHeight = 80;
inline constexpr std::uint32_t kCanvasGrey = 0x7F7F7F;  // matches no palette colour

struct Canvas {
    Canvas(EditorState& state, SpriteDocument& document, EditorHost& host);

    EditorState& state;
    SpriteDocument& document;
    SpriteBank& bank;  // the document's
    EditorHost& host;

    // Last pointer position over the main window, client pixels.
    int mouse_x = 0;
    int mouse_y = 0;

    // 64 x 80, one byte per grid byte: a colour index, or kSurfaceGrey outside the sprite
    // area. Between drawing steps it holds the sprite last rendered.
    Surface sprite_surface;
    RgbImage canvas_image;   // kCanvasWidth x kCanvasHeight
    RgbImage preview_image;  // kPreviewWidth x kPreviewHeight
    ShownCanvas shown;       // what the two pictures show
};

}  // namespace vornik
