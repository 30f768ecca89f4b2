/*
 * Steps a whole number by mouse or keyboard and shows it in a line edit. Arrow presses, the repeat
 * timer and the buddy's Up and Down keys all end in step, which picks the starting number, applies
 * the range and writes through set_position. pressed_ and hot_ must agree for a held arrow to
 * repeat and to be drawn sunken; let_go ends the hold.
 */
#include "app/spin_control.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <utility>

namespace vornik {

namespace {

// How long an arrow is held before it repeats, and how often it repeats then.
constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 100;

}  // namespace

SpinControl::SpinControl(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is down, and hot_ would not follow a
    // hovering mouse.
    setMouseTracking(true);
    connect(&repeat_timer_, &QTimer::timeout, this, &SpinControl::repeat);
}

void SpinControl::set_buddy(QLineEdit* buddy) {
    if (buddy_ != nullptr) buddy_->removeEventFilter(this);
    buddy_ = buddy;
    if (buddy_ != nullptr) buddy_->installEventFilter(this);
}

// Leaves the position and the buddy's text as they are; a position now outside the range is
// brought back by the next step. `low` must not exceed `high`, since step divides by the size of
// the range when wrapping.
void SpinControl::set_range(int low, int high) {
    low_ = low;
    high_ = high;
}

void SpinControl::set_acceleration(std::vector<SpinAcceleration> table) {
    acceleration_ = std::move(table);
}

void SpinControl::set_position(int n) {
    position_ = n;
    if (buddy_ != nullptr) buddy_->setText(QString::number(n));
}

void SpinControl::step(int delta) {
    if (buddy_ != nullptr) {
        bool is_number = false;
        const int typed = buddy_->text().toInt(&is_number, 10);
        if (is_number && low_ <= typed && typed <= high_) position_ = typed;
    }
    // In 64 bits, so that no step near the ends of int can overflow.
    const long long span = static_cast<long long>(high_) - low_ + 1;
    long long next = static_cast<long long>(position_) + delta;
    if (next < low_ || next > high_) {
        if (wrap_) {
            // The remainder of a negative number is negative in C++, so span is added before the
            // second remainder. In 0..9, 8 + 5 = 13 wraps to 3, and 2 - 5 = -3 wraps to 7.
            next = low_ + ((next - low_) % span + span) % span;
        } else {
            next = next < low_ ? low_ : high_;
        }
    }
    // At an end without wrapping nothing is written, so text that is no number stays in the buddy.
    if (next == position_) return;
    set_position(static_cast<int>(next));
}

QRect SpinControl::arrow_rect(Arrow arrow) const {
    const QRect all = rect();
    if (orientation_ == Qt::Vertical) {
        // With an odd size the second half gets the spare pixel: a height of 15 splits into 7 and
        // 8.
        const int half = all.height() / 2;
        return arrow == Arrow::up ? QRect(0, 0, all.width(), half)
                                  : QRect(0, half, all.width(), all.height() - half);
    }
    const int half = all.width() / 2;
    return arrow == Arrow::down ? QRect(0, 0, half, all.height())
                                : QRect(half, 0, all.width() - half, all.height());
}

SpinControl::Arrow SpinControl::arrow_at(QPoint point) const {
    if (arrow_rect(Arrow::up).contains(point)) return Arrow::up;
    if (arrow_rect(Arrow::down).contains(point)) return Arrow::down;
    return Arrow::none;
}

int SpinControl::held_step() const {
    if (acceleration_.empty()) return 1;
    const qint64 held_ms = held_since_.isValid() ? held_since_.elapsed() : 0;
    // The last entry whose time has been reached wins, hence the ascending order. With the default
    // table, 3 seconds held gives steps of 5, and 5 seconds gives 20.
    int result = acceleration_.front().step;
    for (const SpinAcceleration& entry : acceleration_) {
        if (held_ms >= entry.seconds * 1000LL) result = entry.step;
    }
    return result;
}

void SpinControl::repeat() {
    // The first timeout comes after the longer delay; from then on the short interval holds. The
    // timer runs on while the mouse is off the arrow, so stepping resumes when it comes back.
    repeat_timer_.setInterval(kRepeatIntervalMs);
    // A held arrow steps only while the mouse stays on it.
    if (pressed_ == Arrow::none || hot_ != pressed_) return;
    step(pressed_ == Arrow::up ? held_step() : -held_step());
}

void SpinControl::let_go() {
    repeat_timer_.stop();
    held_since_.invalidate();
    pressed_ = Arrow::none;
    update();
}

void SpinControl::set_hot(Arrow arrow) {
    if (hot_ == arrow) return;
    hot_ = arrow;
    update();
}

void SpinControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Arrow arrow : {Arrow::up, Arrow::down}) {
        QStyleOptionButton bevel;
        bevel.initFrom(this);
        bevel.rect = arrow_rect(arrow);
        // initFrom describes the whole widget, so its hover state would light both arrows; it is
        // cleared here and set again for the hot one alone.
        bevel.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        if (arrow == hot_ && isEnabled()) bevel.state |= QStyle::State_MouseOver;
        bevel.state |= arrow == pressed_ && arrow == hot_ ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &bevel, &painter, this);

        QStyleOption mark = bevel;
        mark.rect = bevel.rect.adjusted(2, 2, -2, -2);
        QStyle::PrimitiveElement element;
        if (orientation_ == Qt::Vertical) {
            element = arrow == Arrow::up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
        } else {
            element = arrow == Arrow::up ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowLeft;
        }
        style()->drawPrimitive(element, &mark, &painter, this);
    }
}

void SpinControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Arrow arrow = arrow_at(event->position().toPoint());
    if (arrow == Arrow::none) return;
    // The keyboard goes to the number being stepped, so that its arrow keys go on from here.
    if (buddy_ != nullptr && buddy_->isVisible()) buddy_->setFocus(Qt::MouseFocusReason);
    pressed_ = arrow;
    // Set here as well as in mouseMoveEvent, because repeat needs both to match even if no move
    // came before the press.
    hot_ = arrow;
    held_since_.start();
    update();
    step(arrow == Arrow::up ? held_step() : -held_step());
    repeat_timer_.start(kRepeatDelayMs);
}

void SpinControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    let_go();
}

// The arrows keep their mouse moves to themselves; the window under them does not see them.
void SpinControl::mouseMoveEvent(QMouseEvent* event) {
    set_hot(arrow_at(event->position().toPoint()));
    event->accept();
}

void SpinControl::leaveEvent(QEvent* event) {
    set_hot(Arrow::none);
    QWidget::leaveEvent(event);
}

// A spin that is hidden or greyed while an arrow is held sees no release, so it lets go itself.
void SpinControl::hideEvent(QHideEvent* event) {
    let_go();
    QWidget::hideEvent(event);
}

void SpinControl::changeEvent(QEvent* event) {
    // The event also comes when the control is enabled again, which needs no letting go.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) let_go();
    QWidget::changeEvent(event);
}

bool SpinControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            // Keys step by one whatever the acceleration table says; returning true keeps the key
            // from the line edit.
            step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vornik
