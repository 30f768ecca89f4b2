#pragma once
// The "Tools:" group: one icon button per tool, one pressed at a time, that choose the tool,
// and the two flip buttons below them. The arrow keys walk the buttons in window order and
// choose each tool they reach, as clicking it would.

#include <QObject>
#include <QPushButton>
#include <array>

#include "model/tool.h"

namespace vornik {

// A push button that can drop its focus mark while it keeps the keyboard focus; the mark
// comes back when the button next gains the focus.
class ToolButton : public QPushButton {
public:
    explicit ToolButton(QWidget* parent) : QPushButton(parent) {}

    void hide_focus_mark();
    bool shows_focus_mark() const { return hasFocus() && !focus_mark_hidden_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool focus_mark_hidden_ = false;
};

class ToolPalette : public QObject {
    Q_OBJECT

public:
    // Creates the group box and its buttons on `parent` at their places, with their icons;
    // the Pencil button is pressed and both flip buttons are disabled.
    explicit ToolPalette(QWidget* parent);

    ToolButton* button(Tool tool) const { return tool_buttons_[static_cast<std::size_t>(tool)]; }
    QPushButton* flip_horizontal_button() const { return flip_horizontal_; }
    QPushButton* flip_vertical_button() const { return flip_vertical_; }

signals:
    // A tool button was clicked, or reached with an arrow key; it is pressed already. The
    // button loses its focus mark once the connected slots have run.
    void tool_clicked(Tool tool);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<ToolButton*, kToolCount> tool_buttons_{};  // by Tool value
    QPushButton* flip_horizontal_;
    QPushButton* flip_vertical_;
    std::array<QPushButton*, kToolCount + 2> window_order_{};  // the order the arrow keys walk
};

}  // namespace vornik
