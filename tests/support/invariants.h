#pragma once
// The rules the editing record obeys whenever no operation is running.

#include <gtest/gtest.h>

#include "model/editor_state.h"

namespace vornik::test {

// Checks the rules, with the floating pixels judged by the present transparency rule and
// secondary_color, so call it only where those have not changed since the last stamp.
testing::AssertionResult invariants_hold(const EditorState& state, const SpriteBank& bank);

}  // namespace vornik::test
