// A file dropped on the main window. A PNG picture floats at the top-left of the current
// sprite as a pasted selection does, cut at the sprite's edge; a picture whose colours do not
// fit the sprite's palette is refused with a message naming the file and its first wrong
// pixels. A ROM image is opened as Open ROM opens one.

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/control_ids.h"
#include "rom/rom_texts.h"
#include "tools/sample_image.h"
#include "formats/png_writer.h"
#include "model/command_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/files.h"
#include "tests/support/sample_file.h"
#include "tests/support/temp_dir.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// Sends made-up drag and drop events to the editor's window and checks the sprite, the selection,
// the title and the messages that follow. For pictures, picture_png encodes a PNG in sprite 0's
// palette, write_picture stores it in a temporary folder and drop delivers its path. A picture is
// placed or refused by the time drop returns, whereas a ROM image may open later from the event
// loop, so those tests wait with the QTRY macros. The window and the folder are new for each test.
constexpr int kGrey = 15;  // the index whose colour the tests move off the palette

// Every index but kGrey, different from the sample's own picture almost everywhere.
std::uint8_t picture_index(int x, int y) { return static_cast<std::uint8_t>((x + 2 * y + 5) % kGrey); }

// A w x h picture of picture_index in sprite 0's palette, with kGrey a grey that lies far
// from every colour of it, at the pixels where `grey` says so.
template <typename Grey>
std::vector<std::uint8_t> picture_png(int w, int h, Grey grey) {
    // Pixels go in row by row, one index per byte. picture_index stays within 0..14, for example
    // (9 + 2 * 6 + 5) % 15 = 11 at 9,6, so kGrey appears only where `grey` asks for it.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels.push_back(grey(x, y) ? kGrey : picture_index(x, y));
    }
    Palette16 palette = test::sample_palette(kSlotPalettes[static_cast<std::size_t>(kCatalogue.palette_slot[0])]);
    // Only the picture's copy of the palette changes, not the sprite's. 128 in each channel is the
    // #808080 that the refusal message quotes.
    palette.red[kGrey] = palette.green[kGrey] = palette.blue[kGrey] = 128;
    return encode_indexed_png(w, h, pixels, palette);
}

}  // namespace

class EditorDropTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;
    std::unique_ptr<test::TempDir> dir_;

    std::string write_picture(const std::string& name, const std::vector<std::uint8_t>& png) {
        const std::string path = dir_->file(name);
        test::write_whole_file(path, png);
        return path;
    }

    // Drags the files over the window and, if it takes them, drops them; whether it took them.
    bool drop(const QList<QUrl>& urls) {
        // Both events only point to the mime data, so it has to outlive them.
        QMimeData mime;
        mime.setUrls(urls);
        // The events go to the window itself, so the canvas point is mapped to window coordinates.
        // A picture lands at 0,0 although the pointer is at 10,10.
        const QPoint at = fx_->dlg().client_area()->mapTo(&fx_->dlg(), EditorFixture::canvas_point(10, 10));
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fx_->dlg(), &enter);
        // A refused drag gets no drop event, as with a real window system.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fx_->dlg(), &dropped);
        // True says only that the window took the file: a picture off the palette or a broken one
        // also gives true, followed by a message.
        return dropped.isAccepted();
    }
    bool drop(const std::string& path) { return drop({QUrl::fromLocalFile(QString::fromStdString(path))}); }

    // This refers to the live sprite, so tests that compare with the earlier picture copy it
    // before dropping.
    const PixelGrid& pixels() { return fx_->bank()[0].pixels(); }

private slots:
    void init() {
        fx_ = std::make_unique<EditorFixture>();
        dir_ = std::make_unique<test::TempDir>();
    }
    void cleanup() {
        // The window goes before the folder whose files it was given.
        fx_.reset();
        dir_.reset();
    }

    void a_dropped_picture_floats_at_the_top_left_as_a_paste() {
        fx_->open_sample();
        const PixelGrid original = pixels();
        QVERIFY(drop(write_picture("small.png", picture_png(10, 7, [](int, int) { return false; }))));

        QVERIFY(fx_->dlg().messages.empty());
        QCOMPARE(fx_->state().current_tool, Tool::Select);
        QVERIFY(fx_->state().selection_floating);
        // Right and bottom are exclusive: 10 x 7 pixels at the corner give 0, 0, 10, 7.
        QCOMPARE(fx_->state().selection, (Rect{0, 0, 10, 7}));
        // The loops run past the picture's 10 x 7 to show that its neighbours keep their pixels.
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 14; ++x) {
                const bool inside = x < 10 && y < 7;
                QCOMPARE(pixels().at(x, y), inside ? picture_index(x, y) : original.at(x, y));
            }
        }
        // The picture counts as an unsaved edit while it still floats.
        QVERIFY(fx_->bank()[0].edited);
        QVERIFY(fx_->dlg().is_command_enabled(kCommandUndo));
        QVERIFY(fx_->document().sprite_has_unsaved_changes(0));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));  // the clipboard is not involved

        // Dragged into place over the unchanged picture.
        fx_->press(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        // From 1,1 to 6,4 is a move by 5,3, so the selection becomes 5, 3, 15, 10. The pixel at
        // 0,0 gets its original back and the picture's first pixel shows at 5,3.
        fx_->move_to(EditorFixture::canvas_point(6, 4));
        fx_->release(Qt::LeftButton, EditorFixture::canvas_point(6, 4));
        QCOMPARE(fx_->state().selection, (Rect{5, 3, 15, 10}));
        QCOMPARE(pixels().at(0, 0), original.at(0, 0));
        QCOMPARE(pixels().at(5, 3), picture_index(0, 0));

        // A single undo takes back both the move and the drop.
        fx_->dlg().run_command(kCommandUndo);
        QCOMPARE(pixels(), original);
        QVERIFY(!fx_->state().selection_floating);
        QVERIFY(fx_->state().selection.empty());
    }

    void transparent_selection_shows_the_sprite_through_the_picture() {
        fx_->open_sample();
        const PixelGrid original = pixels();
        // The right click makes colour 3 the one that transparent selection leaves out.
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 3), Qt::RightButton);
        QVERIFY(drop(write_picture("small.png", picture_png(10, 7, [](int, int) { return false; }))));
        auto* transparent = qobject_cast<QAbstractButton*>(fx_->control(kControlTransparentSelection));
        QVERIFY(transparent != nullptr && transparent->isVisible());
        // Switched on after the drop, so it has to redraw a selection that already floats.
        transparent->click();
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 10; ++x) {
                // At 9,2, for example, the index is (9 + 4 + 5) % 15 = 3, so the sprite's own
                // pixel shows there.
                QCOMPARE(pixels().at(x, y), picture_index(x, y) == 3 ? original.at(x, y) : picture_index(x, y));
            }
        }
    }

    void a_larger_picture_is_cut_and_only_its_part_inside_the_sprite_checked() {
        fx_->open_sample();
        const SpriteRecord& sprite = fx_->bank()[0];
        const int w = sprite.width(), h = sprite.height();
        // Grey lies only beyond the sprite's edge, so a check of the entire picture would refuse
        // it.
        const auto outside = [w, h](int x, int y) { return x >= w || y >= h; };
        QVERIFY(drop(write_picture("large.png", picture_png(w + 8, h + 5, outside))));
        QVERIFY(fx_->dlg().messages.empty());
        QCOMPARE(fx_->state().selection, (Rect{0, 0, w, h}));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) QCOMPARE(pixels().at(x, y), picture_index(x, y));
        }
    }

    void a_picture_off_the_palette_is_not_placed_and_the_message_names_it() {
        fx_->open_sample();
        const PixelGrid original = pixels();
        const int depth = fx_->state().undo_history.undo_count;
        // Two wrong pixels lie inside the sprite. Row 60 is wrong across all 40 columns but lies
        // below the sprite, so the message must count 2 and not 42.
        const auto two_inside = [](int x, int y) { return (x == 3 && y == 2) || (x == 0 && y == 5) || y == 60; };
        QVERIFY(drop(write_picture("wrong.png", picture_png(40, 70, two_inside))));

        QCOMPARE(fx_->dlg().messages.size(), std::size_t{1});
        const std::string& message = fx_->dlg().messages.front();
        // rfind from position 0 matches only at the start, so the message has to begin with the
        // bare file name, without its folder.
        QVERIFY2(message.rfind("wrong.png: has 2 pixels that match no colour of the sprite's palette:", 0) == 0,
                 message.c_str());
        QVERIFY2(message.find("\n  3,2 is #808080, nearest is colour ") != std::string::npos, message.c_str());
        QVERIFY2(message.find("\n  0,5 is #808080") != std::string::npos, message.c_str());
        QCOMPARE(pixels(), original);
        QVERIFY(!fx_->state().selection_floating);
        // A refused picture must not leave an undo step that does nothing.
        QCOMPARE(fx_->state().undo_history.undo_count, depth);
        QVERIFY(!fx_->bank()[0].edited);
    }

    void a_broken_picture_is_told_and_changes_nothing() {
        fx_->open_sample();
        const PixelGrid original = pixels();
        // The name gets the file accepted; only reading its two bytes shows that it is no PNG.
        QVERIFY(drop(write_picture("broken.png", {'h', 'i'})));
        QCOMPARE(fx_->dlg().messages, (std::vector<std::string>{"broken.png: is not a PNG file"}));
        QCOMPARE(pixels(), original);
    }

    void only_one_png_file_with_a_rom_open_is_taken() {
        const std::string png = write_picture("small.png", picture_png(4, 4, [](int, int) { return false; }));
        QVERIFY(!drop(png));  // no ROM open
        fx_->open_sample();
        const std::string text = write_picture("notes.txt", {'h', 'i'});
        QVERIFY(!drop(text));
        // The same good file twice: the number of files alone makes the window refuse.
        QVERIFY(!drop({QUrl::fromLocalFile(QString::fromStdString(png)), QUrl::fromLocalFile(QString::fromStdString(png))}));
        // The name ends in .png, but the URL is not a local file.
        QVERIFY(!drop({QUrl(QStringLiteral("https://example.org/small.png"))}));
        // The ending is matched without regard to case.
        QVERIFY(drop(write_picture("UPPER.PNG", picture_png(4, 4, [](int, int) { return false; }))));
        QVERIFY(fx_->dlg().messages.empty());
    }

    void a_dropped_rom_image_opens_after_the_unsaved_question() {
        const std::string other = dir_->file("Other.SFC");
        QVERIFY(write_sample_image(other, false, RomLayout::headerless()));
        QVERIFY(drop(other));  // with no ROM open
        // The drop may return before the ROM is open, so this waits for it.
        QTRY_VERIFY(fx_->document().is_open());
        QCOMPARE(fx_->dlg().windowTitle(), QStringLiteral("Other.SFC - Vornik"));
        QCOMPARE(fx_->dlg().file_dialogs, 0);

        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        // Draws one pixel in colour 9, which gives the ROM the unsaved change that the next drop
        // must ask about.
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        fx_->dlg().save_answer = SaveAnswer::cancel;
        QVERIFY(drop(fx_->rom_path()));
        QTRY_COMPARE(fx_->dlg().save_questions, 1);
        // After Cancel the old ROM stays open and keeps the star of its unsaved change.
        QCOMPARE(fx_->dlg().windowTitle(), QStringLiteral("*Other.SFC - Vornik"));

        fx_->dlg().save_answer = SaveAnswer::discard;
        QVERIFY(drop(fx_->rom_path()));
        QTRY_COMPARE(fx_->dlg().windowTitle(), QStringLiteral("sample.smc - Vornik"));
        // The count runs over the whole test: one question for Cancel and one for Discard.
        QCOMPARE(fx_->dlg().save_questions, 2);

        // One that cannot be opened says so, as Open ROM does.
        QVERIFY(drop(dir_->file("missing.smc")));
        QTRY_COMPARE(fx_->dlg().messages, std::vector<std::string>{kOpenErrorText});
        // The failed open leaves the earlier ROM in place.
        QVERIFY(fx_->document().is_open());
        QVERIFY(!drop({QUrl::fromLocalFile(QString::fromStdString(other)),
                       QUrl::fromLocalFile(QString::fromStdString(fx_->rom_path()))}));
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorDropTest)
#include "editor_drop_test.moc"
