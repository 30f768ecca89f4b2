// The sprite picker in the main window: the picker button shows it, a thumbnail click
// selects in the main window, and which of the main window's events hide it.

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/sprite_picker_dlg.h"
#include "model/command_ids.h"
#include "app/control_ids.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

// Checks the picker as part of the main window: the picker button brings it up, a press on a
// thumbnail changes the window's current sprite, and some of the window's events hide it while
// others leave it alone. Each test starts from a new fixture with the sample image open. The
// picker does not exist until its button is first clicked, so a test calls show_picker_at() before
// it uses picker() or click_picker_at().
class PickerWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    // Dereferences a pointer that is null until the picker button has been used, so it may be
    // called only after show_picker_at().
    CSpritePickerDlg& picker() const { return *fx_->dlg().picker(); }

    void show_picker_at(int sprite) {
        // Selected before the click, because the picker takes its page from the current sprite as
        // it is shown.
        fx_->dlg().select_sprite(sprite);
        QTest::mouseClick(fx_->control(kControlPickerButton), Qt::LeftButton);
        QVERIFY(picker().isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&picker()));
    }

    // A move and then a press at the same client point of the picker.
    void click_picker_at(int x, int y) {
        const QPointF local(x + CSpritePickerDlg::kFrameWidth, y + CSpritePickerDlg::kFrameWidth);
        const QPointF global = picker().mapToGlobal(local);
        // The move stores the position by which the press is judged; without it the press would
        // act on wherever the last move was.
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&picker(), &move);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&picker(), &press);
    }

private slots:
    void init() {
        fx_ = std::make_unique<EditorFixture>();
        fx_->open_sample();
    }
    void cleanup() { fx_.reset(); }

    void is_made_by_the_button_and_shows_the_current_page_below_it() {
        QVERIFY(fx_->dlg().picker() == nullptr);  // nothing of it before it is first wanted
        show_picker_at(1143);
        QCOMPARE(picker().page(), 142);
        QWidget* button = fx_->control(kControlPickerButton);
        const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
        // QRect::topRight() is the last pixel inside the frame, so one is added to x to reach the
        // button's outer edge.
        QCOMPARE(picker().frameGeometry().topRight() + QPoint(1, 0), corner);
    }

    void a_thumbnail_click_selects_in_the_main_window_and_hides() {
        show_picker_at(9);
        // Sprite 9 is on page 1, so slot 7 is 1 * 8 + 7 = 15.
        click_picker_at(230, 150);  // slot 7 of page 1
        QCOMPARE(fx_->state().current_sprite, 15);
        QCOMPARE(qobject_cast<QLineEdit*>(fx_->control(kControlSpriteNumber))->text(), QStringLiteral("15"));
        QVERIFY(!picker().isVisible());
    }

    void stays_for_the_arrows_and_the_number_box_and_keeps_its_page() {
        show_picker_at(10);
        // Two steps forward and one back: 10, 11, 12, 11.
        QTest::mouseClick(fx_->control(kControlNextSprite), Qt::LeftButton);
        QTest::mouseClick(fx_->control(kControlNextSprite), Qt::LeftButton);
        QTest::mouseClick(fx_->control(kControlPrevSprite), Qt::LeftButton);
        QCOMPARE(fx_->state().current_sprite, 11);
        // Sprite 700 would be on page 87, so the page of 1 checked below shows that the picker
        // does not follow the selection while it is open.
        qobject_cast<QLineEdit*>(fx_->control(kControlSpriteNumber))->setText(QStringLiteral("700"));
        QCOMPARE(fx_->state().current_sprite, 700);
        QVERIFY(picker().isVisible());
        QCOMPARE(picker().page(), 1);
    }

    void a_left_press_on_the_main_window_hides_it_a_right_press_does_not() {
        show_picker_at(0);
        fx_->click(Qt::RightButton, EditorFixture::canvas_point(3, 3));
        QVERIFY(picker().isVisible());
        fx_->click(Qt::LeftButton, QPoint(1, 1));
        QVERIFY(!picker().isVisible());
    }

    void moving_the_main_window_hides_it() {
        show_picker_at(0);
        fx_->dlg().move(fx_->dlg().pos() + QPoint(20, 10));
        // Retried for a while, since the window system may report the move only after move() has
        // returned.
        QTRY_VERIFY(!picker().isVisible());
    }

    void escape_in_the_picker_hides_only_the_picker() {
        show_picker_at(0);
        QTest::keyClick(&picker(), Qt::Key_Escape);
        QVERIFY(!picker().isVisible());
        QVERIFY(fx_->dlg().isVisible());
    }

    void stays_across_close_rom_and_still_selects() {
        show_picker_at(16);
        fx_->dlg().run_command(kCommandCloseRom);
        QVERIFY(picker().isVisible());
        // With the ROM closed the box counts on from 2 to 3, but the page drawn stays 2.
        QTest::keyClick(&picker(), Qt::Key_Up);
        QCOMPARE(picker().page_box()->text(), QStringLiteral("3"));
        QCOMPARE(picker().page(), 2);
        // Slot 0 of the drawn page 2 is sprite 16; page 3 would have given 24.
        click_picker_at(30, 30);
        QCOMPARE(fx_->state().current_sprite, 16);
        QVERIFY(!picker().isVisible());
    }
};

VORNIK_EDITOR_TEST_MAIN(PickerWindowTest)
#include "picker_window_test.moc"
