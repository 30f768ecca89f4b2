// The editing core fed sequences of mouse events and commands taken from the input, with Save
// Sprite and Save All wherever the input puts them: in the middle of a drag, with a floating
// selection, after Undo. After every step the rules the editing record obeys hold, the surface
// shows the sprite, and each sprite has unsaved changes exactly when its area, encoded here,
// differs from the bytes last loaded or saved; a save puts those bytes in the file. As in the
// window, the canvas is composed when the window paints, which the input chooses too, not at
// every request for a repaint; at the end of an input the canvas recomposed in parts must
// match one composed whole.

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/canvas_damage.h"
#include "canvas/canvas_view.h"
#include "canvas/current_sprite.h"
#include "canvas/sprite_surface.h"
#include "fuzz/fuzz_file_calls.h"
#include "fuzz/fuzz_files.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/reference_tiles.h"
#include "rom/sprite_catalogue.h"
#include "tests/support/editing_steps.h"
#include "tests/support/fake_host.h"
#include "tests/support/invariants.h"
#include "tools/sample_image.h"

namespace vornik::fuzz {
namespace {

constexpr std::size_t kEditingSprites = 3;

// Eight pixels of the sprite surface from (x, y) on as a render paints them: the sprite's area
// its colour indices, the rest of the surface grey; sprite widths are whole tiles. The surface
// is painted and checked this way after every step, left out of the address checks, which
// would cost more than the rest of it: it reads the sprite's grid and one row of the surface.
[[clang::no_sanitize("address"), gnu::always_inline]] inline std::uint64_t painted_eight(const PixelGrid& grid, int width, int height, int x,
                                                                                          int y) {
    static_assert(sizeof(PixelGrid) == PixelGrid::kSize);
    constexpr std::uint64_t kIndices = 0x0F0F0F0F0F0F0F0Fu;
    constexpr std::uint64_t kGrey = kIndices / 0x0F * kSurfaceGrey;
    if (y >= height || x >= width) return kGrey;
    std::uint64_t eight;
    std::memcpy(&eight, reinterpret_cast<const std::uint8_t*>(&grid) + y * PixelGrid::kWidth + x, sizeof eight);
    return eight & kIndices;
}

// A request for a repaint as the checks need it: the surface painted as the render paints it.
// What to recompose is worked out when the window paints.
[[clang::no_sanitize("address")]] void paint_surface(Canvas& canvas, int sprite) {
    const SpriteRecord& record = canvas.bank[static_cast<std::size_t>(sprite)];
    const PixelGrid& grid = record.pixels();
    const int width = record.width(), height = record.height();
    for (int y = 0; y < PixelGrid::kHeight; ++y) {
        std::uint8_t* row = canvas.sprite_surface.row(y);
        for (int x = 0; x < PixelGrid::kWidth; x += 8) {
            const std::uint64_t eight = painted_eight(grid, width, height, x, y);
            std::memcpy(row + x, &eight, sizeof eight);
        }
    }
}

// What a canvas shows, and what it knows of that, to be put back.
struct CanvasPicture {
    Surface surface;
    RgbImage canvas_image;
    RgbImage preview_image;
    ShownCanvas shown;
};

// A copy of the sample image, opened once, and what the editing works on. Each input starts
// from them as they were after the opening and leaves them so.
class Session {
public:
    Session() {
        // The catalogue's sample, which the offsets here number.
        const std::vector<std::uint8_t> image = make_catalogue_sample_image();
        write_bytes(path, image);
        test::FakeHost opening;
        expect(document.open(path, opening), "the sample image opens");
        sprites = test::editing_sprites(document.bank());
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            const auto s = static_cast<std::size_t>(sprites[k]);
            loaded[k] = document.bank()[s];
            const auto at = image.begin() + kCatalogue.rom_offset[s];
            loaded_bytes[k].assign(at, at + static_cast<std::ptrdiff_t>(reference_size(sprites[k])));
        }
        // An input starts with the window's first paint of the editing sprite it picks, as
        // loaded: each is composed once here, on a canvas that showed nothing yet, and a copy
        // puts it back far sooner than composing it anew.
        host.on_render = [this](int sprite) { paint_surface(canvas, sprite); };
        const CanvasPicture blank = picture();
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            show(blank);
            select_sprite(canvas, sprites[k]);
            compose_canvas(canvas, sprites[k]);
            first_pictures.push_back(picture());
        }
        reset();
    }

    // The window as it shows editing sprite `k` after its first paint, the sprite selected.
    void show_first_picture(std::size_t k) {
        select_sprite(canvas, sprites[k]);
        show(first_pictures[k]);
    }

    // The editing record and the window as new ones are; the bank as loaded. Done at the end
    // of each input, which so frees what it allocated: libFuzzer runs an input again, looking
    // for a leak, whenever it allocated more than it freed.
    void reset() {
        state = EditorState{};
        host = test::FakeHost{};
        host.on_render = [this](int sprite) { paint_surface(canvas, sprite); };
        whole_host = test::FakeHost{};
        canvas.mouse_x = canvas.mouse_y = 0;
        for (std::size_t k = 0; k < kEditingSprites; ++k) document.bank()[static_cast<std::size_t>(sprites[k])] = loaded[k];
    }

    FuzzFileCalls calls;  // installed for the whole process: no save waits for a disk
    const std::string path = scratch_dir() + "/image.smc";
    SpriteDocument document;
    std::array<int, kEditingSprites> sprites{};
    std::array<SpriteRecord, kEditingSprites> loaded{};
    std::array<std::vector<std::uint8_t>, kEditingSprites> loaded_bytes;  // as the file held them
    EditorState state;
    test::FakeHost host;
    test::FakeHost whole_host;
    Canvas canvas{state, document, host};
    Canvas whole{state, document, whole_host};  // composed from nothing at the end of an input
    std::vector<CanvasPicture> first_pictures;  // of each editing sprite

private:
    CanvasPicture picture() const { return {canvas.sprite_surface, canvas.canvas_image, canvas.preview_image, canvas.shown}; }
    void show(const CanvasPicture& picture) {
        canvas.sprite_surface = picture.surface;
        copy_pixels(picture.canvas_image, canvas.canvas_image);
        copy_pixels(picture.preview_image, canvas.preview_image);
        canvas.shown = picture.shown;
    }
    // An image of the same size made to hold another's pixels, unclipped as a composed one is;
    // memcpy rather than the vector's copy, whose memmove the address checks take a byte at a time.
    static void copy_pixels(const RgbImage& from, RgbImage& to) {
        to.reset_clip();
        std::memcpy(to.target().pixels, from.pixels(), sizeof(std::uint32_t) * static_cast<std::size_t>(from.width() * from.height()));
    }
};

// Which step an input takes besides the editing steps: the window's commands and paint.
enum StepKind { kSaveSprite = -1, kSaveAll = -2, kPaint = -3 };

class Run {
public:
    Run(Session& session, InputReader& input) : s_(session), input_(input) {
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            saved_[k] = s_.loaded_bytes[k];
            known_[k] = {s_.loaded[k].pixels(), false, true};
        }
    }

    void go() {
        const test::Pick pick = [this](int lo, int hi) { return input_.pick(lo, hi); };
        s_.show_first_picture(static_cast<std::size_t>(pick(0, 2)));
        for (int step = 0; !input_.exhausted(); ++step) {
            int what = 0;
            switch (pick(0, 31)) {
                case 0: what = save(false); break;
                case 1: what = save(true); break;
                case 2:
                case 3:
                    compose_canvas(s_.canvas, s_.state.current_sprite);
                    what = kPaint;
                    break;
                default: what = test::random_editing_step(s_.canvas, s_.host, s_.sprites, pick);
            }
            const auto where = [&] { return "step " + std::to_string(step) + " event " + std::to_string(what); };
            const testing::AssertionResult rules = test::invariants_hold(s_.state, s_.document.bank());
            if (!rules) fail(where() + ": " + rules.message());
            if (!surface_shows_sprite()) fail(where() + ": the surface does not show the sprite");
            expect_marks(where);
        }
        const auto end = [] { return std::string("after the last step"); };
        expect_marks(end, true);
        bool any = false;
        for (const Known& known : known_) any = any || known.unsaved;
        expect(s_.document.has_unsaved_changes() == any, end(), ": the document's word on unsaved changes");
        // Once per input: composing a second canvas whole at every step would slow the search.
        const testing::AssertionResult pictures = test::pictures_match_whole(s_.canvas, s_.whole);
        if (!pictures) fail(end() + ": " + pictures.message());
        restore_file();
    }

private:
    // What a sprite's pixels were when their unsaved mark was last worked out, and the mark.
    struct Known {
        PixelGrid pixels;
        bool unsaved;
        bool fresh;  // whether `unsaved` is worked out for these pixels and the bytes last saved
    };

    SpriteRecord& record(std::size_t k) { return s_.document.bank()[static_cast<std::size_t>(s_.sprites[k])]; }

    // The surface shows the current sprite as a render paints it: no step changed the sprite
    // after it last asked for a repaint.
    [[clang::no_sanitize("address")]] bool surface_shows_sprite() const {
        const SpriteRecord& sprite = current_record(s_.state, s_.document.bank());
        const PixelGrid& grid = sprite.pixels();
        const int width = sprite.width(), height = sprite.height();
        for (int y = 0; y < PixelGrid::kHeight; ++y) {
            const std::uint8_t* row = s_.canvas.sprite_surface.row(y);
            for (int x = 0; x < PixelGrid::kWidth; x += 8) {
                std::uint64_t shown;
                std::memcpy(&shown, row + x, sizeof shown);
                if (shown != painted_eight(grid, width, height, x, y)) return false;
            }
        }
        return true;
    }

    // Each editing sprite has unsaved changes exactly when its area, encoded, differs from the
    // bytes last loaded or saved. Only a sprite whose pixels changed or that was saved is asked
    // about, and encoded again, unless `every` sprite is to be.
    template <typename Where>
    void expect_marks(const Where& where, bool every = false) {
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            Known& known = known_[k];
            if (!(record(k).pixels() == known.pixels)) {
                known.pixels = record(k).pixels();
                known.fresh = false;
            }
            if (known.fresh && !every) continue;
            if (!known.fresh) {
                encoded_.resize(saved_[k].size());
                reference_encode(known.pixels, s_.sprites[k], encoded_);
                known.unsaved = encoded_ != saved_[k];
                known.fresh = true;
            }
            if (s_.document.sprite_has_unsaved_changes(s_.sprites[k]) != known.unsaved) {
                fail(where() + ": sprite " + std::to_string(s_.sprites[k]) +
                     (known.unsaved ? " differs from its saved bytes but is not unsaved" : " is unsaved but its area is as saved"));
            }
        }
    }

    // The file holds each editing sprite's bytes as last saved.
    template <typename Where>
    void expect_file(const Where& where) {
        std::array<FilePiece, kEditingSprites> pieces;
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            read_[k].resize(saved_[k].size());
            pieces[k] = {kCatalogue.rom_offset[static_cast<std::size_t>(s_.sprites[k])], read_[k]};
        }
        read_pieces(s_.path, pieces);
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            if (read_[k] != saved_[k]) fail(where() + ": the file does not hold sprite " + std::to_string(s_.sprites[k]) + " as saved");
        }
    }

    // Save Sprite of the current sprite or Save All, as the window's commands make them.
    int save(bool all) {
        const auto where = [all] { return std::string(all ? "Save All" : "Save Sprite"); };
        s_.host.log.clear();
        const bool saved = all ? s_.document.save_all(s_.host) : s_.document.save_sprite(s_.state.current_sprite, s_.host);
        expect(saved && s_.host.messages().empty() && s_.host.questions().empty(), where(), " did not go through quietly");
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            if (!all && s_.sprites[k] != s_.state.current_sprite) continue;
            saved_[k].resize(reference_size(s_.sprites[k]));
            reference_encode(record(k).pixels(), s_.sprites[k], saved_[k]);
            known_[k].fresh = false;
        }
        expect_file(where);
        return all ? kSaveAll : kSaveSprite;
    }

    // The file and the document's saved bytes as loaded again, for the next input: the sprites
    // this one saved are saved once more as they were loaded.
    void restore_file() {
        bool changed = false;
        for (std::size_t k = 0; k < kEditingSprites; ++k) {
            record(k) = s_.loaded[k];
            if (saved_[k] == s_.loaded_bytes[k]) continue;
            record(k).edit_pixels();
            saved_[k] = s_.loaded_bytes[k];
            changed = true;
        }
        if (!changed) return;
        test::FakeHost host;
        expect(s_.document.save_all(host) && host.log.empty(), "saving the loaded sprites back");
        expect_file([] { return std::string("saving the loaded sprites back"); });
    }

    Session& s_;
    InputReader& input_;
    std::array<std::vector<std::uint8_t>, kEditingSprites> saved_;  // the bytes last loaded or saved
    std::array<Known, kEditingSprites> known_;
    std::vector<std::uint8_t> encoded_;
    std::array<std::vector<std::uint8_t>, kEditingSprites> read_;  // from the file
};

}  // namespace
}  // namespace vornik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vornik::fuzz;
    static Session session;
    InputReader input({data, size});
    Run(session, input).go();
    session.reset();
    return 0;
}
