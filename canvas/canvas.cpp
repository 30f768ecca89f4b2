/*
 * Binds the canvas to the caller's state, document and host by reference, so all three must
 * outlive it, and sizes its drawing buffers.
 */
#include "canvas/canvas.h"

#include "canvas/sprite_surface.h"

namespace vornik {

Canvas::Canvas(EditorState& editor_state, SpriteDocument& sprite_document, EditorHost& editor_host)
    : state(editor_state),
      document(sprite_document),
      bank(sprite_document.bank()),
      host(editor_host),
      sprite_surface(PixelGrid::kWidth, PixelGrid::kHeight, kSurfaceGrey),
      canvas_image(kCanvasWidth, kCanvasHeight),
      preview_image(kPreviewWidth, kPreviewHeight) {}

}  // namespace vornik
