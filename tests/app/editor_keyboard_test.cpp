// The keyboard path: shortcuts reach the editor from wherever the focus is in its windows,
// only for enabled items, are swallowed either way, and leave other windows' keys alone.

#include <QAction>
#include <QDialog>
#include <QLineEdit>

#include "app/sprite_picker_dlg.h"
#include "model/command_ids.h"
#include "app/control_ids.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

// Sends synthetic key presses to the editor and reads the effect back from its state, its pixels,
// the saved bytes and the counts of dialogs shown. Qt Test calls init() before and cleanup() after
// each test slot, so a test starts on a new window and inherits no strokes or undo steps. Most
// tests send keys with fx_->type(); the last two aim QTest::keyClick() at a widget of another
// window, because there the receiving window is what matters.
class EditorKeyboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    QLineEdit* number_box() const { return qobject_cast<QLineEdit*>(fx_->control(kControlSpriteNumber)); }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    // The window has no ROM here, so the items behind these keys are greyed. A key that got
    // through would show as a closed window, a file dialog or a message; Ctrl+O at the end proves
    // that keys do arrive.
    void before_a_rom_only_open_runs() {
        const Qt::Key keys[] = {Qt::Key_S, Qt::Key_A, Qt::Key_L, Qt::Key_Z, Qt::Key_X, Qt::Key_C, Qt::Key_V};
        for (Qt::Key key : keys) fx_->type(key, Qt::ControlModifier);
        fx_->type(Qt::Key_Delete);
        QVERIFY(fx_->dlg().isVisible());
        QCOMPARE(fx_->dlg().file_dialogs, 0);
        QVERIFY(fx_->dlg().messages.empty());
        fx_->type(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().file_dialogs, 1);
    }

    // A QLineEdit has its own meaning for Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z and Delete, so focus in
    // the box is the case where a key could go to the wrong place. The text and cursor checks
    // after the keys show that none of them reached it.
    void in_the_number_box_shortcuts_act_on_the_editor_not_the_text() {
        fx_->open_sample();
        QLineEdit* box = number_box();
        box->setFocus();
        box->setText(QStringLiteral("12"));
        // setText() leaves the cursor at the end, so it is moved afterwards. Between "1" and "2",
        // a Delete that reached the box would remove the "2", and the Backspace further down
        // removes the "1".
        box->setCursorPosition(1);
        QCOMPARE(fx_->state().current_sprite, 12);

        fx_->type(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(fx_->dlg().is_command_enabled(kCommandPaste));
        // Cut leaves the whole sprite in the secondary colour; row 7 of the sample starts
        // with colour 1.
        fx_->type(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(fx_->pixel(0, 7), std::uint8_t{0});
        QVERIFY(fx_->dlg().is_command_enabled(kCommandUndo));
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fx_->pixel(0, 7), std::uint8_t{1});
        // The undo put the sprite back, so it is cut a second time to have an empty picture for
        // the paste to fill.
        fx_->type(Qt::Key_X, Qt::ControlModifier);
        fx_->type(Qt::Key_V, Qt::ControlModifier);  // the whole cut sprite comes back
        QCOMPARE(fx_->state().current_tool, Tool::Select);
        QCOMPARE(fx_->pixel(0, 7), std::uint8_t{1});
        // Delete acts on what was just pasted, which covers the whole sprite, so the pixel goes
        // from 1 back to 0.
        fx_->type(Qt::Key_Delete);
        QCOMPARE(fx_->pixel(0, 7), std::uint8_t{0});
        QCOMPARE(box->text(), QStringLiteral("12"));
        QCOMPARE(box->cursorPosition(), 1);

        // Backspace is no shortcut: it edits the box, which selects sprite 2.
        fx_->type(Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("2"));
        QCOMPARE(fx_->state().current_sprite, 2);
    }

    void a_greyed_shortcut_is_swallowed_too() {
        fx_->open_sample();
        QLineEdit* box = number_box();
        box->setFocus();
        box->setText(QStringLiteral("7"));
        // With the whole text selected, a paste that reached the box would replace the "7".
        box->selectAll();
        fx_->type(Qt::Key_V, Qt::ControlModifier);  // Paste is greyed: nothing happens
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("7"));
        QVERIFY(!fx_->state().selection_floating);
    }

    void alt_combinations_are_left_to_the_menus() {
        fx_->open_sample();
        // A stroke first: without an unsaved change a save would write the same bytes, and the
        // comparison could not tell whether one had happened.
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        const std::vector<std::uint8_t> before = fx_->file_bytes();
        fx_->type(Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(fx_->file_bytes(), before);
        // The same key without Alt does save, which shows that the stroke was there to be written.
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fx_->file_bytes() != before);
    }

    void undo_and_redo_walk_the_strokes_back_and_forth() {
        fx_->open_sample();
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        // states[k] is the picture after k strokes, with states[0] the sprite as opened. The
        // vector holds copies, so later strokes do not alter them.
        std::vector<PixelGrid> states{fx_->bank()[0].pixels()};
        for (int k = 0; k < 5; ++k) {
            fx_->click(Qt::LeftButton, EditorFixture::canvas_point(k, 1));
            states.push_back(fx_->bank()[0].pixels());
        }
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandRedo));
        // The first undo must give states[4] and the fifth states[0]. Five strokes allow exactly
        // five undos, so Undo is greyed after the loop.
        for (int k = 4; k >= 0; --k) {
            fx_->type(Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(fx_->bank()[0].pixels() == states[static_cast<std::size_t>(k)]);
        }
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandUndo));
        QVERIFY(fx_->dlg().is_command_enabled(kCommandRedo));

        // Either key redoes, and so does the menu item.
        fx_->type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        fx_->type(Qt::Key_Y, Qt::ControlModifier);
        // From states[0], the two keys have redone two strokes; the menu item then brings the
        // third.
        QVERIFY(fx_->bank()[0].pixels() == states[2]);
        fx_->dlg().menu_item(kCommandRedo)->trigger();
        QVERIFY(fx_->bank()[0].pixels() == states[3]);

        // A new stroke ends what Redo could bring back; the key is then swallowed.
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(9, 9));
        const PixelGrid after = fx_->bank()[0].pixels();
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandRedo));
        fx_->type(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(fx_->bank()[0].pixels() == after);
    }

    void ctrl_q_quits_and_ctrl_w_closes_after_the_unsaved_question() {
        fx_->open_sample();
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(1, 1));
        fx_->dlg().save_answer = SaveAnswer::cancel;
        fx_->type(Qt::Key_W, Qt::ControlModifier);
        fx_->type(Qt::Key_Q, Qt::ControlModifier);
        // Each of the two keys asked once, and the cancel stopped both the closing and the
        // quitting.
        QCOMPARE(fx_->dlg().save_questions, 2);
        QVERIFY(fx_->document().is_open());
        QVERIFY(fx_->dlg().isVisible());

        fx_->dlg().save_answer = SaveAnswer::discard;
        // This asks the third question and closes the document, so Ctrl+Q finds nothing unsaved
        // and the count stays at 3.
        fx_->type(Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!fx_->document().is_open());
        fx_->type(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().save_questions, 3);  // nothing was left to ask about
        QVERIFY(!fx_->dlg().isVisible());
        QCOMPARE(fx_->dlg().result(), int(QDialog::Rejected));
    }

    void keys_in_another_window_stay_there() {
        fx_->open_sample();
        QDialog other;
        auto* name = new QLineEdit(QStringLiteral("abc.smc"), &other);
        other.show();
        other.activateWindow();
        // The test waits until the system has made the other window active, since the focus set
        // next counts only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        name->setFocus();
        name->setCursorPosition(0);
        const PixelGrid before = fx_->bank()[0].pixels();

        QTest::keyClick(name, Qt::Key_Delete);
        QCOMPARE(name->text(), QStringLiteral("bc.smc"));
        // Ctrl+L closes the ROM when the editor gets it, so an open document shows that the key
        // stayed in this dialog. The unchanged pixels show the same for Delete.
        QTest::keyClick(name, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(fx_->document().is_open());
        QVERIFY(fx_->bank()[0].pixels() == before);
    }

    void keys_in_the_picker_are_shortcuts() {
        fx_->open_sample();
        fx_->dlg().run_command(kControlPickerButton);
        CSpritePickerDlg* picker = fx_->dlg().picker();
        QVERIFY(QTest::qWaitForWindowActive(picker));
        // The key goes to the widget that has the focus in the picker, or to the picker itself if
        // none has.
        QTest::keyClick(picker->focusWidget() != nullptr ? picker->focusWidget() : picker, Qt::Key_L,
                        Qt::ControlModifier);
        QVERIFY(!fx_->document().is_open());
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorKeyboardTest)
#include "editor_keyboard_test.moc"
