#pragma once
// The status line's readout of the pixel under the pointer. It changes at nearly every move of
// the mouse over the sprite, so it repaints itself alone, over its own background, at the
// width of its longest text, and never asks the status line for a new layout.

#include <QString>
#include <QWidget>

namespace vornik {

class PointerStatus : public QWidget {
public:
    explicit PointerStatus(QWidget* parent);

    QString text() const { return text_; }
    void set_text(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace vornik
