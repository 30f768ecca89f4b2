// Every way the editor changes a sprite's pixels, taken after Save Sprite: the sprite has
// unsaved changes again, and Close ROM asks about them before they are lost.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "canvas/canvas.h"
#include "canvas/canvas_mapping.h"
#include "canvas/canvas_mouse.h"
#include "canvas/current_sprite.h"
#include "model/clipboard.h"
#include "model/flips.h"
#include "model/selection.h"
#include "model/sprite_document.h"
#include "model/tool_selection.h"
#include "model/undo_history.h"
#include "tests/support/fake_host.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik::test {
namespace {

// Runs a real document, editor state and canvas against a fake host, on a sample image written to
// a temporary folder. Each table entry is split in two: a setup that runs before the save and an
// edit that runs after it. The parameterised test calls setup, save, edit and close in that order,
// so only the edit can account for the unsaved state it checks. Two separate tests follow undo and
// redo across a save, up to the bytes in the file and the number of questions asked.
constexpr int kSprite = 18;  // the whole 64 x 80 grid; diagonal stripes of every colour below row 9
// A block of the stripes: moving, mirroring or clearing it changes pixels.
constexpr Rect kBlock{20, 20, 36, 36};

// The editor as the window drives it, on a sample image of its own: sprite 18 current, colour
// 15 on the left button and 0, the background, on the right.
struct Editor {
    Editor() : canvas(state, document, host) {}

    // The assertions return from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void open() {
        ASSERT_TRUE(write_sample_image(path));
        ASSERT_TRUE(document.open(path, host));
        state.primary_color = 15;
        state.secondary_color = 0;
        select_sprite(canvas, kSprite);
    }

    SpriteBank& bank() { return document.bank(); }

    // The mouse at the middle of sprite pixels: a left press at the first, moved to the second.
    static int client(int sprite_pixel) { return sprite_to_canvas(sprite_pixel) + 1; }
    // Both ends are column, then row, in sprite pixels. Equal ends make a click, which is how the
    // fill case uses it.
    void drag(int c0, int r0, int c1, int r1) {
        canvas_mouse_move(canvas, client(c0), client(r0));
        canvas_left_press(canvas, client(c0), client(r0));
        canvas_mouse_move(canvas, client(c1), client(r1));
        canvas_left_release(canvas);
    }

    void use(Tool tool) { select_tool(state, bank(), host, tool); }
    void stroke() {
        use(Tool::Pencil);
        drag(20, 20, 30, 20);
    }
    // Leaves the Select tool active, so a later drag that starts inside the block moves it instead
    // of drawing.
    void select_block() {
        use(Tool::Select);
        drag(kBlock.left, kBlock.top, kBlock.right, kBlock.bottom);
    }
    // The block lifted and moved half its width to the right, over pixels it did not cover.
    void float_block() {
        select_block();
        // Eight columns to the right: the block's left edge goes from 20 to 28, so a later drag
        // from column 30 still starts on the floating pixels.
        drag(25, 25, 33, 25);
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::string path = dir.file("sample.smc");
    SpriteDocument document;
    EditorState state;
    FakeHost host;
    // Declared last because its constructor is handed state, document and host, which must already
    // exist.
    Canvas canvas;
};

// Plain function pointers: the lambdas can capture nothing and reach everything through the Editor
// they are given.
struct EditPath {
    const char* name;
    void (*before_save)(Editor&);
    void (*edit)(Editor&);
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const EditPath& path, std::ostream* out) { *out << path.name; }

// Stands in for an empty setup, since the test calls before_save without checking for null.
void nothing(Editor&) {}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores.
const EditPath kEditPaths[] = {
    {"PencilStroke", nothing, [](Editor& e) { e.stroke(); }},
    {"Fill", nothing,
     [](Editor& e) {
         e.use(Tool::Fill);
         e.drag(21, 20, 21, 20);
     }},
    {"Rectangle", nothing,
     [](Editor& e) {
         e.use(Tool::Rectangle);
         e.drag(20, 20, 30, 30);
     }},
    {"LiftAndMoveASelection", [](Editor& e) { e.select_block(); }, [](Editor& e) { e.drag(25, 25, 33, 25); }},
    {"MoveFloatingPixels", [](Editor& e) { e.float_block(); }, [](Editor& e) { e.drag(30, 25, 30, 33); }},
    {"FlipFloatingPixelsHorizontally", [](Editor& e) { e.float_block(); },
     [](Editor& e) { flip_horizontal(e.state, e.bank(), e.host); }},
    {"FlipFloatingPixelsVertically", [](Editor& e) { e.float_block(); },
     [](Editor& e) { flip_vertical(e.state, e.bank(), e.host); }},
    {"FlipTheWholeSprite", nothing, [](Editor& e) { flip_horizontal(e.state, e.bank(), e.host); }},
    {"FlipARectangle", [](Editor& e) { e.select_block(); },
     [](Editor& e) { flip_vertical(e.state, e.bank(), e.host); }},
    {"DeleteFloatingPixels", [](Editor& e) { e.float_block(); },
     [](Editor& e) { edit_delete(e.state, e.bank(), e.host); }},
    {"DeleteARectangle", [](Editor& e) { e.select_block(); },
     [](Editor& e) { edit_delete(e.state, e.bank(), e.host); }},
    {"Cut", [](Editor& e) { e.select_block(); }, [](Editor& e) { edit_cut(e.state, e.bank(), e.host); }},
    {"PasteASelection",
     [](Editor& e) {
         e.select_block();
         edit_copy(e.state, e.bank(), e.host);
     },
     [](Editor& e) { edit_paste(e.state, e.bank(), e.host); }},
    {"PasteAWholeSprite",
     [](Editor& e) {
         edit_copy(e.state, e.bank(), e.host);
         // Makes the sprite differ from the copy before the save; otherwise the paste would put
         // back the saved picture and leave nothing unsaved.
         flip_vertical(e.state, e.bank(), e.host);
     },
     [](Editor& e) { edit_paste(e.state, e.bank(), e.host); }},
    {"PasteOverFloatingPixels",
     [](Editor& e) {
         e.select_block();
         edit_copy(e.state, e.bank(), e.host);
         e.float_block();
     },
     [](Editor& e) { edit_paste(e.state, e.bank(), e.host); }},
    {"PastePixelsAsADropDoes", nothing,
     [](Editor& e) {
         PixelGrid picture;
         picture.bytes.fill(15);
         paste_pixels(e.state, e.bank(), e.host, picture, 8, 8);
     }},
    {"TransparentSelectionOnFloatingPixels", [](Editor& e) { e.float_block(); },
     [](Editor& e) { set_transparent_selection(e.state, e.bank(), e.host, true); }},
    {"Undo", [](Editor& e) { e.stroke(); }, [](Editor& e) { undo(e.state, e.bank(), e.host); }},
    {"Redo",
     [](Editor& e) {
         e.stroke();
         // The save falls between this undo and the redo, so the undone step has to survive
         // saving.
         undo(e.state, e.bank(), e.host);
     },
     [](Editor& e) { redo(e.state, e.bank(), e.host); }},
};

class UnsavedEditsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(editor.open()); }

    void save() {
        ASSERT_TRUE(editor.document.save_sprite(kSprite, editor.host));
        // Proves a clean start; without it, a change left over from the setup could pass for the
        // edit's.
        ASSERT_FALSE(editor.document.sprite_has_unsaved_changes(kSprite));
    }

    Editor editor;
};

class EditAfterSaveTest : public UnsavedEditsTest, public testing::WithParamInterface<EditPath> {};

TEST_P(EditAfterSaveTest, LeavesTheSpriteUnsavedAndCloseAsks) {
    GetParam().before_save(editor);
    ASSERT_NO_FATAL_FAILURE(save());
    GetParam().edit(editor);
    EXPECT_TRUE(editor.document.sprite_has_unsaved_changes(kSprite));
    // Set before closing, because the question is answered during the call; cancelling must keep
    // the document open.
    editor.host.save_answer = SaveAnswer::cancel;
    EXPECT_FALSE(editor.document.close(editor.host));
    EXPECT_EQ(editor.host.save_questions(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryEditPath, EditAfterSaveTest, testing::ValuesIn(kEditPaths),
                         [](const testing::TestParamInfo<EditPath>& info) { return std::string(info.param.name); });

TEST_F(UnsavedEditsTest, UndoAfterSaveSpriteIsUnsavedAndTheCloseQuestionSavesIt) {
    editor.stroke();
    ASSERT_NO_FATAL_FAILURE(save());
    undo(editor.state, editor.bank(), editor.host);
    EXPECT_TRUE(editor.document.sprite_has_unsaved_changes(kSprite));
    editor.host.save_answer = SaveAnswer::save;
    EXPECT_TRUE(editor.document.close(editor.host));
    EXPECT_EQ(editor.host.save_questions(), 1);
    // Comparing the whole file also shows that the two saves left no other byte changed.
    EXPECT_EQ(read_whole_file(editor.path), make_sample_image()) << "the picture from before the stroke is back";
}

TEST_F(UnsavedEditsTest, RedoBackToTheSavedPictureLeavesNothingToSave) {
    editor.stroke();
    ASSERT_NO_FATAL_FAILURE(save());
    undo(editor.state, editor.bank(), editor.host);
    // Shows that the redo is what clears the unsaved state: it depends on the picture matching the
    // saved one, not on edits having been made.
    ASSERT_TRUE(editor.document.sprite_has_unsaved_changes(kSprite));
    redo(editor.state, editor.bank(), editor.host);
    EXPECT_FALSE(editor.document.has_unsaved_changes());
    EXPECT_TRUE(editor.document.close(editor.host));
    EXPECT_EQ(editor.host.save_questions(), 0);
}

}  // namespace
}  // namespace vornik::test
