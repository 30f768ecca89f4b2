// Random sequences of mouse events and commands through the real handlers, checking after
// every step the rules the editing record obeys, that the surface shows the sprite, and that
// the canvas composed a part at a time matches one composed whole.

#include <gtest/gtest.h>

#include <random>

#include "tests/canvas/canvas_fixture.h"
#include "tests/support/editing_steps.h"
#include "tests/support/invariants.h"

namespace vornik::test {
namespace {

class EditingFuzzTest : public CanvasTest {
protected:
    FakeHost whole_host;
    Canvas whole{state, document, whole_host};  // composed from nothing at every check
};

TEST_F(EditingFuzzTest, RandomEditingKeepsTheRulesAndStaysOnTheGrids) {
    const std::array<int, 3> sprites = editing_sprites(bank);
    std::mt19937 random(20240611);
    const Pick pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int step = 0; step < 2000; ++step) {
        const int what = random_editing_step(canvas, host, sprites, pick);
        ASSERT_TRUE(invariants_hold(state, bank)) << "step " << step << " event " << what;
        ASSERT_TRUE(surface_shows_sprite(canvas)) << "step " << step << " event " << what;
        ASSERT_TRUE(pictures_match_whole(canvas, whole)) << "step " << step << " event " << what;
    }
}

}  // namespace
}  // namespace vornik::test
