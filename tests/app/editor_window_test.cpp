// The main window as it starts: its controls, menu bar, focus and colour boxes, and how
// Enter, Escape and Exit end it.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include "app/about_dialog.h"

#include "app/color_swatch.h"
#include "app/tool_table.h"
#include "model/command_ids.h"
#include "app/control_ids.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

// Checks the main window from its first state without a ROM to the ways it ends. Tests of the
// starting state use the new fixture as it is; those that need palettes, sprites or long texts
// open the sample first. Widgets are reached by control id through the fixture and menu items by
// command id, so the checks do not depend on where things lie in the widget tree. The last tests
// end the window or run a modal box over it, and read the dialog's result or values collected
// while the box was open.
class EditorWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    // Gives null if the id belongs to a control that is no swatch, so only swatch and indicator
    // ids may be passed.
    CColorSwatch* swatch(int id) const { return qobject_cast<CColorSwatch*>(fx_->control(id)); }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    void starts_with_the_pencil_and_everything_that_needs_a_rom_off() {
        auto& dlg = fx_->dlg();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Vornik"));
        QCOMPARE(dlg.client_area()->size(), QSize(554, 375));
        QVERIFY(qobject_cast<QPushButton*>(fx_->control(kControlToolPencil))->isChecked());
        QCOMPARE(QApplication::focusWidget(), fx_->control(kControlToolPencil));
        for (int id :
             {kControlPrevSprite, kControlNextSprite, kControlSaveSprite, kControlSaveAll,
              kControlSpriteNumber, kControlPickerButton, kControlFlipHorizontal, kControlFlipVertical}) {
            // The id is printed on failure, since the line alone would not tell which control of
            // the loop was wrong.
            QVERIFY2(!fx_->control(id)->isEnabled(), qPrintable(QString::number(id)));
        }
        for (int id : {kControlLineSizeLabel, kControlLineSize, kControlLineSizeSpin, kControlFillLabel,
                       kControlFillMode, kControlCurveRadiusLabel, kControlCurveRadius,
                       kControlCurveRadiusSpin, kControlTransparentSelection}) {
            // isHidden() asks about the control itself, so the answer does not depend on whether
            // its parents are on screen.
            QVERIFY2(fx_->control(id)->isHidden(), qPrintable(QString::number(id)));
        }
        // The hidden options already hold their starting values, which a tool shows when it first
        // needs them.
        QCOMPARE(qobject_cast<QComboBox*>(fx_->control(kControlFillMode))->currentText(),
                 QStringLiteral("Opaque"));
        QCOMPARE(qobject_cast<QLineEdit*>(fx_->control(kControlLineSize))->text(), QStringLiteral("1"));
        QCOMPARE(qobject_cast<QLineEdit*>(fx_->control(kControlCurveRadius))->text(), QStringLiteral("5"));
        QVERIFY(fx_->dlg().main_window_ready());
    }

    // The panel makes the fill list only when a tool first shows it, after the window set up
    // its controls; Tab still takes it in the window's order, and like every control that
    // takes input it keeps the mouse to itself.
    void the_fill_list_made_later_takes_its_place_among_the_controls() {
        // Choosing the Rectangle tool shows the fill list, which is what makes it; the checks
        // below depend on this click.
        qobject_cast<QPushButton*>(fx_->control(kControlToolRectangle))->click();
        QVERIFY(fx_->control(kControlFillMode)->isVisible());
        // Without this attribute a mouse press that the list ignores would go on to its parent,
        // and the window acts on presses that reach it.
        QVERIFY(fx_->control(kControlFillMode)->testAttribute(Qt::WA_NoMousePropagation));
        // These are some of the controls in the order Tab takes them, with the fill list between
        // the line size and the save button. The walk below passes over widgets that are not
        // listed.
        const QList<int> order = {kControlLineSize, kControlFillMode,             kControlSaveSprite,
                                  kControlSaveAll,  kControlTransparentSelection, kControlCurveRadius};
        QList<int> taken;
        QWidget* widget = &fx_->dlg();
        // The focus chain is a ring that also holds hidden and disabled widgets, so the walk from
        // the dialog meets the controls not shown now and ends when it is back at the dialog. The
        // test comes after the step because start and end are the same widget.
        do {
            for (int id : order) {
                if (fx_->control(id) == widget) taken.push_back(id);
            }
            widget = widget->nextInFocusChain();
        } while (widget != &fx_->dlg());
        QCOMPARE(taken, order);
    }

    void the_menu_bar_has_its_texts_ids_and_starting_states() {
        struct Item {
            int id;
            const char* text;
            bool enabled;
        };
        // The states are those without a ROM: opening, leaving, the group window and the about box
        // are on, the rest off. The part of a text after the tab is what the menu shows as the
        // key; it does not make the key work.
        const Item items[] = {
            {kCommandOpenRom, "&Open ROM...\tCtrl+O", true},
            {kCommandCloseRom, "C&lose ROM\tCtrl+L", false},
            {kCommandSaveSprite, "&Save Current Sprite\tCtrl+S", false},
            {kCommandSaveAll, "Save &All Sprites\tCtrl+A", false},
            {kCommandExit, "E&xit\tCtrl+Q", true},
            {kCommandUndo, "&Undo       \tCtrl+Z", false},
            {kCommandRedo, "&Redo\tCtrl+Shift+Z", false},
            {kCommandCut, "Cu&t\tCtrl+X", false},
            {kCommandCopy, "&Copy\tCtrl+C", false},
            {kCommandPaste, "&Paste\tCtrl+V", false},
            {kCommandDelete, "&Delete\tDel", false},
            {kCommandFlipHorizontal, "&H-Flip", false},
            {kCommandFlipVertical, "&V-Flip", false},
            {kCommandGroupWindow, "&Group Window\tCtrl+G", true},
            {kCommandPreviousGroup, "&Previous Group\tCtrl+PgUp", false},
            {kCommandNextGroup, "&Next Group\tCtrl+PgDown", false},
            {kCommandAbout, "&About...", true},
        };
        for (const Item& item : items) {
            QAction* action = fx_->dlg().menu_item(item.id);
            QVERIFY2(action != nullptr, qPrintable(QString::number(item.id)));
            QCOMPARE(action->text(), QString::fromLatin1(item.text));
            QCOMPARE(action->isEnabled(), item.enabled);
            // A shortcut set on the action as well would give Qt a second way to handle the same
            // key.
            QVERIFY(action->shortcut().isEmpty());  // the key filter makes the shortcuts
        }
        QStringList titles;
        for (QAction* menu : fx_->dlg().menu_bar()->actions()) titles << menu->text();
        QCOMPARE(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
        // actions() counts separators and submenus along with the plain items.
        QCOMPARE(fx_->dlg().menu_bar()->actions().front()->menu()->actions().size(), 8);
        QCOMPARE(fx_->dlg().recent_menu()->title(), QStringLiteral("Open &Recent"));
        QVERIFY(!fx_->dlg().recent_menu()->isEnabled());
    }

    void controls_without_text_have_tooltips_and_names_for_screen_readers() {
        QStringList tool_names;
        for (const ToolEntry& entry : kToolTable) {
            QWidget* button = fx_->control(entry.control);
            QCOMPARE(button->toolTip(), QString::fromLatin1(entry.label));
            QCOMPARE(button->accessibleName(), QString::fromLatin1(entry.label));
            tool_names << button->toolTip();
        }
        // If two tools shared a name, removing duplicates would leave fewer than kToolCount names.
        tool_names.removeDuplicates();
        QCOMPARE(tool_names.size(), kToolCount);
        for (const auto& [id, name] : {std::pair{kControlFlipHorizontal, "Flip horizontally"},
                                       std::pair{kControlFlipVertical, "Flip vertically"},
                                       std::pair{kControlPrevSprite, "Previous sprite"},
                                       std::pair{kControlNextSprite, "Next sprite"}}) {
            QCOMPARE(fx_->control(id)->toolTip(), QString::fromLatin1(name));
            QCOMPARE(fx_->control(id)->accessibleName(), QString::fromLatin1(name));
        }
        QVERIFY(!fx_->control(kControlPickerButton)->accessibleName().isEmpty());
        QCOMPARE(fx_->control(kControlSpriteNumber)->accessibleName(), QStringLiteral("Sprite number"));

        // The colours as the open sprite shows them.
        fx_->open_sample();
        fx_->dlg().select_sprite(12);
        const Palette16& palette = fx_->state().current_palette;
        for (int k = 0; k < 16; ++k) {
            // Colour 3 with red 10, green 20 and blue 30 gives "Colour 3: #0A141E".
            const QString name =
                QString::asprintf("Colour %d: #%02X%02X%02X", k, palette.red[k], palette.green[k], palette.blue[k]);
            QCOMPARE(swatch(kControlSwatchFirst + k)->toolTip(), name);
            QCOMPARE(swatch(kControlSwatchFirst + k)->accessibleName(), name);
        }
        QTest::mouseClick(swatch(kControlSwatchFirst + 3), Qt::LeftButton);
        QTest::mouseClick(swatch(kControlSwatchFirst + 5), Qt::RightButton);
        // Takes what follows the second space: "Colour 3: #0A141E" becomes "#0A141E", which the
        // indicator's name repeats after its own words.
        const QString colour3 = swatch(kControlSwatchFirst + 3)->toolTip().section(QLatin1Char(' '), 2);
        const QString colour5 = swatch(kControlSwatchFirst + 5)->toolTip().section(QLatin1Char(' '), 2);
        QCOMPARE(swatch(kControlPrimaryIndicator)->accessibleName(), QStringLiteral("Left button: colour 3, ") + colour3);
        QCOMPARE(swatch(kControlSecondaryIndicator)->accessibleName(),
                 QStringLiteral("Right button and background: colour 5, ") + colour5);
        QCOMPARE(fx_->control(kControlPreview)->toolTip(), QStringLiteral("Preview of sprite 12"));

        // The indicators leave the mouse to the window, which shows their tooltips; where they
        // overlap, the left button's lies on top.
        QWidget* area = fx_->dlg().client_area();
        // Each offset counts from the top left corner of its own indicator and picks a spot where
        // that indicator's tooltip is due.
        for (const auto& [id, at] : {std::pair{kControlPrimaryIndicator, QPoint(2, 2)},
                                     std::pair{kControlSecondaryIndicator, QPoint(20, 18)}}) {
            QWidget* indicator = fx_->control(id);
            const QPoint point = indicator->geometry().topLeft() + at;
            // Guards the offsets above: should an indicator move or shrink, the test fails here
            // and not with a puzzling tooltip.
            QVERIFY(indicator->geometry().contains(point));
            // The event goes to the client area and not to the indicator, with the same point in
            // local and in screen coordinates.
            QHelpEvent help(QEvent::ToolTip, point, area->mapToGlobal(point));
            QCoreApplication::sendEvent(area, &help);
            // The comparison is repeated while events run, so a tooltip that appears or changes a
            // little later still counts.
            QTRY_COMPARE(QToolTip::text(), indicator->toolTip());
        }
    }

    void every_text_fits_its_place() {
        fx_->open_sample();
        fx_->dlg().select_sprite(static_cast<int>(fx_->bank().size()) - 1);  // the longest number
        // Puts the pointer on a pixel, so that the pointer text is filled in and gets measured
        // with the rest.
        fx_->move_to(EditorFixture::canvas_point(7, 7));
        QCoreApplication::processEvents();  // the status line lays out its parts
        QVERIFY(!fx_->dlg().pointer_status().isEmpty());
        const QRect window = fx_->dlg().rect();
        for (const QLabel* label : fx_->dlg().findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            const QFontMetrics metrics = label->fontMetrics();
            // Each line is measured by itself, as a label with several lines is only as wide as
            // the longest of them.
            for (const QString& line : label->text().split(QLatin1Char('\n'))) {
                QVERIFY2(metrics.horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
            }
            // A text can fit its label while the label sticks out of the window, so the label's
            // place is checked in the dialog's coordinates as well.
            const QRect place(label->mapTo(&fx_->dlg(), QPoint(0, 0)), label->size());
            QVERIFY2(window.contains(place), qPrintable(label->text()));
        }
        for (const QAbstractButton* button : fx_->dlg().findChildren<QAbstractButton*>()) {
            const QFontMetrics metrics = button->fontMetrics();
            for (const QString& line : button->text().split(QLatin1Char('\n'))) {
                // The text must be narrower than the button, not just as wide. A button without
                // text gives one empty line of width 0 and passes.
                QVERIFY2(metrics.horizontalAdvance(line) < button->width(), qPrintable(line));
            }
        }
    }

    void swatches_choose_colours_before_any_rom() {
        auto& state = fx_->state();
        CColorSwatch* primary = swatch(kControlPrimaryIndicator);
        CColorSwatch* secondary = swatch(kControlSecondaryIndicator);
        // Before any click the primary indicator shows its starting grey, 64, and not the
        // palette's black.
        QCOMPARE(primary->red, 64);
        QCOMPARE(primary->width, 25);
        QCOMPARE(primary->frame_style, 0);

        // The palette is still all black; the right button takes the swatch's own grey.
        CColorSwatch* third = swatch(kControlSwatchFirst + 3);
        // The same swatch gives two results: the left button takes colour 3 from the black
        // palette, so red becomes 0, while the right button leaves the secondary indicator at the
        // swatch's 64.
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(state.primary_color, 3);
        QCOMPARE(primary->red, 0);
        QTest::mouseClick(third, Qt::RightButton);
        QCOMPARE(state.secondary_color, 3);
        QCOMPARE(secondary->red, 64);
        QCOMPARE(secondary->width, 25);
    }

    void a_right_press_released_away_from_the_swatches_changes_nothing() {
        CColorSwatch* third = swatch(kControlSwatchFirst + 3);
        QTest::mousePress(third, Qt::RightButton);
        // The release goes to the swatch that was pressed, as Qt does while a button is held, but
        // at a point far outside it. The secondary colour keeps its starting value, 0.
        QTest::mouseRelease(third, Qt::RightButton, {}, QPoint(-200, -200));
        QCOMPARE(fx_->state().secondary_color, 0);

        // Released over another swatch, that swatch decides.
        CColorSwatch* fifth = swatch(kControlSwatchFirst + 5);
        QTest::mousePress(third, Qt::RightButton);
        // A release position is relative to the widget that gets it, so the other swatch's place
        // is expressed from the first one. If it lay 40 to the right, the point would be 43, 3,
        // just inside its corner.
        QTest::mouseRelease(third, Qt::RightButton, {}, fifth->pos() - third->pos() + QPoint(3, 3));
        QCOMPARE(fx_->state().secondary_color, 5);
    }

    void enter_escape_and_exit_end_the_window() {
        // The focus is on the pencil button here, and Enter still accepts the dialog; on the
        // next-sprite button, in the test below, it presses the button instead.
        fx_->type(Qt::Key_Return);
        QVERIFY(!fx_->dlg().isVisible());
        QCOMPARE(fx_->dlg().result(), int(QDialog::Accepted));

        // An ended window stays closed, so each way out gets a new one. The new fixture is built
        // before the assignment destroys the old, so both exist for a moment.
        fx_ = std::make_unique<EditorFixture>();
        fx_->type(Qt::Key_Escape);
        QVERIFY(!fx_->dlg().isVisible());

        fx_ = std::make_unique<EditorFixture>();
        fx_->dlg().menu_item(kCommandExit)->trigger();
        QVERIFY(!fx_->dlg().isVisible());
        QCOMPARE(fx_->dlg().result(), int(QDialog::Rejected));
    }

    void enter_on_a_push_button_presses_it() {
        fx_->open_sample();
        QWidget* next = fx_->control(kControlNextSprite);
        next->setFocus();
        fx_->type(Qt::Key_Return);
        // The window is still open, so Enter went to the button and not to the dialog, and the
        // step from sprite 0 to 1 shows the press.
        QVERIFY(fx_->dlg().isVisible());
        QCOMPARE(fx_->state().current_sprite, 1);
    }

    void the_about_box_runs_modally_and_keeps_its_keys_to_itself() {
        fx_->open_sample();
        QString title;
        QString licence;
        bool all_text_fits = true;
        bool still_open = false;
        // trigger() below does not return until the box is closed, so the work on the box is
        // queued first and runs inside the box's own event loop. The results leave through the
        // captured variables, which outlive the call.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
            auto* box = dynamic_cast<CAboutDialog*>(QApplication::activeModalWidget());
            // The cast gives null if another kind of modal window is up, and the test must not go
            // on with it.
            QVERIFY(box != nullptr);
            QVERIFY(QTest::qWaitForWindowActive(box));
            title = box->windowTitle();
            for (const QLabel* text : box->findChildren<QLabel*>()) {
                licence += text->text();
                // Every paragraph fits its place whole.
                if (text->wordWrap()) all_text_fits = all_text_fits && text->heightForWidth(text->width()) <= text->height();
            }
            // In the editor Ctrl+L would close the ROM, so the document is looked at right after
            // it, while the box is still open.
            QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);
            still_open = fx_->document().is_open();
            // Closing the box is also what lets trigger() return and the test go on.
            QTest::keyClick(box, Qt::Key_Return);  // OK is the default button
        });
        fx_->dlg().menu_item(kCommandAbout)->trigger();
#if defined(Q_OS_WIN)
        // VORNIK_VERSION is a string literal that the compiler joins with the ones beside it, so
        // it must be defined with its quotes.
        QCOMPARE(title, QStringLiteral("About Vornik v" VORNIK_VERSION " for Windows"));
#elif defined(Q_OS_LINUX)
        QCOMPARE(title, QStringLiteral("About Vornik v" VORNIK_VERSION " for Linux"));
#endif
        QVERIFY(licence.contains(QStringLiteral("GNU General Public License, version 3")));
        QVERIFY(all_text_fits);
        QVERIFY(still_open);
        // Enter on the main window would have accepted it, as an earlier test shows, so the
        // visible window proves that the key ended only the box.
        QVERIFY(fx_->dlg().isVisible());
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
