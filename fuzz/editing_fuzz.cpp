// The editing core fed sequences of mouse events and commands taken from the input, checking
// after every step the rules the editing record obeys and that the surface shows the sprite,
// and at the end that the canvas recomposed in parts matches one composed whole.

#include <memory>

#include "canvas/canvas.h"
#include "canvas/canvas_view.h"
#include "canvas/current_sprite.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/editing_steps.h"
#include "tests/support/fake_host.h"
#include "tests/support/invariants.h"
#include "tests/support/sample_file.h"

namespace vornik::fuzz {
namespace {

// The sample image, opened once; each input starts from its sprites as loaded.
struct Loaded {
    Loaded() {
        test::FakeHost host;
        expect(document.open(test::sample_file(), host), "the sample image opens");
        pristine = std::make_unique<SpriteBank>(document.bank());
    }
    SpriteDocument document;
    std::unique_ptr<SpriteBank> pristine;
};

}  // namespace
}  // namespace vornik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornik;
    using namespace vornik::fuzz;
    static Loaded loaded;
    loaded.document.bank() = *loaded.pristine;
    auto state = std::make_unique<EditorState>();
    test::FakeHost host;
    Canvas canvas(*state, loaded.document, host);
    host.on_render = [&canvas](int sprite) { compose_canvas(canvas, sprite); };
    const std::array<int, 3> sprites = test::editing_sprites(loaded.document.bank());

    InputReader input({data, size});
    const test::Pick pick = [&input](int lo, int hi) { return input.pick(lo, hi); };
    select_sprite(canvas, sprites[static_cast<std::size_t>(pick(0, 2))]);
    for (int step = 0; !input.exhausted(); ++step) {
        const int what = test::random_editing_step(canvas, host, sprites, pick);
        const testing::AssertionResult rules = test::invariants_hold(*state, loaded.document.bank());
        expect(static_cast<bool>(rules), "step " + std::to_string(step) + " event " + std::to_string(what) + ": " + rules.message());
        expect(test::surface_shows_sprite(canvas), "step " + std::to_string(step) + " event " + std::to_string(what) +
                                                         ": the surface does not show the sprite");
    }
    // Once per input: composing a second canvas whole at every step would slow the search.
    test::FakeHost whole_host;
    Canvas whole(*state, loaded.document, whole_host);
    const testing::AssertionResult pictures = test::pictures_match_whole(canvas, whole);
    expect(static_cast<bool>(pictures), "after the last step: " + std::string(pictures.message()));
    return 0;
}
