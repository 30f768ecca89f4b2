// The tool palette: one pressed button, clicks and arrow keys that choose tools, and no
// focus mark on the button just pressed.

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/dialog_font.h"
#include "app/tool_palette.h"

using namespace vornik;

// Makes Tool a type that QVariant can hold, which tools_of() needs when it takes the argument of a
// recorded signal out with value<Tool>().
Q_DECLARE_METATYPE(vornik::Tool)

class ToolPaletteTest : public QObject {
    Q_OBJECT

private:
    // Owns the window and, through Qt's parent and child rule, the palette built inside it.
    std::unique_ptr<QWidget> window_;
    // Not an owner: the pointer dies with window_, so it may be used only between init() and
    // cleanup().
    ToolPalette* palette_ = nullptr;

    // A key as the keyboard gives it: to the window, which hands it to the focus widget.
    void press_key(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }

    // How many pixels of the button are drawn in the palette's highlight colour.
    static int highlighted_pixels(QPushButton* button) {
        // RGB32 reads back with full alpha, as QColor::rgb() does, so the two values can be
        // compared whole. Only an exact match counts; a blended edge pixel does not.
        const QImage picture = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Read from the button itself, so the colour follows whatever palette the window has
        // handed down to it.
        const QRgb mark = button->palette().color(QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == mark ? 1 : 0;
        }
        return count;
    }

    // The chosen tools in the order they were signalled. The spy must watch a signal whose first
    // argument is a Tool, as tool_clicked is; one on QPushButton::clicked would carry a bool
    // there.
    static QList<Tool> tools_of(const QSignalSpy& spy) {
        QList<Tool> tools;
        for (const QList<QVariant>& call : spy) tools.append(call.at(0).value<Tool>());
        return tools;
    }

private slots:
    // Qt Test runs this before each test function and cleanup() after it, so no pressed button or
    // focus carries over from one test to the next.
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->setFont(dialog_font());
        window_->resize(560, 380);
        palette_ = new ToolPalette(window_.get());
        window_->show();
        window_->activateWindow();
        // hasFocus() is true only in an active window, so the focus checks and the arrow key tests
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // Deletes the palette along with its parent window.
    void cleanup() { window_.reset(); }

    void starts_with_the_pencil_pressed() {
        QVERIFY(palette_->button(Tool::Pencil)->isChecked());
        // The loop leaves out value 0 and so relies on Pencil being 0; as one of 1 to 7 it would
        // contradict the check above.
        for (int t = 1; t < 8; ++t) QVERIFY(!palette_->button(static_cast<Tool>(t))->isChecked());
        QVERIFY(!palette_->flip_horizontal_button()->isEnabled());
        QVERIFY(!palette_->flip_vertical_button()->isEnabled());
    }

    void click_chooses_the_tool_and_drops_the_focus_mark() {
        QSignalSpy clicked(palette_, &ToolPalette::tool_clicked);
        ToolButton* fill = palette_->button(Tool::Fill);
        QTest::mouseClick(fill, Qt::LeftButton);
        QCOMPARE(tools_of(clicked), QList<Tool>{Tool::Fill});
        QVERIFY(fill->isChecked());
        QVERIFY(!palette_->button(Tool::Pencil)->isChecked());
        // The button keeps the real focus and only the drawn mark is missing, so arrow keys can
        // carry on from the clicked tool.
        QVERIFY(fill->hasFocus());
        QVERIFY(!fill->shows_focus_mark());

        // Clicking the pressed button chooses its tool again.
        QTest::mouseClick(fill, Qt::LeftButton);
        // The spy was not cleared, so 2 is the first click plus this one: a press on the checked
        // button signals again and does not uncheck it.
        QCOMPARE(clicked.count(), 2);
        QVERIFY(fill->isChecked());
    }

    void focus_mark_returns_when_the_focus_comes_back() {
        ToolButton* line = palette_->button(Tool::Line);
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(!line->shows_focus_mark());
        // The focus has to leave first, because setFocus() on the widget that already holds it
        // brings no new focus event.
        palette_->button(Tool::Pencil)->setFocus(Qt::TabFocusReason);
        line->setFocus(Qt::TabFocusReason);
        QVERIFY(line->shows_focus_mark());
    }

    void the_group_frame_runs_above_the_first_row_of_buttons() {
        auto* box = window_->findChild<QGroupBox*>();
        QVERIFY(box != nullptr);
        // Down the box's right-hand part, clear of the title: the first pixel that is not
        // background is the frame's top line.
        const QImage picture = box->grab().toImage();
        const int x = picture.width() - 6;
        // Row 0 serves as the background sample. If the column holds no frame at all, line ends at
        // the picture's height and the check below fails for buttons that start inside the box.
        int line = 0;
        while (line < picture.height() && picture.pixel(x, line) == picture.pixel(x, 0)) ++line;
        // y() is relative to the parent, so this difference is a row of the box only while box and
        // buttons share one parent.
        const int buttons_top = palette_->button(Tool::Fill)->y() - box->y();
        QVERIFY2(line < buttons_top, qPrintable(QStringLiteral("frame line at %1, buttons at %2")
                                                     .arg(line)
                                                     .arg(buttons_top)));
    }

    void arrow_keys_walk_the_group_in_window_order() {
        QSignalSpy clicked(palette_, &ToolPalette::tool_clicked);
        palette_->button(Tool::Pencil)->setFocus(Qt::TabFocusReason);
        // Right and Down both mean one step forward. The eight presses alternate between them,
        // four of each, and every one must both move the focus and choose a tool.
        for (int i = 0; i < 8; ++i) press_key(i % 2 == 0 ? Qt::Key_Right : Qt::Key_Down);
        // The greyed flip buttons are passed over, so the walk comes round to the pencil.
        const QList<Tool> walk{Tool::Fill, Tool::Eyedropper, Tool::Select, Tool::Line,
                               Tool::Rectangle, Tool::Ellipse, Tool::RoundRect, Tool::Pencil};
        QCOMPARE(tools_of(clicked), walk);
        QVERIFY(palette_->button(Tool::Pencil)->isChecked());
        QVERIFY(palette_->button(Tool::Pencil)->hasFocus());
        QVERIFY(!palette_->button(Tool::Pencil)->shows_focus_mark());

        // Leaves only the two backward steps in the spy: Left wraps from the pencil to RoundRect,
        // and Up goes on to Ellipse.
        clicked.clear();
        press_key(Qt::Key_Left);
        press_key(Qt::Key_Up);
        QCOMPARE(tools_of(clicked), (QList<Tool>{Tool::RoundRect, Tool::Ellipse}));
        QVERIFY(palette_->button(Tool::Ellipse)->isChecked());
    }

    void arrow_keys_reach_enabled_flip_buttons_without_pressing_them() {
        // Once enabled, the flip buttons take their places in the walk between RoundRect and
        // Pencil.
        palette_->flip_horizontal_button()->setEnabled(true);
        palette_->flip_vertical_button()->setEnabled(true);
        QSignalSpy flipped(palette_->flip_horizontal_button(), &QPushButton::clicked);
        QSignalSpy clicked(palette_, &ToolPalette::tool_clicked);
        // Giving focus from code chooses nothing, which is why Pencil is still the checked tool
        // further down.
        palette_->button(Tool::RoundRect)->setFocus(Qt::TabFocusReason);
        press_key(Qt::Key_Right);
        QVERIFY(palette_->flip_horizontal_button()->hasFocus());
        press_key(Qt::Key_Right);
        QVERIFY(palette_->flip_vertical_button()->hasFocus());
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(flipped.count(), 0);
        QVERIFY(palette_->button(Tool::Pencil)->isChecked());
        // Stepping off the last flip button wraps to the pencil and signals it, although it was
        // already checked.
        press_key(Qt::Key_Right);
        QCOMPARE(tools_of(clicked), QList<Tool>{Tool::Pencil});
        press_key(Qt::Key_Left);
        QVERIFY(palette_->flip_vertical_button()->hasFocus());
    }

    void the_active_tool_is_marked_in_light_and_dark_palettes() {
        QPalette dark;
        for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(42, 46, 50)},
                                          std::pair{QPalette::Button, QColor(49, 54, 59)},
                                          std::pair{QPalette::WindowText, QColor(239, 240, 241)},
                                          std::pair{QPalette::ButtonText, QColor(239, 240, 241)},
                                          std::pair{QPalette::Highlight, QColor(61, 174, 233)}}) {
            dark.setColor(role, colour);
        }
        const QPalette light = QApplication::palette();
        for (const QPalette& palette : {light, dark}) {
            // The buttons inherit the window's palette, so this one call changes both what they
            // draw and the colour highlighted_pixels() looks for.
            window_->setPalette(palette);
            // The second tool shows that the mark moves: after Select is clicked, Pencil must be
            // back to no marked pixels.
            for (const Tool active : {Tool::Pencil, Tool::Select}) {
                QTest::mouseClick(palette_->button(active), Qt::LeftButton);
                for (int t = 0; t < kToolCount; ++t) {
                    const int marked = highlighted_pixels(palette_->button(static_cast<Tool>(t)));
                    // A frame round the button: a good part of its edge.
                    if (static_cast<Tool>(t) == active) {
                        // On a button 24 pixels square, a one-pixel ring has 2 * 24 + 2 * 22 = 92
                        // pixels and passes, while a single line along one edge has 24 and fails.
                        QVERIFY2(marked > palette_->button(active)->width(), qPrintable(QString::number(marked)));
                    } else {
                        QCOMPARE(marked, 0);
                    }
                }
            }
        }
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The .moc include has to
// stay because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ToolPaletteTest)
#include "tool_palette_test.moc"
