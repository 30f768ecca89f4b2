// The caption and the status line: the open image's name with its unsaved mark, the current
// sprite, the pixel under the pointer, and what a save wrote.

#include <QStatusBar>
#include <cerrno>

#include "app/control_ids.h"
#include "model/command_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/file_faults.h"

using namespace vornik;
using vornik::test::EditorFixture;

// Follows the texts the window shows about its document through strokes, undo, saves and closing.
// caption() and notice() read the title and the passing message, while the sprite and pointer
// parts of the status line come from the dialog's sprite_status() and pointer_status(). dot()
// makes the unsaved changes, and keys or commands then undo, save or discard them. Each test
// starts on a new fixture without an image and opens the sample itself, so the texts of an empty
// window can be checked too.
class EditorStatusTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    QString caption() const { return fx_->dlg().windowTitle(); }
    QString notice() const { return fx_->dlg().status_line()->currentMessage(); }
    // Builds the expected text from the bank, so an image must be open. For sprite 0 it reads
    // "Sprite 0 of 1146, 32 x 48"; numbers count from 0, so the last sprite is 1145 of 1146.
    QString sprite_text(int sprite) const {
        const SpriteRecord& record = fx_->bank()[static_cast<std::size_t>(sprite)];
        return QStringLiteral("Sprite %1 of %2, %3 x %4")
            .arg(sprite)
            .arg(fx_->bank().size())
            .arg(record.width())
            .arg(record.height());
    }
    // A one-pixel pencil dot in colour 9 on the current sprite.
    void dot(int column, int row) {
        // The swatch is clicked on each call, so the dot does not depend on the colour chosen
        // before. The tool does matter: a new window starts with the pencil at line size 1.
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(column, row));
    }
    void go_to(int sprite) { fx_->dlg().select_sprite(sprite); }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    void the_caption_names_the_image_and_marks_unsaved_changes() {
        QCOMPARE(caption(), QStringLiteral("Vornik"));
        fx_->open_sample();
        QCOMPARE(caption(), QStringLiteral("sample.smc - Vornik"));
        dot(1, 1);
        QCOMPARE(caption(), QStringLiteral("*sample.smc - Vornik"));
        // Undo returns to the picture in the file, so the mark goes although a stroke was made;
        // redo brings the difference and the mark back.
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(caption(), QStringLiteral("sample.smc - Vornik"));
        fx_->type(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(caption(), QStringLiteral("*sample.smc - Vornik"));

        // Another sprite's unsaved changes count as well, until they are saved.
        go_to(5);
        QCOMPARE(caption(), QStringLiteral("*sample.smc - Vornik"));
        // Ctrl+S saves just the current sprite, 5, which has no changes. The dot is on sprite 0,
        // so the mark stays until Ctrl+A saves that one too.
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(caption(), QStringLiteral("*sample.smc - Vornik"));
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(caption(), QStringLiteral("sample.smc - Vornik"));

        dot(2, 2);
        fx_->dlg().save_answer = SaveAnswer::discard;
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(caption(), QStringLiteral("Vornik"));
    }

    void the_status_line_shows_the_sprite_and_the_pixel_under_the_pointer() {
        QCOMPARE(fx_->dlg().sprite_status(), QString());
        fx_->open_sample();
        QCOMPARE(fx_->dlg().sprite_status(), sprite_text(0));
        go_to(18);
        QCOMPARE(fx_->dlg().sprite_status(), sprite_text(18));
        go_to(0);  // 32 x 48

        // The colour is read from the sprite at the time of the call, so after an undo the same
        // call gives the restored colour.
        const auto pixel_text = [&](int column, int row) {
            return QStringLiteral("Pixel %1, %2: colour %3").arg(column).arg(row).arg(int{fx_->pixel(column, row)});
        };
        // The first and the last pixel of the 32 x 48 sprite, with one between them.
        for (const QPoint pixel : {QPoint(0, 0), QPoint(5, 7), QPoint(31, 47)}) {
            fx_->move_to(EditorFixture::canvas_point(pixel.x(), pixel.y()));
            QCOMPARE(fx_->dlg().pointer_status(), pixel_text(pixel.x(), pixel.y()));
        }
        // A pixel that changes under the pointer, by a stroke or an undo, is shown anew.
        dot(5, 7);
        QCOMPARE(fx_->dlg().pointer_status(), QStringLiteral("Pixel 5, 7: colour 9"));
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().pointer_status(), pixel_text(5, 7));

        // Off the sprite, on the canvas border, over a control and out of the window: nothing.
        for (const QPoint off : {EditorFixture::canvas_point(32, 3), EditorFixture::canvas_point(3, 48), QPoint(1, 1)}) {
            // Each round first returns to a pixel, so there is a text for the next move to clear.
            fx_->move_to(EditorFixture::canvas_point(5, 7));
            fx_->move_to(off);
            QCOMPARE(fx_->dlg().pointer_status(), QString());
        }
        fx_->move_to(EditorFixture::canvas_point(5, 7));
        // The Enter and Leave events are sent by hand straight to the widgets, so the real
        // pointer's place plays no part.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(fx_->control(kControlSwatchFirst), &enter);
        QCOMPARE(fx_->dlg().pointer_status(), QString());
        fx_->move_to(EditorFixture::canvas_point(5, 7));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(fx_->dlg().client_area(), &leave);
        QCOMPARE(fx_->dlg().pointer_status(), QString());

        // Here the pointer stays on a pixel while the image closes, so the closing itself has to
        // clear the text.
        fx_->move_to(EditorFixture::canvas_point(5, 7));
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().sprite_status(), QString());
        QCOMPARE(fx_->dlg().pointer_status(), QString());
    }

    void a_save_says_what_it_wrote() {
        fx_->open_sample();
        dot(1, 1);
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(notice(), QStringLiteral("Sprite 0 saved"));
        // The Save button's command follows the same path as the key; the sprite was saved a
        // moment ago, so there is nothing to write.
        fx_->dlg().run_command(kControlSaveSprite);
        QCOMPARE(notice(), QStringLiteral("Sprite 0 had no changes to save"));

        for (const int sprite : {3, 7, 700}) {
            go_to(sprite);
            dot(1, 1);
        }
        go_to(9);
        dot(1, 1);
        fx_->type(Qt::Key_Z, Qt::ControlModifier);  // back to the saved picture: nothing to write
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        // Sprites 3, 7 and 700 count. Sprite 0 is already saved, and the dot on sprite 9 was
        // undone.
        QCOMPARE(notice(), QStringLiteral("3 sprites saved"));
        go_to(3);
        dot(2, 2);
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(notice(), QStringLiteral("1 sprite saved"));
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(notice(), QStringLiteral("No sprite had changes to save"));

        // A save that did not reach the file claims nothing.
        fx_->dlg().status_line()->clearMessage();
        test::FaultyFileCalls faults;
        // From here writes to the ROM file fail with the error for a full disk.
        faults.fail_writes_to(fx_->rom_path(), ENOSPC);
        dot(3, 3);
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        // Both keys tried to save and each reported its failure. The dot is still unsaved, so the
        // mark stays in the caption.
        QCOMPARE(fx_->dlg().messages.size(), std::size_t{2});
        QCOMPARE(notice(), QString());
        QCOMPARE(caption(), QStringLiteral("*sample.smc - Vornik"));
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorStatusTest)
#include "editor_status_test.moc"
