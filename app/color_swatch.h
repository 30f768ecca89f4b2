#pragma once
// A self-painting colour box: the sixteen palette swatches and the two colour indicators.
// It paints a rectangle of its own size, independent of the window's, clipped to the window.

#include <QWidget>

namespace vornik {

class CColorSwatch : public QWidget {
    Q_OBJECT

public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    // Stores the look and repaints the whole control.
    void set_color(int width, int height, int red, int green, int blue, int frame_style);

    // The painted rectangle in pixels. These hide QWidget::width() and height(); the window's
    // own size is size().
    int width = 36;
    int height = 15;
    int red = 64;  // painted as its low eight bits, like green and blue
    int green = 64;
    int blue = 64;
    int frame_style = 2;  // 0: a one-pixel black frame; 2: the sunken edge
    int color_index = 0;

    // Set for the palette swatches only: what a right click on the swatch changes.
    int* secondary_target = nullptr;
    CColorSwatch* secondary_indicator = nullptr;
    CColorSwatch* primary_indicator = nullptr;

signals:
    // A left press: the main window makes the colour the primary one.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The right button went up over this swatch: its colour becomes the secondary one.
    void right_release();
};

}  // namespace vornik
