// The option panel: which controls each tool shows, the wrapping spins, and values that
// survive hiding.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/dialog_int.h"
#include "app/option_panel.h"
#include "app/spin_control.h"
#include "app/control_ids.h"

using namespace vornik;

// Lets a `Tool` travel through QVariant, which the test data columns need. It has to stand outside
// any namespace, hence the full name.
Q_DECLARE_METATYPE(vornik::Tool)

namespace {

// The order matters: position i here matches letter i of the `shown` strings in the tool test,
// which walks exactly nine entries. A control added here needs a letter in each row and a higher
// loop bound.
constexpr int kOptionIds[] = {
    kControlLineSizeLabel, kControlLineSize,        kControlLineSizeSpin,
    kControlFillLabel,     kControlFillMode,        kControlCurveRadiusLabel,
    kControlCurveRadius,   kControlCurveRadiusSpin, kControlTransparentSelection,
};

}  // namespace

// Each test gets a new state, window and panel, with the window really shown so that visibility
// and clicks behave as in use. The tests work the controls through their ids and then compare the
// edit's text, the panel's readings and the shared `EditorState`.
class OptionPanelTest : public QObject {
    Q_OBJECT

private:
    // Handed to the panel by reference, so it has to outlive the panel. Declared before `window_`,
    // it is also destroyed after it.
    std::unique_ptr<EditorState> state_;
    std::unique_ptr<QWidget> window_;
    // Not owned here: it is made as a child of `window_` and goes with it.
    OptionPanel* panel_ = nullptr;

    // The cast gives null for an id of another kind of control, and the tests use the result
    // unchecked. The same holds for `spin`.
    QLineEdit* edit(int id) const { return qobject_cast<QLineEdit*>(panel_->control(id)); }
    SpinControl* spin(int id) const { return qobject_cast<SpinControl*>(panel_->control(id)); }

    // One click on the upper or lower arrow of a vertical spin.
    static void click_arrow(SpinControl* spin, bool up) {
        // One pixel in from the top edge or the bottom edge, halfway across, which hits the wanted
        // arrow whatever the spin's height.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, up ? 1 : spin->height() - 2));
    }

private slots:
    void init() {
        state_ = std::make_unique<EditorState>();
        window_ = std::make_unique<QWidget>();
        window_->resize(560, 380);
        panel_ = new OptionPanel(window_.get(), *state_);
        window_->show();
    }
    // Deletes the panel along with the window while the state is still there; `init` can then
    // replace the state with nothing left referring to it.
    void cleanup() { window_.reset(); }

    void starts_hidden_with_the_default_values() {
        // `isHidden` asks for the control's own flag, whereas `isVisible` would also be false
        // merely because a parent is not shown.
        for (int id : kOptionIds) QVERIFY2(panel_->control(id)->isHidden(), qPrintable(QString::number(id)));
        QCOMPARE(edit(kControlLineSize)->text(), QStringLiteral("1"));
        QCOMPARE(edit(kControlCurveRadius)->text(), QStringLiteral("5"));
        auto* list = qobject_cast<QComboBox*>(panel_->control(kControlFillMode));
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QStringLiteral("Opaque"));
        QCOMPARE(list->itemText(1), QStringLiteral("Transparent"));
        QCOMPARE(list->itemText(2), QStringLiteral("Background"));
        QCOMPARE(list->currentIndex(), 0);
        auto* box = qobject_cast<QCheckBox*>(panel_->control(kControlTransparentSelection));
        QCOMPARE(box->text(), QStringLiteral("Transparent\nSelection"));
        QVERIFY(!box->isChecked());
    }

    void shows_the_controls_of_each_tool_data() {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QString>("shown");  // one letter per control in the order of kOptionIds
        QTest::newRow("Pencil") << Tool::Pencil << "---------";
        QTest::newRow("Fill") << Tool::Fill << "---------";
        // The three X's are the first three ids: the line size label, its edit and its spin.
        QTest::newRow("Line") << Tool::Line << "XXX------";
        QTest::newRow("Rectangle") << Tool::Rectangle << "XXXXX----";
        QTest::newRow("Ellipse") << Tool::Ellipse << "XXXXX----";
        QTest::newRow("RoundRect") << Tool::RoundRect << "XXXXXXXX-";
        QTest::newRow("Select") << Tool::Select << "--------X";
        QTest::newRow("Eyedropper") << Tool::Eyedropper << "---------";
    }
    void shows_the_controls_of_each_tool() {
        QFETCH(Tool, tool);
        QFETCH(QString, shown);
        // From a tool that shows every other control, so that each one is set explicitly.
        panel_->show_for_tool(tool == Tool::RoundRect ? Tool::Select : Tool::RoundRect);
        panel_->show_for_tool(tool);
        for (int i = 0; i < 9; ++i) {
            // `isVisible` needs the window shown by `init`. For Line, i = 3 is the fill label and
            // its letter is a dash, so it must be invisible.
            QCOMPARE(panel_->control(kOptionIds[i])->isVisible(), shown[i] == u'X');
        }
    }

    void hidden_controls_keep_their_values() {
        panel_->show_for_tool(Tool::RoundRect);
        edit(kControlLineSize)->setText(QStringLiteral("7"));
        edit(kControlCurveRadius)->setText(QStringLiteral("12"));
        auto* list = qobject_cast<QComboBox*>(panel_->control(kControlFillMode));
        list->setCurrentIndex(2);
        panel_->show_for_tool(Tool::Select);
        auto* box = qobject_cast<QCheckBox*>(panel_->control(kControlTransparentSelection));
        // Clicks near the left edge, where the box's mark is, because a check box does not react
        // over its whole width.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(box->isChecked());

        // Ends on RoundRect, which shows the edits and the list again but still hides the check
        // box, so both shown and hidden controls are read afterwards.
        for (Tool tool : {Tool::Pencil, Tool::Fill, Tool::Line, Tool::Eyedropper, Tool::RoundRect}) {
            panel_->show_for_tool(tool);
        }
        QCOMPARE(panel_->line_size(), 7);
        QCOMPARE(panel_->curve_radius(), 12);
        QCOMPARE(list->currentIndex(), 2);
        // The index set from code must reach the state as well, not only the list.
        QCOMPARE(state_->fill_mode, FillMode::Background);
        QVERIFY(box->isChecked());
        panel_->show_for_tool(Tool::Select);
        QVERIFY(box->isVisible());
        QVERIFY(box->isChecked());
    }

    void fill_list_sets_the_fill_mode() {
        panel_->show_for_tool(Tool::Rectangle);
        auto* list = qobject_cast<QComboBox*>(panel_->control(kControlFillMode));
        list->setFocus();
        // Each Down moves one entry from Opaque at index 0, and the state has to follow at once,
        // without a confirming key.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(state_->fill_mode, FillMode::Transparent);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(state_->fill_mode, FillMode::Background);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(state_->fill_mode, FillMode::Opaque);
    }

    void check_box_reports_each_click() {
        panel_->show_for_tool(Tool::Select);
        // The spy has to be connected before the first click, or that signal would be missed.
        QSignalSpy clicks(panel_, &OptionPanel::transparent_selection_clicked);
        auto* box = panel_->control(kControlTransparentSelection);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCOMPARE(clicks.count(), 2);
        // The signal carries the state after the click: checked by the first, unchecked by the
        // second.
        QCOMPARE(clicks.at(0).at(0).toBool(), true);
        QCOMPARE(clicks.at(1).at(0).toBool(), false);
    }

    void spins_wrap_at_both_ends() {
        panel_->show_for_tool(Tool::RoundRect);
        QLineEdit* line_size = edit(kControlLineSize);
        SpinControl* line_spin = spin(kControlLineSizeSpin);
        // Text set into the edit becomes the spin's starting point. Both 0 and 32 are valid line
        // sizes, so a step up from 32 gives 0 and a step down from 0 gives 32.
        line_size->setText(QStringLiteral("32"));
        click_arrow(line_spin, true);
        QCOMPARE(line_size->text(), QStringLiteral("0"));
        click_arrow(line_spin, true);
        QCOMPARE(line_size->text(), QStringLiteral("1"));
        line_size->setText(QStringLiteral("0"));
        click_arrow(line_spin, false);
        QCOMPARE(line_size->text(), QStringLiteral("32"));
        click_arrow(line_spin, false);
        QCOMPARE(line_size->text(), QStringLiteral("31"));

        QLineEdit* radius = edit(kControlCurveRadius);
        SpinControl* radius_spin = spin(kControlCurveRadiusSpin);
        // The radius wraps in the same way, but over 0 to 64.
        radius->setText(QStringLiteral("64"));
        click_arrow(radius_spin, true);
        QCOMPARE(radius->text(), QStringLiteral("0"));
        click_arrow(radius_spin, false);
        QCOMPARE(radius->text(), QStringLiteral("64"));
        QCOMPARE(panel_->curve_radius(), 64);
    }

    void arrow_keys_in_the_edit_step_its_spin() {
        panel_->show_for_tool(Tool::Line);
        window_->activateWindow();
        // Keyboard focus and key events sent to the window depend on its being active, which
        // happens some time after the request.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // A click on the spin puts the keyboard into its edit.
        QLineEdit* line_size = edit(kControlLineSize);
        click_arrow(spin(kControlLineSizeSpin), true);
        QCOMPARE(line_size->text(), QStringLiteral("2"));
        QVERIFY(line_size->hasFocus());
        // Sent to the window rather than to the edit, so the key has to find its way there through
        // the focus.
        QTest::keyClick(window_->windowHandle(), Qt::Key_Up);
        QCOMPARE(line_size->text(), QStringLiteral("3"));
        // From 3 the four steps give 2, 1, 0 and then 32 by wrapping.
        for (int i = 0; i < 4; ++i) QTest::keyClick(window_->windowHandle(), Qt::Key_Down);
        QCOMPARE(line_size->text(), QStringLiteral("32"));
    }

    void typed_values_are_used_as_typed() {
        panel_->show_for_tool(Tool::Line);
        QLineEdit* line_size = edit(kControlLineSize);
        // Leaves the spin itself at 2, the position the later step falls back on.
        click_arrow(spin(kControlLineSizeSpin), true);
        QCOMPARE(line_size->text(), QStringLiteral("2"));
        // Selected so that the typing replaces the 2 instead of adding to it.
        line_size->selectAll();
        QTest::keyClicks(line_size, QStringLiteral("40"));
        QCOMPARE(line_size->text(), QStringLiteral("40"));
        // The spin's limit of 32 does not bound what is typed; the panel returns the number as it
        // stands.
        QCOMPARE(panel_->line_size(), 40);
        // Out of the spin's range, so the next step starts from where the spin last was.
        click_arrow(spin(kControlLineSizeSpin), true);
        // The spin ignores the 40 and goes on from 2, so the result is 3, neither 41 nor a wrapped
        // 0.
        QCOMPARE(line_size->text(), QStringLiteral("3"));
        line_size->setText(QStringLiteral("-3"));
        QCOMPARE(panel_->line_size(), -3);
        line_size->setText(QStringLiteral("wide"));
        // Text without a number reads as 0, so callers cannot tell it from a typed 0.
        QCOMPARE(panel_->line_size(), 0);
    }

    void reads_numbers_as_the_dialog_manager_does_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "40" << 40;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("leading blanks") << "  12" << 12;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("stops at other text") << "12px" << 12;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so negating that
        // literal would not have type int.
        QTest::newRow("smallest") << "-2147483648" << (-2147483647 - 1);
        // One past the largest int gives 0; it is neither clamped nor wrapped to a negative
        // number.
        QTest::newRow("too large") << "2147483648" << 0;
        QTest::newRow("far too large") << "99999999999999999999" << 0;
    }
    void reads_numbers_as_the_dialog_manager_does() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(read_dialog_int(text), value);
    }
};

QTEST_MAIN(OptionPanelTest)
#include "option_panel_test.moc"
