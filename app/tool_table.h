#pragma once
// What the window knows of each tool, one row per tool in Tool order: the name the screenshot
// program takes, the name the button shows in its tooltip and tells a screen reader, the
// button's icon and control id, its slot in the palette (two a row, in window order) and the
// option controls it shows. The canvas's share is in
// canvas/tool_traits.h.

#include <array>

#include "app/control_ids.h"
#include "app/resource_ids.h"
#include "model/tool.h"

namespace vornik {

// The groups of option controls, as bits.
enum ToolOption : unsigned {
    kOptionNone = 0,
    kOptionLineSize = 1u << 0,
    kOptionFill = 1u << 1,
    kOptionCurveRadius = 1u << 2,
    kOptionTransparentSelection = 1u << 3,
};

struct ToolEntry {
    Tool tool;
    const char* name;
    const char* label;
    int icon;
    int control;
    int palette_slot;
    unsigned options;
};

inline constexpr std::array<ToolEntry, kToolCount> kToolTable{{
    {Tool::Pencil, "pencil", "Pencil", kIconPencil, kControlToolPencil, 0, kOptionNone},
    {Tool::Fill, "fill", "Fill", kIconFill, kControlToolFill, 1, kOptionNone},
    {Tool::Line, "line", "Line", kIconLine, kControlToolLine, 4, kOptionLineSize},
    {Tool::Rectangle, "rectangle", "Rectangle", kIconRectangle, kControlToolRectangle, 5,
     kOptionLineSize | kOptionFill},
    {Tool::Ellipse, "ellipse", "Ellipse", kIconEllipse, kControlToolEllipse, 6, kOptionLineSize | kOptionFill},
    {Tool::RoundRect, "roundrect", "Rounded rectangle", kIconRoundRect, kControlToolRoundRect, 7,
     kOptionLineSize | kOptionFill | kOptionCurveRadius},
    {Tool::Select, "select", "Select", kIconSelect, kControlToolSelect, 3, kOptionTransparentSelection},
    {Tool::Eyedropper, "eyedropper", "Eyedropper", kIconEyedropper, kControlToolEyedropper, 2, kOptionNone},
}};
static_assert(in_tool_order(kToolTable));

constexpr bool slots_cover_the_palette() {
    std::array<bool, kToolCount> taken{};
    for (const ToolEntry& entry : kToolTable) {
        if (entry.palette_slot < 0 || entry.palette_slot >= kToolCount) return false;
        if (taken[static_cast<std::size_t>(entry.palette_slot)]) return false;
        taken[static_cast<std::size_t>(entry.palette_slot)] = true;
    }
    return true;
}
static_assert(slots_cover_the_palette());

constexpr const ToolEntry& tool_entry(Tool tool) { return kToolTable[static_cast<std::size_t>(tool)]; }

// The tool whose button sits in this palette slot (0 .. kToolCount - 1).
constexpr Tool tool_in_slot(int slot) {
    for (const ToolEntry& entry : kToolTable) {
        if (entry.palette_slot == slot) return entry.tool;
    }
    return Tool::Pencil;
}

}  // namespace vornik
