#pragma once
// What an editing command acts on, decided afresh at every command.

#include "model/editor_state.h"

namespace vornik {

enum class EditTarget {
    WholeSprite,  // no selection, or a corner still dragged left or up
    Rectangle,    // a selection that does not float
    Floating,     // the floating pixels
};

inline EditTarget edit_target(const EditorState& state) {
    if (state.selection.empty()) return EditTarget::WholeSprite;
    return state.selection_floating ? EditTarget::Floating : EditTarget::Rectangle;
}

}  // namespace vornik
