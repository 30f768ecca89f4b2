#pragma once
// What the canvas knows of each tool, one row per tool in Tool order: its cursor over the
// sprite, its cursor over the selection, and whether a left press takes an undo snapshot (a
// right press always does).

#include <array>

#include "canvas/canvas_cursor.h"
#include "model/tool.h"

namespace vornik {

struct ToolTraits {
    Tool tool;
    CanvasCursor cursor;
    CanvasCursor cursor_over_selection;
    bool left_press_snapshot;
};

inline constexpr std::array<ToolTraits, kToolCount> kToolTraits{{
    {Tool::Pencil, CanvasCursor::Pencil, CanvasCursor::Pencil, true},
    {Tool::Fill, CanvasCursor::Fill, CanvasCursor::Fill, true},
    {Tool::Line, CanvasCursor::Crosshair, CanvasCursor::Crosshair, true},
    {Tool::Rectangle, CanvasCursor::Crosshair, CanvasCursor::Crosshair, true},
    {Tool::Ellipse, CanvasCursor::Crosshair, CanvasCursor::Crosshair, true},
    {Tool::RoundRect, CanvasCursor::Crosshair, CanvasCursor::Crosshair, true},
    // The selection keeps its own snapshot for the moment it is lifted.
    {Tool::Select, CanvasCursor::Crosshair, CanvasCursor::Move, false},
    {Tool::Eyedropper, CanvasCursor::Eyedropper, CanvasCursor::Eyedropper, true},
}};
static_assert(in_tool_order(kToolTraits));

constexpr const ToolTraits& tool_traits(Tool tool) {
    return kToolTraits[static_cast<std::size_t>(tool)];
}

}  // namespace vornik
