#pragma once
// A self-painting colour box: the sixteen palette swatches and the two colour indicators.
// It paints a rectangle of its own size, independent of the window's, clipped to the window,
// and reports the clicks it gets; what they change is the main window's business.

#include <QWidget>
#include <cstdint>

namespace vornik {

class CColorSwatch : public QWidget {
    Q_OBJECT

public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    // Stores the look and repaints the whole control; false, and nothing done, when that is
    // the look it has.
    bool set_color(int width, int height, int red, int green, int blue, int frame_style);

    // The painted rectangle in pixels. These hide QWidget::width() and height(); the window's
    // own size is size().
    int width = 36;
    int height = 15;
    int red = 64;  // painted as its low eight bits, like green and blue
    int green = 64;
    int blue = 64;
    int frame_style = 2;  // 0: a one-pixel black frame; 2: the sunken edge

    // The colour as painted, 24-bit with red in the low byte.
    std::uint32_t shown_rgb() const {
        return static_cast<std::uint32_t>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
    }

signals:
    // A left press on this swatch.
    void clicked();
    // The right button went up over this swatch, wherever it went down.
    void right_released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vornik
