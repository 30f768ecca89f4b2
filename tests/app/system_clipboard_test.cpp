// The system clipboard: Cut and Copy put a picture there, Paste takes one that another
// program put there later, placed and colour-checked as a dropped picture is.

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/control_ids.h"
#include "model/command_ids.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

class SystemClipboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    QClipboard* clipboard() const { return QGuiApplication::clipboard(); }
    const SpriteRecord& sprite() const { return fx_->bank()[static_cast<std::size_t>(fx_->state().current_sprite)]; }
    QRgb colour(int index) const {
        if (index == 0) return qRgba(0, 0, 0, 0);
        const Palette16& palette = sprite().palette;
        return qRgb(palette.red[index], palette.green[index], palette.blue[index]);
    }

    // Sprite pixels (c0, r0) to (c1, r1) selected with the Select tool.
    void select(int c0, int r0, int c1, int r1) {
        qobject_cast<QAbstractButton*>(fx_->control(kControlToolSelect))->click();
        fx_->move_to(EditorFixture::canvas_point(c0, r0));
        fx_->press(Qt::LeftButton, EditorFixture::canvas_point(c0, r0));
        fx_->move_to(EditorFixture::canvas_point(c1, r1));
        fx_->release(Qt::LeftButton, EditorFixture::canvas_point(c1, r1));
    }
    // What the clipboard shows of the current sprite's pixels from (left, top), as colours.
    void compare_with_sprite(const QImage& image, int left, int top) {
        const QImage colours = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QCOMPARE(colours.pixel(x, y), colour(fx_->pixel(left + x, top + y)));
            }
        }
    }
    // A picture as another program would put it there: `w` x `h` in the sprite's colour
    // `index`, with one pixel of a colour not in the palette at `odd` if given.
    void put_foreign_picture(int w, int h, int index, QPoint odd = {-1, -1}) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(colour(index));
        if (image.valid(odd)) image.setPixel(odd, qRgb(128, 128, 128));
        clipboard()->setImage(image);
    }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    void copy_and_cut_put_the_picture_there_with_colour_0_transparent() {
        fx_->open_sample();
        fx_->type(Qt::Key_C, Qt::ControlModifier);  // the whole sprite: its area
        QImage image = clipboard()->image();
        QCOMPARE(image.size(), QSize(sprite().width(), sprite().height()));
        compare_with_sprite(image, 0, 0);
        QCOMPARE(qAlpha(image.convertToFormat(QImage::Format_ARGB32).pixel(0, 0)), 0);  // the sample's corner is colour 0

        select(2, 6, 12, 10);
        const Rect selected = fx_->state().selection;
        QCOMPARE(selected, (Rect{2, 6, 12, 10}));
        const PixelGrid before = sprite().pixels();
        fx_->type(Qt::Key_X, Qt::ControlModifier);
        image = clipboard()->image();
        QCOMPARE(image.size(), QSize(10, 4));
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(sprite().pixels() == before);
        compare_with_sprite(image, 2, 6);
    }

    void paste_takes_a_newer_picture_from_another_program() {
        fx_->open_sample();
        select(0, 0, 4, 4);
        fx_->type(Qt::Key_C, Qt::ControlModifier);
        put_foreign_picture(6, 3, 9);
        fx_->type(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(fx_->dlg().messages.empty());
        QCOMPARE(fx_->state().selection, (Rect{0, 0, 6, 3}));
        QVERIFY(fx_->state().selection_floating);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x) QCOMPARE(fx_->pixel(x, y), std::uint8_t{9});

        // Our own copy is the newer one again after a Copy: it comes back exactly, as before.
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        select(5, 5, 8, 7);
        fx_->type(Qt::Key_C, Qt::ControlModifier);
        fx_->type(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fx_->state().selection, (Rect{0, 0, 3, 2}));

        // Text another program copied is no picture: Paste keeps to our own copy.
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        clipboard()->setText(QStringLiteral("hello"));
        QVERIFY(fx_->dlg().is_command_enabled(kCommandPaste));
        fx_->type(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fx_->state().selection, (Rect{0, 0, 3, 2}));
    }

    void a_larger_picture_is_cut_and_one_off_the_palette_refused_as_a_drop_is() {
        fx_->open_sample();
        const int w = sprite().width(), h = sprite().height();
        put_foreign_picture(w + 40, h + 40, 3, {w + 5, 2});  // the odd pixel lies outside
        fx_->type(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(fx_->dlg().messages.empty());
        QCOMPARE(fx_->state().selection, (Rect{0, 0, w, h}));

        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        const PixelGrid before = sprite().pixels();
        const int depth = fx_->state().undo_history.undo_count;
        put_foreign_picture(8, 8, 3, {4, 2});
        fx_->type(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().messages.size(), std::size_t{1});
        const std::string& message = fx_->dlg().messages.front();
        QVERIFY2(message.rfind("Clipboard picture: has 1 pixel that matches no colour of the sprite's palette:", 0) == 0,
                 message.c_str());
        QVERIFY2(message.find("\n  4,2 is #808080, nearest is colour ") != std::string::npos, message.c_str());
        QVERIFY(sprite().pixels() == before);
        QCOMPARE(fx_->state().undo_history.undo_count, depth);
    }

    void a_picture_from_another_program_enables_paste_while_a_rom_is_open() {
        put_foreign_picture(4, 4, 0);
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));  // no ROM
        fx_->open_sample();
        QVERIFY(fx_->dlg().is_command_enabled(kCommandPaste));
        clipboard()->setText(QStringLiteral("hello"));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));
        put_foreign_picture(4, 4, 0);
        QVERIFY(fx_->dlg().is_command_enabled(kCommandPaste));
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));
    }
};

VORNIK_EDITOR_TEST_MAIN(SystemClipboardTest)
#include "system_clipboard_test.moc"
