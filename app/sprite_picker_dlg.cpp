#include "app/sprite_picker_dlg.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

#include "app/dialog_int.h"
#include "app/dialog_units.h"
#include "app/picture_file.h"
#include "app/resource_ids.h"
#include "app/resource_path.h"
#include "app/spin_control.h"
#include "canvas/sprite_picture.h"
#include "res/cursor_hot_spots.h"

namespace vornik {

namespace {

constexpr int kThumbWidth = PixelGrid::kWidth;
constexpr int kThumbHeight = PixelGrid::kHeight;

// Hit rectangles of the slots in client pixels; left and top inside, right and bottom not.
// Fixed numbers, not the frames' places.
struct SlotRect {
    int left;
    int top;
    int right;
    int bottom;
};
constexpr std::array<SlotRect, CSpritePickerDlg::kSlotCount> kSlotRects{{
    {6, 6, 70, 86},
    {77, 6, 143, 86},
    {149, 6, 215, 86},
    {220, 6, 288, 86},
    {6, 108, 70, 188},
    {77, 108, 143, 188},
    {149, 108, 215, 188},
    {220, 108, 288, 188},
}};

constexpr std::array<int, 4> kColumnX{3, 51, 99, 147};

// A place in dialog units on the client area, in pixels of the whole picker.
QRect client_rect(int x, int y, int width, int height) {
    return dialog_rect(x, y, width, height)
        .translated(CSpritePickerDlg::kFrameWidth, CSpritePickerDlg::kFrameWidth);
}

QCursor hand_cursor() {
    const CursorHotSpot* spot = find_cursor_hot_spot(kCursorHand);
    return QCursor(read_picture(cursor_path(kCursorHand)), spot->x, spot->y);
}

}  // namespace

// A black-framed box that shows the picture render_page last gave it. It takes no mouse
// input, so moves and presses over it reach the picker.
class ThumbnailFrame : public QWidget {
public:
    explicit ThumbnailFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    const QImage& image() const { return image_; }

    // Repaints only if the picture changed, so that a repaint of the picker, which renders
    // the page again, does not set off another one.
    void set_image(const QImage& image) {
        if (image == image_) return;
        image_ = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!image_.isNull()) painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

CSpritePickerDlg::CSpritePickerDlg(QWidget* owner, const SpriteDocument& document, EditorState& state)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), document_(document), bank_(document.bank()), state_(state) {
    const QRect client = dialog_rect(0, 0, 193, 134);
    setFixedSize(client.width() + 2 * kFrameWidth, client.height() + 2 * kFrameWidth);
    setMouseTracking(true);

    // Each slot: its frame, and its number below it.
    for (int k = 0; k < kSlotCount; ++k) {
        const int x = kColumnX[static_cast<std::size_t>(k % 4)];
        const bool lower = k >= 4;
        auto* frame = new ThumbnailFrame(this);
        frame->setGeometry(client_rect(x, lower ? 66 : 3, 43, 49));
        thumbnails_[static_cast<std::size_t>(k)] = frame;

        auto* label = new QLabel(k < 2 ? QString() : QStringLiteral(" "), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setGeometry(client_rect(x, lower ? 115 : 52, 43, 8));
        labels_[static_cast<std::size_t>(k)] = label;
    }

    page_box_ = new QLineEdit(this);
    page_box_->setReadOnly(true);
    page_box_->setGeometry(client_rect(4, 122, 40, 12));
    page_box_->hide();

    page_spin_ = new SpinControl(Qt::Horizontal, this);
    page_spin_->setGeometry(client_rect(0, 124, 193, 10));
    page_spin_->setCursor(Qt::ArrowCursor);
    page_spin_->set_buddy(page_box_);
    // One page per step, however long an arrow is held.
    page_spin_->set_acceleration({{1, 1}});

    connect(page_box_, &QLineEdit::textChanged, this, &CSpritePickerDlg::page_box_changed);
    // Its window exists from here on: Qt reports the frame of a window not yet made wrongly,
    // and the first show_picker places the picker by it.
    create();
}

void CSpritePickerDlg::show_picker(const QWidget* button) {
    const QPoint button_bottom_right = button->mapToGlobal(QPoint(button->width(), button->height()));
    move(button_bottom_right.x() - frameGeometry().width(), button_bottom_right.y());
    update();
    show();
    raise();
    activateWindow();
}

int CSpritePickerDlg::page_count() const {
    return std::max(1, (static_cast<int>(bank_.size()) + kSlotCount - 1) / kSlotCount);
}

void CSpritePickerDlg::render_page(int p) {
    if (!thumb_picture_) return;
    for (int k = 0; k < kSlotCount; ++k) {
        const int s = p * kSlotCount + k;
        const bool listed = s < static_cast<int>(bank_.size());
        // The sprite as it is in memory now, in its own palette; past the last, an empty slot.
        compose_sprite_picture(*thumb_picture_, listed ? &bank_[static_cast<std::size_t>(s)] : nullptr);
        const QImage shown(reinterpret_cast<const uchar*>(thumb_picture_->pixels()), kThumbWidth, kThumbHeight,
                           kThumbWidth * 4, QImage::Format_RGB32);
        thumbnails_[static_cast<std::size_t>(k)]->set_image(shown.copy());
        labels_[static_cast<std::size_t>(k)]->setText(listed ? QString::number(s) : QString());
    }
}

int CSpritePickerDlg::slot_at(int x, int y) {
    for (int k = 0; k < kSlotCount; ++k) {
        const SlotRect& r = kSlotRects[static_cast<std::size_t>(k)];
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return k;
    }
    return -1;
}

QImage CSpritePickerDlg::thumbnail(int slot) const {
    return thumbnails_[static_cast<std::size_t>(slot)]->image();
}

void CSpritePickerDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    thumb_picture_.emplace(kThumbWidth, kThumbHeight);
    // The image opened since the last showing may hold another number of sprites.
    page_spin_->set_range(0, page_count() - 1);
    write_page_box(state_.current_sprite / kSlotCount);
}

void CSpritePickerDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    thumb_picture_.reset();
}

void CSpritePickerDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
    painter.end();
    render_page(page_);
}

void CSpritePickerDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    last_mouse_x_ = at.x() - kFrameWidth;
    last_mouse_y_ = at.y() - kFrameWidth;
    if (slot_at(last_mouse_x_, last_mouse_y_) >= 0) {
        if (!hand_cursor_) hand_cursor_ = hand_cursor();
        setCursor(*hand_cursor_);
    } else {
        unsetCursor();
    }
    QDialog::mouseMoveEvent(event);
}

void CSpritePickerDlg::mousePressEvent(QMouseEvent* event) {
    // Judged by where the mouse last moved, not by where the press says it is.
    const int k = event->button() == Qt::LeftButton ? slot_at(last_mouse_x_, last_mouse_y_) : -1;
    if (k >= 0) {
        const int sprite = page_ * kSlotCount + k;
        if (sprite >= static_cast<int>(bank_.size())) return QDialog::mousePressEvent(event);
        state_.current_sprite = sprite;
        emit sprite_chosen(sprite);
        hide();
    }
    QDialog::mousePressEvent(event);
}

void CSpritePickerDlg::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter ends the picker as Escape does; the picker has no button to press instead.
        accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // The keyboard's place is the page box, whose Up and Down keys step the page spin;
        // but a hidden widget takes no focus here, so the picker takes those keys itself.
        page_spin_->step(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void CSpritePickerDlg::page_box_changed() {
    if (!document_.is_open()) return;
    page_ = read_dialog_int(page_box_->text());
    render_page(page_);
}

// Writing the same number again still counts as a change of the box.
void CSpritePickerDlg::write_page_box(int n) {
    const QString text = QString::number(n);
    if (page_box_->text() == text) {
        page_box_changed();
    } else {
        page_box_->setText(text);
    }
}

}  // namespace vornik
