#pragma once
// A pair of arrow buttons that steps a position through a range and writes it into a buddy
// edit as a plain number. The buddy accepts any text; when it holds a number inside the
// range, the next step starts from that number, otherwise from the last position.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <vector>

class QLineEdit;

namespace vornik {

// While an arrow is held, the step grows to `step` once it has been held `seconds`.
struct SpinAcceleration {
    int seconds = 0;
    int step = 1;
};

class SpinControl : public QWidget {
    Q_OBJECT

public:
    // Vertical: up above down. Horizontal: the left arrow steps down, the right one up.
    SpinControl(Qt::Orientation orientation, QWidget* parent);

    // The Up and Down keys in the buddy step the position too.
    void set_buddy(QLineEdit* buddy);
    void set_range(int low, int high);
    // Wrapping steps past one end to the other; otherwise a step stops at the end.
    void set_wrap(bool wrap) { wrap_ = wrap; }
    // Entries in ascending order of seconds; the first one's step applies from the press on.
    void set_acceleration(std::vector<SpinAcceleration> table);

    // One step as an arrow or key gives it; the buddy is rewritten only if the position moved.
    void step(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Arrow { none, down, up };

    Arrow arrow_at(QPoint point) const;
    QRect arrow_rect(Arrow arrow) const;
    int held_step() const;
    // Moves to `n` and writes it into the buddy.
    void set_position(int n);
    void repeat();
    void let_go();
    void set_hot(Arrow arrow);

    Qt::Orientation orientation_;
    QLineEdit* buddy_ = nullptr;
    int low_ = 0;
    int high_ = 100;
    int position_ = 0;
    bool wrap_ = false;
    std::vector<SpinAcceleration> acceleration_{{0, 1}, {2, 5}, {5, 20}};

    Arrow hot_ = Arrow::none;      // under the mouse
    Arrow pressed_ = Arrow::none;  // held with the left button
    QTimer repeat_timer_;
    QElapsedTimer held_since_;
};

}  // namespace vornik
