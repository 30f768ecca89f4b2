#pragma once
// The option controls below the tool palette: line size, fill mode, curve radius and the
// Transparent Selection check box. Which of them show depends on the tool; hiding one never
// changes its value, so an option set under one tool stays in force under every other.

#include <QObject>
#include <array>

#include "model/editor_state.h"

class QLineEdit;
class QWidget;

namespace vornik {

class OptionPanel : public QObject {
    Q_OBJECT

public:
    // Creates the panel's frame and its nine controls on `parent` at their places, all hidden,
    // with their starting values: line size 1 (0..32), "Opaque", curve radius 5 (0..64),
    // check box clear. The fill list writes state.fill_mode whenever its selection changes.
    // The fill list alone is made when a tool first shows it or it is first asked for: until a
    // shape tool is chosen no one sees it, and it costs the start-up more memory than all the
    // other option controls. It then takes its place in the tab order after the line size box.
    OptionPanel(QWidget* parent, EditorState& state);

    // Shows exactly the controls that belong to `tool` and hides the other ones.
    void show_for_tool(Tool tool);

    // The line-size and curve-radius boxes, read as signed numbers now.
    int line_size() const;
    int curve_radius() const;

    // One of the nine option controls by its id (control_ids.h), or nullptr for another id.
    QWidget* control(int id);

signals:
    // The user ticked or cleared the Transparent Selection check box.
    void transparent_selection_clicked(bool ticked);

private:
    static constexpr int kControlCount = 9;

    QWidget* fill_list();

    QWidget* area_;  // the controls' parent
    EditorState& state_;
    QLineEdit* line_size_edit_;
    QLineEdit* curve_radius_edit_;
    // In the order of kOptionControls; the fill list's slot is empty until it is made.
    std::array<QWidget*, kControlCount> controls_{};
};

}  // namespace vornik
