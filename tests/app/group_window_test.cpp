// The game's sprite groups in the window: the line under the sprite, the group window's
// picture, its clicks and its following of edits, and the group commands.

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "app/control_ids.h"
#include "app/group_window.h"
#include "model/command_ids.h"
#include "rom/group_header.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/sample_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/files.h"
#include "tools/sample_image.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// The first group of the sample with this many pointers.
int group_with(int pointer_count) {
    // Returns the group's id, which callers then use as an index into `groups`. The search goes in
    // table order and stops at the first match; -1 means no group has that count, so a caller
    // trying a new count should check the id before indexing, as the first test does.
    for (const SpriteGroup& group : test::sample_table().groups) {
        if (group.pointer_count == pointer_count) return group.id;
    }
    return -1;
}

}  // namespace

// Each test opens the sample in a fresh editor, brings the group window up with `show_window`, and
// then reads the window's own layout to learn where the cells are. What those cells must contain
// is worked out separately in `expected_pixel` from the sprite bank and the sample table, so a
// mistake in the window's drawing is not repeated in the expected value. Pixels come either from
// the window's buffer (`painted`, `picture`) or back from the window system (`on_screen`).
class GroupWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    // Dereferences without a check, so `show_window` has to run first in a test.
    GroupWindow& window() const { return *fx_->dlg().group_window(); }

    void show_window() {
        // The command is a toggle: run a second time it hides the window, as
        // `the_window_keeps_its_place` relies on. Call this helper only while the window is
        // hidden. A failing QVERIFY here returns from the helper alone, not from the test that
        // called it.
        fx_->dlg().run_command(kCommandGroupWindow);
        QVERIFY(fx_->dlg().group_window() != nullptr && window().isVisible());
        // `on_screen` reads back from the window system, which has nothing to give until the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }

    // The view painted now, as the screen would get it.
    QImage painted() {
        // `repaint` paints before it returns, unlike `update`, so the picture read next is current
        // without running the event loop.
        window().view()->repaint();
        return window().picture();
    }

    // The view as the window's buffer holds it, from where the window system shows it.
    QImage on_screen() {
        QWidget* view = window().view();
        // `grabWindow` counts from the corner of the window whose id it gets, so the view's offset
        // inside that window is needed.
        const QPoint at = view->mapTo(&window(), QPoint());
        return window().screen()->grabWindow(window().winId(), at.x(), at.y(), view->width(), view->height()).toImage();
    }

    // What the frame of `pointer` of the group shown must look like at view pixel (x, y) of
    // `cell`, worked out from the sprite's pixels, the pointer's word and the palette.
    static std::uint32_t expected_pixel(const SpriteGroup& group, int pointer, const Rect& cell, int zoom, int x, int y,
                                        const SpriteBank& bank) {
        const SpriteTable& table = test::sample_table();
        const GroupPointer& entry = table.pointers_of(group)[static_cast<std::size_t>(pointer)];
        const SpriteRecord& record = bank[static_cast<std::size_t>(entry.sprite)];
        int column = (x - cell.left) / zoom;
        // Mirroring flips the column after the zoom has been divided out. At zoom 2 and a width of
        // 16, view offset 5 is column 2, and a mirrored pointer reads column 13 instead.
        if ((entry.word & kMirroredBit) != 0) column = record.width() - 1 - column;
        const int index = record.pixel(column, (y - cell.top) / zoom);
        // Index 0 is transparent and shows the checkerboard, never the palette's colour 0. The
        // squares are 4 view pixels wide at any zoom and start at the cell's corner: offset (5, 2)
        // gives 1 + 0, which is odd, so dark.
        if (index == 0) return ((x - cell.left) / 4 + (y - cell.top) / 4) % 2 == 0 ? kCheckerLight : kCheckerDark;
        const Palette16 palette = test::sample_palette(group.palette);
        // Full alpha is set because `QImage::pixel` returns 0xAARRGGBB and the two values are
        // compared whole.
        return 0xFF000000u | static_cast<std::uint32_t>(palette.red[index]) << 16 |
               static_cast<std::uint32_t>(palette.green[index]) << 8 | static_cast<std::uint32_t>(palette.blue[index]);
    }

    // Right and bottom are exclusive. The bank is read at the time of the check, so after an edit
    // the expected pixels already include it. QFAIL leaves only this function, at the first wrong
    // pixel; a caller's loop goes on to its next cell.
    void check_cell(const QImage& picture, const SpriteGroup& group, int pointer, const Rect& cell, int zoom) {
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                const std::uint32_t want = expected_pixel(group, pointer, cell, zoom, x, y, fx_->bank());
                if (picture.pixel(x, y) != want) {
                    QFAIL(qPrintable(QStringLiteral("pointer %1 at %2, %3: %4 instead of %5")
                                         .arg(pointer)
                                         .arg(x)
                                         .arg(y)
                                         .arg(picture.pixel(x, y), 8, 16)
                                         .arg(want, 8, 16)));
                }
            }
        }
    }

    // Every frame and walk of the group shown.
    void check_every_cell(const QImage& picture) {
        const GroupLayout& layout = window().layout();
        // The group shown is used as an index, so this must not be called while the window reports
        // -1, as it does for an image without a sprite table.
        const SpriteGroup& group = test::sample_table().groups[static_cast<std::size_t>(window().group())];
        for (const GroupBlock& block : layout.blocks) {
            for (std::size_t f = 0; f < block.frames.size(); ++f) check_cell(picture, group, block.pointers[f], block.frames[f], layout.zoom);
            // The walk frame is asked for now, not when the picture was taken, so the walk must
            // not move on between the two.
            if (!block.walk.empty()) check_cell(picture, group, walk_pointer(block, window().walk_frame()), block.walk, layout.zoom);
        }
    }

    // A move and a press at view point `at`.
    void click_view(QPoint at) {
        QWidget* view = window().view();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // `sendEvent` delivers the press before it returns, so a test can check the result at
        // once. No release follows; the press alone has to do the work.
        QApplication::sendEvent(view, &press);
    }

    static QPoint middle(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

private slots:
    void init() {
        // Built anew for each test, so selections, edits and window places made in one test's
        // fixture are not carried on in its objects.
        fx_ = std::make_unique<EditorFixture>();
        fx_->open_sample();
    }
    void cleanup() { fx_.reset(); }

    void the_picture_shows_each_direction_mirrored_where_the_game_draws_it() {
        show_window();
        // Keeps the walk on one frame between taking a picture and checking it; from here
        // `step_walk` moves it on.
        window().set_walking(false);
        for (const int count : {8, 9, 16}) {
            const int id = group_with(count);
            QVERIFY2(id >= 0, qPrintable(QString::number(count)));
            const SpriteGroup& group = test::sample_table().groups[static_cast<std::size_t>(id)];
            window().show_group(id);
            const GroupLayout& layout = window().layout();
            // Sixteen pointers make 8 blocks, nine make 5 and eight make 4. Nine frames cannot
            // give five blocks two each, so that case also covers a block with a single frame.
            QCOMPARE(static_cast<int>(layout.blocks.size()), count == 16 ? 8 : count == 9 ? 5 : 4);
            QVERIFY(layout.zoom >= 2);
            QVERIFY(layout.width <= window().view()->width() && layout.height <= window().view()->height());
            const QImage picture = painted();
            int frames = 0;
            for (const GroupBlock& block : layout.blocks) {
                for (std::size_t f = 0; f < block.frames.size(); ++f, ++frames) {
                    check_cell(picture, group, block.pointers[f], block.frames[f], layout.zoom);
                }
                // A block has a walk cell exactly when it has more than one pointer to alternate
                // between.
                QCOMPARE(block.walk.empty(), block.pointers.size() == 1);
                if (!block.walk.empty()) check_cell(picture, group, walk_pointer(block, window().walk_frame()), block.walk, layout.zoom);
            }
            // The frames of all blocks must add up to the group's pointer count.
            QCOMPARE(frames, count);
            // The walk's other frame, one step on.
            window().step_walk();
            const QImage stepped = painted();
            const GroupBlock& first = layout.blocks.front();
            check_cell(stepped, group, walk_pointer(first, window().walk_frame()), first.walk, layout.zoom);
        }
    }

    void the_zoom_follows_the_size_of_the_window() {
        show_window();
        window().show_group(group_with(16));
        // Copied as a number, since the resize changes the layout it comes from.
        const int zoom = window().layout().zoom;
        window().resize(window().width() * 3, window().height() * 3);
        // The resize reaches the layout through events, so the check is retried while they are
        // processed.
        QTRY_VERIFY(window().layout().zoom > zoom);
        QVERIFY(window().layout().width <= window().view()->width() && window().layout().height <= window().view()->height());
        // Lets the paint at the new size happen before the screen is grabbed.
        QApplication::processEvents();
        check_every_cell(on_screen());
    }

    void a_click_on_a_frame_makes_its_sprite_current() {
        show_window();
        const int id = group_with(16);
        window().show_group(id);
        const GroupBlock block = window().layout().blocks[3];  // a copy: the click lays the window out again
        click_view(middle(block.frames[1]));
        const SpriteGroup& group = test::sample_table().groups[static_cast<std::size_t>(id)];
        // The block holds the pointer's index within the group; the table turns that into the
        // sprite the click should have selected.
        const int sprite = test::sample_table().pointers_of(group)[static_cast<std::size_t>(block.pointers[1])].sprite;
        QCOMPARE(fx_->state().current_sprite, sprite);
        QCOMPARE(window().group(), id);  // the group shown uses it, and stays
    }

    void an_edit_on_the_canvas_shows_at_the_next_paint() {
        // Selected before the window opens, so that the group it shows is one that uses sprite 0.
        fx_->dlg().select_sprite(0);
        show_window();
        window().set_walking(false);
        QApplication::processEvents();
        const GroupLayout& layout = window().layout();
        // Points into the window's own layout, so nothing before the last check may lay the window
        // out again.
        const GroupBlock* shows_current = nullptr;
        std::size_t frame = 0;
        const SpriteGroup& group = test::sample_table().groups[static_cast<std::size_t>(window().group())];
        for (const GroupBlock& block : layout.blocks) {
            for (std::size_t f = 0; f < block.frames.size() && shows_current == nullptr; ++f) {
                const GroupPointer& entry = test::sample_table().pointers_of(group)[static_cast<std::size_t>(block.pointers[f])];
                // Only an unmirrored frame will do, because the last check looks for column 3
                // counted from the cell's left edge.
                if (entry.sprite == 0 && (entry.word & kMirroredBit) == 0) {
                    shows_current = &block;
                    frame = f;
                }
            }
        }
        QVERIFY(shows_current != nullptr);
        fx_->dlg().set_drawing_color(9, 0);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(3, 20));
        QCOMPARE(int{fx_->pixel(3, 20)}, 9);
        QApplication::processEvents();  // the paint the edit asked for
        // Read without the `repaint` that `painted` makes: the edit itself must have caused the
        // paint.
        const QImage picture = window().picture();
        // Every frame that shows the sprite, either way round, and the walks.
        check_every_cell(picture);
        const Rect& cell = shows_current->frames[frame];
        const Palette16 palette = test::sample_palette(group.palette);
        // The top left view pixel of sprite pixel (3, 20); at zoom 2 that is 6 across and 40 down
        // from the cell's corner.
        const QRgb drawn = picture.pixel(cell.left + 3 * layout.zoom, cell.top + 20 * layout.zoom);
        // Compares with palette colour 9 directly, without going through the bank as
        // `expected_pixel` does.
        QCOMPARE(drawn, qRgb(palette.red[9], palette.green[9], palette.blue[9]));
    }

    void each_step_of_a_drag_shows_in_the_window_at_its_paint() {
        fx_->dlg().select_sprite(0);
        show_window();
        window().set_walking(false);
        QApplication::processEvents();
        // A rectangle's outline grown, shrunk and turned over its corner, which leaves some
        // frames a few parts to paint and others many.
        qobject_cast<QPushButton*>(fx_->control(kControlToolRectangle))->click();
        fx_->dlg().set_drawing_color(9, 0);
        // The button stays down until the release after the loop, so every corner belongs to one
        // drag anchored at (6, 8).
        fx_->press(Qt::LeftButton, EditorFixture::canvas_point(6, 8));
        // The first two corners grow the outline, (12, 31) shrinks it, (1, 2) lies beyond the
        // anchor on both axes, and the last brings it back to a single point.
        for (const QPoint corner : {QPoint(20, 30), QPoint(21, 32), QPoint(12, 31), QPoint(1, 2), QPoint(6, 8)}) {
            fx_->move_to(EditorFixture::canvas_point(corner.x(), corner.y()));
            QApplication::processEvents();
            // Grabbed from the screen, so a part of a frame left out of a partial paint would show
            // its old pixels here.
            check_every_cell(on_screen());
        }
        fx_->release(Qt::LeftButton, EditorFixture::canvas_point(6, 8));
        // With the drag over, the walk cells are checked on their other frame too.
        window().step_walk();
        QApplication::processEvents();
        check_every_cell(on_screen());
    }

    void the_line_under_the_sprite_tells_its_groups() {
        // Sprite 0 of the sample: Ness Bicycle's down pair, frame 0 plain and frame 1 mirrored.
        fx_->dlg().select_sprite(0);
        QCOMPARE(fx_->dlg().sprite_place(), QStringLiteral("Ness Bicycle (group 7): down, frame 0"));
        // Ness's frames, which the shared header gives to groups 0 and 1 alike.
        const SpriteGroup& ness = test::sample_table().groups[1];
        fx_->dlg().select_sprite(test::sample_table().pointers_of(ness)[4].sprite);
        QCOMPARE(fx_->dlg().sprite_place(), QStringLiteral("None (group 0): down, frame 0; 2 more groups"));
        // The command goes to the first frame of group 1, not to the same frame within it, so the
        // line changes from down to up.
        fx_->dlg().run_command(kCommandNextGroup);
        QCOMPARE(fx_->dlg().current_group(), 1);
        QCOMPARE(fx_->dlg().sprite_place(), QStringLiteral("Ness (group 1): up, frame 0; 2 more groups"));
        // Every line fits beside the window's edges.
        const QLabel* line = nullptr;
        // The label is found by the text it shows now and then kept, since its text changes with
        // every selection below.
        for (const QLabel* label : fx_->dlg().findChildren<QLabel*>()) {
            if (label->text() == fx_->dlg().sprite_place()) line = label;
        }
        QVERIFY(line != nullptr);
        for (const SpriteGroup& group : test::sample_table().groups) {
            for (const GroupPointer& pointer : test::sample_table().pointers_of(group)) {
                fx_->dlg().select_sprite(pointer.sprite);
                QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
                         qPrintable(line->text()));
            }
        }

        // An image the built-in catalogue numbers.
        test::TempDir dir;
        const std::string path = dir.file("plain.smc");
        test::write_whole_file(path, make_catalogue_sample_image());
        // Set before the command runs, which then opens this path.
        fx_->dlg().chosen_path = path;
        fx_->dlg().run_command(kCommandOpenRom);
        QCOMPARE(fx_->dlg().sprite_place(),
                 QStringLiteral("This image has no sprite table: the built-in catalogue numbers its sprites"));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandNextGroup));
        show_window();
        // Without a table there is no group to show: -1 stands for none, and the heading says why.
        QCOMPARE(window().group(), -1);
        QCOMPARE(window().heading(), QStringLiteral("This image has no sprite table"));
    }

    void the_group_commands_stop_at_the_first_and_the_last_group() {
        const SpriteTable& table = test::sample_table();
        fx_->dlg().select_sprite(table.pointers_of(table.groups[1]).front().sprite);
        fx_->type(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().current_group(), 0);
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPreviousGroup));
        // At group 0 the key must change nothing, just as the disabled command says.
        fx_->type(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().current_group(), 0);

        // Group after group to the last, each shown from its first frame.
        for (int group = 1; group < static_cast<int>(table.groups.size()); ++group) {
            fx_->type(Qt::Key_PageDown, Qt::ControlModifier);
            QCOMPARE(fx_->dlg().current_group(), group);
            // Groups can share sprites, as 0 and 1 do, so the sprite alone would not prove the
            // step; the group number is checked as well.
            QCOMPARE(fx_->state().current_sprite, table.pointers_of(table.groups[static_cast<std::size_t>(group)]).front().sprite);
        }
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandNextGroup));
        fx_->type(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().current_group(), static_cast<int>(table.groups.size()) - 1);
        QVERIFY(fx_->dlg().is_command_enabled(kCommandPreviousGroup));
    }

    void the_window_keeps_its_place() {
        show_window();
        // An uneven offset, so that the place differs from where the window first appeared.
        window().move(window().pos() + QPoint(17, 9));
        const QPoint place = window().pos();
        // The second run hides the window, and its place must outlast that.
        fx_->dlg().run_command(kCommandGroupWindow);
        QVERIFY(!window().isVisible());
        // As the next run makes it.
        GroupWindow next(&fx_->dlg(), fx_->document());
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QCOMPARE(next.pos(), place);
    }
};

// The `.moc` include below is needed because a class with Q_OBJECT is defined in this source file
// rather than in a header.
VORNIK_EDITOR_TEST_MAIN(GroupWindowTest)
#include "group_window_test.moc"
