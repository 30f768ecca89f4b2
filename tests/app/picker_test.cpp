// The sprite picker: where it hangs, which page it shows, what a press selects, and what its
// thumbnails show.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/dialog_units.h"
#include "app/sprite_picker_dlg.h"
#include "app/spin_control.h"
#include "rom/rom_open.h"
#include "tests/support/fake_host.h"
#include "tools/sample_image.h"

using namespace vornik;

namespace {

// Drives a real CSpritePickerDlg over a sample image and checks its place, paging, hit testing,
// selection and thumbnails. The image is written once per run; init() then opens it into a new
// document and builds a new state, owner window and picker for each test. The picker works on that
// document and state by reference, so a test changes them directly and looks at the result.
// Showing goes through show_with_current(), and mouse input is sent straight to the picker, a move
// before a press because the press acts on the position the move stored. Expected thumbnail
// colours come from a sprite's own palette through palette_rgb().
QRgb palette_rgb(const Palette16& palette, int k) {
    const auto i = static_cast<std::size_t>(k);
    return qRgb(palette.red[i], palette.green[i], palette.blue[i]);
}

}  // namespace

class PickerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Shared by the whole run. The tests edit only the opened document, so each init() reads the
    // same bytes again.
    std::string rom_path_;
    std::unique_ptr<SpriteDocument> document_;
    std::unique_ptr<EditorState> state_;
    // Owns button_ and picker_ as their Qt parent. It is declared after document_ and state_, so
    // that it is destroyed before the objects the picker refers to.
    std::unique_ptr<QWidget> owner_;
    // Plain pointers into owner_'s children: between cleanup() and the next init() they point to
    // nothing valid.
    QPushButton* button_ = nullptr;
    CSpritePickerDlg* picker_ = nullptr;

    // Mouse input in the picker's client pixels, delivered to the picker itself.
    void mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton) {
        // Widget coordinates count the frame, so client (0, 0) is widget (kFrameWidth,
        // kFrameWidth).
        const QPointF local(x + CSpritePickerDlg::kFrameWidth, y + CSpritePickerDlg::kFrameWidth);
        // A press lists its own button as held, while a move has none held, as Qt reports real
        // input.
        QMouseEvent event(type, local, picker_->mapToGlobal(local), button,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        // sendEvent() delivers at once, so the picker has handled the event when this returns and
        // the caller can check the result without an event loop.
        QApplication::sendEvent(picker_, &event);
    }
    void move_to(int x, int y) { mouse(QEvent::MouseMove, x, y); }
    void left_press_at(int x, int y) { mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton); }

    void show_with_current(int sprite) {
        // This must come before the show, which takes the page from the current sprite.
        state_->current_sprite = sprite;
        picker_->show_picker(button_);
        // A failure here returns only from this helper: the test is marked as failed, but its body
        // runs on.
        QVERIFY(QTest::qWaitForWindowExposed(picker_));
    }

    // One click on the left (down) or right (up) arrow of the page spin.
    void click_page_arrow(bool up) {
        SpinControl* spin = picker_->page_spin();
        // Both points are the third pixel column from their edge: 2 from the left, width() - 3
        // from the right.
        QTest::mouseClick(spin, Qt::LeftButton, {},
                          QPoint(up ? spin->width() - 3 : 2, spin->height() / 2));
    }

private slots:
    // Runs once before all tests; if it fails, Qt Test runs none of them.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        rom_path_ = dir_.filePath(QStringLiteral("sample.smc")).toStdString();
        QVERIFY(write_sample_image(rom_path_).ok);
    }

    void init() {
        document_ = std::make_unique<SpriteDocument>();
        state_ = std::make_unique<EditorState>();
        test::FakeHost prompt;
        QVERIFY(document_->open(rom_path_, prompt));

        owner_ = std::make_unique<QWidget>();
        owner_->setGeometry(100, 120, 560, 380);
        button_ = new QPushButton(owner_.get());
        button_->setGeometry(dialog_rect(343, 50, 11, 12));
        picker_ = new CSpritePickerDlg(owner_.get(), *document_, *state_);
        owner_->show();
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
    }
    // Deletes the button and the picker with their owner while the document and state are still
    // alive. Without it the next init() would replace those two under a picker that still refers
    // to them.
    void cleanup() { owner_.reset(); }

    void is_created_hidden_as_an_owned_pop_up() {
        QVERIFY(!picker_->isVisible());
        // Together with the parent checked next, this means a top-level window that is still
        // owned: it can reach beyond the owner's edges, yet is deleted with it.
        QVERIFY(picker_->isWindow());
        QCOMPARE(picker_->parentWidget(), owner_.get());
        QVERIFY(picker_->windowFlags() & Qt::FramelessWindowHint);
    }

    void hangs_below_the_button_with_right_edges_in_line() {
        show_with_current(0);
        // One past the button's last pixel both ways. It is compared with x() + width() because
        // QRect::right() would give one less.
        const QPoint corner = button_->mapToGlobal(QPoint(button_->width(), button_->height()));
        const QRect placed = picker_->frameGeometry();
        QCOMPARE(placed.x() + placed.width(), corner.x());
        QCOMPARE(placed.y(), corner.y());
    }

    // The page is the sprite number divided by 8, rounded down: 7 is the last sprite of page 0, 8
    // the first of page 1, and 1143 = 142 * 8 + 7 the last of page 142.
    void shows_the_page_of_the_current_sprite_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("page");
        QTest::newRow("sprite 7") << 7 << 0;
        QTest::newRow("sprite 8") << 8 << 1;
        QTest::newRow("sprite 1143") << 1143 << 142;
    }
    void shows_the_page_of_the_current_sprite() {
        QFETCH(int, current);
        QFETCH(int, page);
        show_with_current(current);
        QCOMPARE(picker_->page(), page);
        QCOMPARE(picker_->page_box()->text(), QString::number(page));
        for (int k = 0; k < 8; ++k) QCOMPARE(picker_->label(k)->text(), QString::number(page * 8 + k));
    }

    void page_spin_steps_one_page_and_stops_at_the_ends() {
        show_with_current(3);
        // Sprite 3 is on page 0, so the step down has nowhere to go and the page stays 0.
        click_page_arrow(false);
        QCOMPARE(picker_->page(), 0);
        click_page_arrow(true);
        QCOMPARE(picker_->page(), 1);
        QCOMPARE(picker_->label(0)->text(), QStringLiteral("8"));
        // Keys given to the picker itself: the offscreen platform does not always activate it.
        QTest::keyClick(picker_, Qt::Key_Up);
        QCOMPARE(picker_->page(), 2);
        QTest::keyClick(picker_, Qt::Key_Down);
        QCOMPARE(picker_->page(), 1);

        // Hidden first because a show request to a visible picker keeps its page, and 1145 would
        // not be brought up.
        picker_->hide();
        // The last page holds the sample's last two sprites, 1144 and 1145, and empty slots.
        show_with_current(1145);
        // 1145 / 8 gives page 143, the last, so the step up must change nothing.
        click_page_arrow(true);
        QCOMPARE(picker_->page(), 143);
        QCOMPARE(picker_->page_box()->text(), QStringLiteral("143"));
        QCOMPARE(picker_->label(1)->text(), QStringLiteral("1145"));
        // This slot would be sprite 1146, which does not exist, so its label is empty.
        QCOMPARE(picker_->label(2)->text(), QString());
    }

    void showing_again_while_shown_keeps_page_and_place() {
        show_with_current(7);
        click_page_arrow(true);
        const QRect placed = picker_->frameGeometry();
        // Sprite 500 is on page 62, so a picker that followed it would leave page 1.
        state_->current_sprite = 500;
        picker_->show_picker(button_);
        QCOMPARE(picker_->page(), 1);
        QCOMPARE(picker_->frameGeometry(), placed);
    }

    // Pins the edges to the pixel: x = 69 is the last column of slot 0, 70 to 76 are the gap, and
    // 77 is the first column of slot 1. The value -1 stands for no slot.
    void hit_rectangles_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("slot");
        QTest::newRow("(70, 40)") << 70 << 40 << -1;
        QTest::newRow("(69, 40)") << 69 << 40 << 0;
        for (int x = 71; x <= 76; ++x) QTest::addRow("(%d, 40)", x) << x << 40 << -1;
        QTest::newRow("(77, 40)") << 77 << 40 << 1;
        QTest::newRow("top left of slot 0") << 6 << 6 << 0;
        QTest::newRow("left of slot 0") << 5 << 6 << -1;
        QTest::newRow("between the rows") << 100 << 95 << -1;
        QTest::newRow("bottom right of slot 7") << 287 << 187 << 7;
        QTest::newRow("below slot 7") << 287 << 188 << -1;
    }
    void hit_rectangles() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, slot);
        QCOMPARE(CSpritePickerDlg::slot_at(x, y), slot);
    }

    void press_on_a_thumbnail_selects_it_and_hides() {
        show_with_current(16);
        QSignalSpy chosen(picker_, &CSpritePickerDlg::sprite_chosen);
        // Sprite 16 brings up page 2, so slot 5 is sprite 2 * 8 + 5 = 21.
        move_to(100, 150);    // slot 5
        left_press_at(10, 10);  // judged by the stored position, not by this one
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 21);
        QCOMPARE(state_->current_sprite, 21);
        QVERIFY(!picker_->isVisible());

        // The position stored during the last showing still counts.
        show_with_current(0);
        // No move comes before this press. The stored (100, 150) still gives slot 5, now on page
        // 0, so sprite 5 is chosen although the press lies in the upper row.
        left_press_at(200, 40);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1).at(0).toInt(), 5);
    }

    void press_between_thumbnails_keeps_it_open() {
        show_with_current(0);
        QSignalSpy chosen(picker_, &CSpritePickerDlg::sprite_chosen);
        // x = 73 lies in the gap between slots 0 and 1, where slot_at() gives -1.
        move_to(73, 40);
        left_press_at(73, 40);
        QCOMPARE(chosen.count(), 0);
        QVERIFY(picker_->isVisible());
    }

    void hand_cursor_over_a_thumbnail_only() {
        show_with_current(0);
        move_to(30, 30);
        // The hand is a cursor made from a picture, so Qt reports BitmapCursor and not one of its
        // standard shapes.
        QCOMPARE(picker_->cursor().shape(), Qt::BitmapCursor);
        move_to(30, 95);
        QCOMPARE(picker_->cursor().shape(), Qt::ArrowCursor);
    }

    void enter_and_escape_hide_it() {
        // Each key gets its own showing, since the one before has hidden the picker.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            show_with_current(0);
            QTest::keyClick(picker_, key);
            QVERIFY(!picker_->isVisible());
        }
    }

    void thumbnails_show_each_sprite_in_its_own_palette_with_unsaved_edits() {
        const int s = 1137;  // slot 1 of the last page
        SpriteRecord& sprite = document_->bank()[s];
        const int w = sprite.width();
        const int h = sprite.height();
        // An empty sprite would have no last pixel to edit below.
        QVERIFY(w > 0 && h > 0);
        // The palette on show for another sprite must not colour the thumbnails.
        state_->current_palette = Palette16{};
        state_->current_palette.red.fill(200);
        sprite.edit_pixels().at(w - 1, h - 1) = 0x13;  // colour 3, with stray high bits
        // 1143 / 8 is page 142, whose slot 1 is 142 * 8 + 1 = 1137, the sprite just edited.
        show_with_current(1143);

        const QImage shown = picker_->thumbnail(1);
        // Centres the sprite on (32, 40) of the 64 x 80 thumbnail, with halves rounded down: a
        // width of 15 starts at 32 - 7 = 25 and ends at 39.
        const int left = 32 - w / 2;
        const int top = 40 - h / 2;
        QCOMPARE(shown.size(), QSize(64, 80));
        // Goes over the whole thumbnail and not just the sprite, so the surround must be black as
        // well.
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 64; ++x) {
                const bool inside = left <= x && x < left + w && top <= y && y < top + h;
                // Only the low four bits are the colour: 0x13 & 0x0F = 3.
                const QRgb expected = inside ? palette_rgb(sprite.palette, sprite.pixels().at(x - left, y - top) & 0x0F)
                                             : qRgb(0, 0, 0);
                if (shown.pixel(x, y) != expected) QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
        // The pixel set to 0x13, checked against a plain 3 so that the result does not rest on the
        // mask used in the loop.
        QCOMPARE(shown.pixel(left + w - 1, top + h - 1), palette_rgb(sprite.palette, 3));

        // An edit made while the picker is shown appears at its next repaint.
        sprite.edit_pixels().at(0, 0) = 5;
        // repaint() paints before it returns, unlike update(), so the thumbnail can be read on the
        // next line.
        picker_->repaint();
        QCOMPARE(picker_->thumbnail(1).pixel(left, top), palette_rgb(sprite.palette, 5));
    }

    // Sprites nothing has shown since the opening: the page decodes them from the file's bytes.
    void thumbnails_of_sprites_not_yet_shown_are_the_files_pictures() {
        show_with_current(20);  // page 2: sprites 16..23
        for (int slot = 0; slot < 8; ++slot) {
            const int s = 16 + slot;
            // Only size and palette are taken from the record. The expected pixels come from the
            // sample's own picture, so a decoding mistake cannot appear on both sides of the
            // comparison.
            const SpriteRecord& sprite = document_->bank()[static_cast<std::size_t>(s)];
            const PixelGrid picture = sample_sprite_picture(s);
            const QImage shown = picker_->thumbnail(slot);
            const int left = 32 - sprite.width() / 2;
            const int top = 40 - sprite.height() / 2;
            for (int y = 0; y < sprite.height(); ++y) {
                for (int x = 0; x < sprite.width(); ++x) {
                    if (shown.pixel(left + x, top + y) != palette_rgb(sprite.palette, picture.at(x, y))) {
                        QFAIL(qPrintable(QStringLiteral("sprite %1, pixel %2, %3").arg(s).arg(x).arg(y)));
                    }
                }
            }
        }
    }

    void without_a_rom_the_spin_still_counts_but_nothing_is_redrawn() {
        show_with_current(40);
        test::FakeHost prompt;
        prompt.save_answer = SaveAnswer::discard;
        QVERIFY(document_->close(prompt));
        // Sprite 40 is on page 5. The spin's box goes on to 6, while page() and the labels stay
        // with the page last drawn.
        click_page_arrow(true);
        QCOMPARE(picker_->page_box()->text(), QStringLiteral("6"));
        QCOMPARE(picker_->page(), 5);
        QCOMPARE(picker_->label(0)->text(), QStringLiteral("40"));

        QSignalSpy chosen(picker_, &CSpritePickerDlg::sprite_chosen);
        // Slot 0 counts from the drawn page, so the choice is 5 * 8 + 0 = 40 and not the 48 that
        // the box would suggest.
        move_to(30, 30);
        left_press_at(30, 30);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 40);
        QVERIFY(!picker_->isVisible());
    }
};

QTEST_MAIN(PickerTest)
#include "picker_test.moc"
