#pragma once
// The cursors the canvas asks for; the window turns each into its picture.

namespace vornik {

enum class CanvasCursor {
    Arrow,  // the window's normal arrow
    Pencil,
    Fill,
    Crosshair,
    Move,
    Eyedropper,
};

}  // namespace vornik
