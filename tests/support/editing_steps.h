#pragma once
// Random editing through the real handlers, as a user's mouse and commands give it: the
// random editing test and the editing fuzz target share the steps, each with its own source
// of numbers.

#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "canvas/canvas.h"
#include "tests/support/fake_host.h"

namespace vornik::test {

// A number from lo to hi, both included.
using Pick = std::function<int(int lo, int hi)>;

// Sprites of three sizes: the whole grid, 32 x 48, and the smallest in the catalogue.
std::array<int, 3> editing_sprites(const SpriteBank& bank);

// One step: a mouse event, a drag, a command, a tool, a colour or another sprite, with `host`
// as the window the canvas draws for. Returns which kind of step it was, for messages.
int random_editing_step(Canvas& canvas, FakeHost& host, const std::array<int, 3>& sprites, const Pick& pick);

// True when the sprite surface shows the current sprite as painting it anew would.
bool surface_shows_sprite(const Canvas& canvas);

// Composes the canvas as a paint would, then `whole`, a second canvas on the same records,
// from nothing, and compares the two pictures and previews: a part recomposed must not differ
// from the whole.
testing::AssertionResult pictures_match_whole(Canvas& canvas, Canvas& whole);

}  // namespace vornik::test
