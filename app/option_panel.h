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
    OptionPanel(QWidget* parent, EditorState& state);

    // Shows exactly the controls that belong to `tool` and hides the other ones.
    void show_for_tool(Tool tool);

    // The line-size and curve-radius boxes, read as signed numbers now.
    int line_size() const;
    int curve_radius() const;

    // One of the nine option controls by its id (control_ids.h), or nullptr for another id.
    QWidget* control(int id) const;

signals:
    // The user ticked or cleared the Transparent Selection check box.
    void transparent_selection_clicked(bool ticked);

private:
    static constexpr int kControlCount = 9;

    QLineEdit* line_size_edit_;
    QLineEdit* curve_radius_edit_;
    std::array<QWidget*, kControlCount> controls_{};  // in the order of kOptionControls
};

}  // namespace vornik
