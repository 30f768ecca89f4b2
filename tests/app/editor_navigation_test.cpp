// Finding sprites: "<", ">", the sprite number box and what selecting a sprite resets, and
// the canvas, preview, swatches and cursor that follow.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "app/color_swatch.h"
#include "app/sprite_picker_dlg.h"
#include "model/command_ids.h"
#include "app/control_ids.h"
#include "res/cursor_hot_spots.h"
#include "tests/app/editor_fixture.h"
#include "tools/sample_image.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// Checks what follows when another sprite becomes the current one, through the number box, the
// arrow buttons or select_sprite(). The two rgb_of() overloads turn a palette entry and a swatch's
// components into the same QRgb form, so that state, swatches and pixels of grabbed images can be
// compared directly. init() opens the sample before each test, which therefore starts on sprite 0,
// and cleanup() drops the fixture again. Many checks read the screen through grabs of the canvas
// and the preview instead of trusting the state alone.
QRgb rgb_of(const Palette16& palette, int k) {
    return qRgb(palette.red[static_cast<std::size_t>(k)], palette.green[static_cast<std::size_t>(k)],
                palette.blue[static_cast<std::size_t>(k)]);
}

QRgb rgb_of(const CColorSwatch* swatch) { return qRgb(swatch->red, swatch->green, swatch->blue); }

}  // namespace

// The tests lean on facts of the sample image: 1146 sprites, a different palette slot for sprite
// 48, a size of 64 x 80 for sprite 18, and colour k + 1 at column k of row 7. A change to the
// sample has to keep these or change the numbers here with it.
class EditorNavigationTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    QLineEdit* number_box() const { return qobject_cast<QLineEdit*>(fx_->control(kControlSpriteNumber)); }
    // The cast gives null for a control of another class, so the id must be that of a swatch or of
    // one of the two indicators.
    CColorSwatch* swatch(int id) const { return qobject_cast<CColorSwatch*>(fx_->control(id)); }
    QPushButton* button(int id) const { return qobject_cast<QPushButton*>(fx_->control(id)); }
    // grab() makes the widget paint itself into a pixmap, so the image is what a paint gives at
    // this moment. Its pixels are addressed with the client area's own coordinates, the same that
    // canvas_point() returns, which holds at a device pixel ratio of 1.
    QImage canvas_on_screen() const { return fx_->dlg().client_area()->grab().toImage(); }

private slots:
    void init() {
        fx_ = std::make_unique<EditorFixture>();
        fx_->open_sample();
    }
    void cleanup() { fx_.reset(); }

    void typing_into_the_number_box_selects_as_it_goes() {
        QLineEdit* box = number_box();
        box->setFocus();
        box->selectAll();
        fx_->type(Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        QCOMPARE(fx_->state().current_sprite, 0);

        // The sample follows its own table: 1146 sprites, the last 1145.
        const std::pair<char, int> steps[] = {{'5', 5}, {'0', 50}, {'0', 500}, {'0', 1145}};
        for (const auto& [digit, sprite] : steps) {
            fx_->type_text(QString(QChar::fromLatin1(digit)));
            QCOMPARE(fx_->state().current_sprite, sprite);
        }
        QCOMPARE(box->text(), QStringLiteral("1145"));

        box->selectAll();
        // The typed digits replace the selected text. A number in range is left as typed, so the
        // leading zeros stay although sprite 7 is current.
        fx_->type_text(QStringLiteral("007"));
        QCOMPARE(fx_->state().current_sprite, 7);
        QCOMPARE(box->text(), QStringLiteral("007"));

        fx_->type_text(QStringLiteral("x-"));  // digits only
        QCOMPARE(box->text(), QStringLiteral("007"));
    }

    void the_arrows_step_and_clamp_but_always_select() {
        QCOMPARE(number_box()->text(), QStringLiteral("0"));
        button(kControlNextSprite)->click();
        QCOMPARE(fx_->state().current_sprite, 1);
        QCOMPARE(number_box()->text(), QStringLiteral("1"));
        button(kControlPrevSprite)->click();
        QCOMPARE(fx_->state().current_sprite, 0);

        // At the ends the same sprite is selected again, which empties the undo history.
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        QVERIFY(fx_->dlg().is_command_enabled(kCommandUndo));
        button(kControlPrevSprite)->click();
        QCOMPARE(fx_->state().current_sprite, 0);
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandUndo));

        // Sprite 1145 is the last, so ">" has nowhere to go and must select it again, as "<" does
        // at 0.
        fx_->dlg().select_sprite(1145);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        button(kControlNextSprite)->click();
        QCOMPARE(fx_->state().current_sprite, 1145);
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandUndo));
    }

    void selecting_a_sprite_ends_the_selection_and_shows_its_palette() {
        qobject_cast<QPushButton*>(fx_->control(kControlToolSelect))->click();
        // The drag from pixel 1, 1 to pixel 5, 5 with the Select tool leaves a selection that the
        // change of sprite then has to end.
        fx_->press(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        fx_->move_to(EditorFixture::canvas_point(5, 5));
        fx_->release(Qt::LeftButton, EditorFixture::canvas_point(5, 5));
        QVERIFY(!fx_->state().selection.empty());

        // The colour numbers are chosen on sprite 0. They must survive the change as 5 and 12,
        // while the colours shown for them come from the new sprite's palette.
        QTest::mouseClick(swatch(kControlSwatchFirst + 5), Qt::LeftButton);
        QTest::mouseClick(swatch(kControlSwatchFirst + 12), Qt::RightButton);
        // Sprite 48 has another palette slot than sprite 0.
        QVERIFY(fx_->bank()[48].palette_number != fx_->bank()[0].palette_number);
        fx_->dlg().select_sprite(48);
        QVERIFY(fx_->state().selection.empty());
        const Palette16& palette = fx_->bank()[48].palette;
        QVERIFY(fx_->state().current_palette == palette);
        for (int k = 0; k < 16; ++k) QCOMPARE(rgb_of(swatch(kControlSwatchFirst + k)), rgb_of(palette, k));
        QCOMPARE(fx_->state().primary_color, 5);
        QCOMPARE(fx_->state().secondary_color, 12);
        QCOMPARE(rgb_of(swatch(kControlPrimaryIndicator)), rgb_of(palette, 5));
        QCOMPARE(rgb_of(swatch(kControlSecondaryIndicator)), rgb_of(palette, 12));
    }

    void a_right_click_on_a_swatch_and_the_eyedropper_set_the_secondary_colour() {
        const Palette16& palette = fx_->state().current_palette;
        QTest::mouseClick(swatch(kControlSwatchFirst + 9), Qt::RightButton);
        QCOMPARE(fx_->state().secondary_color, 9);
        QCOMPARE(rgb_of(swatch(kControlSecondaryIndicator)), rgb_of(palette, 9));

        // Row 7 of the sample holds colour k + 1 at column k.
        button(kControlToolEyedropper)->click();
        // Column 2 of row 7 holds colour 3, and column 6, clicked next with the left button, holds
        // colour 7.
        fx_->click(Qt::RightButton, EditorFixture::canvas_point(2, 7));
        QCOMPARE(fx_->state().secondary_color, 3);
        QCOMPARE(rgb_of(swatch(kControlSecondaryIndicator)), rgb_of(palette, 3));
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(6, 7));
        QCOMPARE(fx_->state().primary_color, 7);
        QCOMPARE(rgb_of(swatch(kControlPrimaryIndicator)), rgb_of(palette, 7));

        // The pencil then paints with both.
        button(kControlToolPencil)->click();
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(20, 20));
        fx_->click(Qt::RightButton, EditorFixture::canvas_point(21, 20));
        QCOMPARE(fx_->pixel(20, 20), std::uint8_t{7});
        QCOMPARE(fx_->pixel(21, 20), std::uint8_t{3});
    }

    void the_indicators_pass_clicks_on_but_buttons_keep_theirs() {
        // A right press anywhere on the window's own area takes an undo snapshot.
        QWidget* indicator = fx_->control(kControlSecondaryIndicator);
        // geometry() is given in the parent's coordinates, so the indicator's centre can be used
        // as a point of the client area.
        QTest::mouseClick(fx_->dlg().client_area(), Qt::RightButton, {}, indicator->geometry().center());
        QVERIFY(fx_->dlg().is_command_enabled(kCommandUndo));
        // Selecting the sprite again empties the undo history, so a snapshot taken by one of the
        // next two clicks would show.
        fx_->dlg().select_sprite(0);

        QTest::mouseClick(button(kControlSaveAll), Qt::RightButton);
        QTest::mouseClick(fx_->control(kControlSwatchFirst), Qt::RightButton);
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandUndo));
    }

    void every_paint_shows_the_sprite_as_it_is_now() {
        const QPoint spot = EditorFixture::canvas_point(3, 3);
        // The pixel is set in the bank with no call to the window, so colour 14 can appear only if
        // painting reads the sprite afresh.
        fx_->bank()[0].edit_pixels().at(3, 3) = 14;  // changed behind the window's back
        QCOMPARE(canvas_on_screen().pixel(spot), rgb_of(fx_->bank()[0].palette, 14));

        // The answer is set before the closing, so that a question about unsaved changes is met
        // with discard.
        fx_->dlg().save_answer = SaveAnswer::discard;
        fx_->dlg().run_command(kCommandCloseRom);
        QVERIFY(!fx_->document().is_open());
        // With no image open the same spot is plain grey, and the middle of the 64 x 80 preview is
        // black.
        QCOMPARE(canvas_on_screen().pixel(spot), qRgb(0x7F, 0x7F, 0x7F));
        const QImage preview = fx_->control(kControlPreview)->grab().toImage();
        QCOMPARE(preview.pixel(32, 40), qRgb(0, 0, 0));
    }

    // A sprite nothing has shown since the opening, reached by its number: the canvas's and the
    // preview's picture is the file's.
    void a_sprite_gone_to_by_number_shows_the_files_picture() {
        constexpr int kSprite = 777;
        qobject_cast<QLineEdit*>(fx_->control(kControlSpriteNumber))->setText(QString::number(kSprite));
        QCOMPARE(fx_->state().current_sprite, kSprite);
        const SpriteRecord& sprite = fx_->bank()[kSprite];
        // The expected picture comes from the sample's own generator and not from the bank, so a
        // fault in reading the sprite would show as well as one in painting it.
        const PixelGrid picture = sample_sprite_picture(kSprite);
        const QImage preview = fx_->control(kControlPreview)->grab().toImage();
        const QImage canvas = canvas_on_screen();
        // The preview centres the sprite in its 64 x 80 area. A sprite of 32 x 48 would start at
        // 32 - 16 = 16 across and 40 - 24 = 16 down.
        const int left = 32 - sprite.width() / 2;
        const int top = 40 - sprite.height() / 2;
        for (int y = 0; y < sprite.height(); ++y) {
            for (int x = 0; x < sprite.width(); ++x) {
                const QRgb expected = rgb_of(sprite.palette, picture.at(x, y));
                // One comparison covers both pictures at each pixel, and QFAIL ends the test at
                // the first difference and names its place.
                if (preview.pixel(left + x, top + y) != expected || canvas.pixel(EditorFixture::canvas_point(x, y)) != expected) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
                }
            }
        }
    }

    void the_preview_shows_every_pixel_of_the_largest_sprite() {
        // A sprite of 64 x 80 fills the preview with no margin, so its two opposite corners must
        // land on the preview's own corners. They are coloured before the selection, which then
        // shows them.
        fx_->bank()[18].edit_pixels().at(63, 79) = 9;  // the corner opposite the origin
        fx_->bank()[18].edit_pixels().at(0, 0) = 9;
        fx_->dlg().select_sprite(18);
        const QImage preview = fx_->control(kControlPreview)->grab().toImage();
        QCOMPARE(preview.size(), QSize(64, 80));
        QCOMPARE(preview.pixel(63, 79), rgb_of(fx_->bank()[18].palette, 9));
        QCOMPARE(preview.pixel(0, 0), rgb_of(fx_->bank()[18].palette, 9));
    }

    void the_pointer_shows_the_tool_over_the_sprite() {
        QWidget* area = fx_->dlg().client_area();
        fx_->move_to(EditorFixture::canvas_point(4, 4));
        QCOMPARE(area->cursor().hotSpot(), QPoint(7, 22));
        button(kControlToolEyedropper)->click();
        // The eyedropper's cursor is checked after a further move over the sprite, so the canvas
        // has seen the pointer since the tool changed.
        fx_->move_to(EditorFixture::canvas_point(5, 4));
        QCOMPARE(area->cursor().hotSpot(), QPoint(5, 17));
        fx_->move_to(QPoint(400, 300));  // on the grey beside the sprite
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
    }

    void the_picker_hides_on_a_press_on_the_canvas_but_not_on_the_arrows() {
        button(kControlPickerButton)->click();
        CSpritePickerDlg* picker = fx_->dlg().picker();
        QVERIFY(picker->isVisible());
        button(kControlNextSprite)->click();
        QVERIFY(picker->isVisible());
        // The point lies beside the sprite, so a press hides the picker even where there is no
        // pixel to paint.
        fx_->click(Qt::LeftButton, QPoint(400, 300));
        QVERIFY(!picker->isVisible());
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorNavigationTest)
#include "editor_navigation_test.moc"
