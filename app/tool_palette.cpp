#include "app/tool_palette.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QIcon>
#include <QPen>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <qdrawutil.h>

#include "app/dialog_units.h"
#include "app/picture_icon.h"
#include "app/resource_ids.h"
#include "app/resource_path.h"
#include "app/tool_table.h"

namespace vornik {

namespace {

// Palette slots fill rows of two from the top left, in dialog units.
constexpr int kSlotLeft = 294;
constexpr int kSlotTop = 106;
constexpr int kSlotWidth = 16;
constexpr int kSlotHeight = 14;

constexpr QSize kIconSize(16, 16);

void place_button(QPushButton* button, int icon, int x, int y, const QString& name) {
    button->setGeometry(dialog_rect(x, y, 16, 14));
    button->setToolTip(name);
    button->setAccessibleName(name);
    button->setIcon(scaled_picture_icon(icon_path(icon)));
    button->setIconSize(kIconSize);
}

// The group's etched frame runs through the middle of its title, as the layout expects.
// Styles that set the title above the frame push it down onto the first row of buttons.
class ToolsBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true);
        const QRect title_place(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        painter.fillRect(title_place, palette().window());
        painter.drawText(title_place, Qt::AlignCenter, title());
    }
};

}  // namespace

void ToolButton::hide_focus_mark() {
    focus_mark_hidden_ = true;
    update();
}

void ToolButton::focusInEvent(QFocusEvent* event) {
    focus_mark_hidden_ = false;
    QPushButton::focusInEvent(event);
}

// The button as the style draws a push button, with the active tool marked in the palette's
// highlight colour under its picture: a pressed button alone looks much like the others in
// many styles, and hardly differs at all in dark palettes.
void ToolButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (isChecked()) {
        const QColor mark = palette().color(QPalette::Highlight);
        QColor wash = mark;
        wash.setAlpha(90);
        const QRectF inside = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(mark, 2));
        painter.setBrush(wash);
        painter.drawRoundedRect(inside, 2, 2);
    }
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    if (shows_focus_mark()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

ToolPalette::ToolPalette(QWidget* parent) : QObject(parent) {
    auto* box = new ToolsBox(QStringLiteral("Tools:"), parent);
    box->setGeometry(dialog_rect(289, 96, 43, 85));

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    std::size_t order = 0;
    // Made in window order, which is also the order of the arrow keys.
    for (int slot = 0; slot < kToolCount; ++slot) {
        const Tool tool = tool_in_slot(slot);
        auto* button = new ToolButton(parent);
        button->setCheckable(true);
        // Enter is not for the tool buttons: with one of them focused it still ends the window.
        button->setAutoDefault(false);
        place_button(button, tool_entry(tool).icon, kSlotLeft + kSlotWidth * (slot % 2),
                     kSlotTop + kSlotHeight * (slot / 2), QString::fromLatin1(tool_entry(tool).label));
        group->addButton(button);
        tool_buttons_[static_cast<std::size_t>(tool)] = button;
        window_order_[order++] = button;

        connect(button, &QPushButton::clicked, this, [this, button, tool] {
            emit tool_clicked(tool);
            button->hide_focus_mark();
        });
    }

    flip_horizontal_ = new QPushButton(parent);
    place_button(flip_horizontal_, kIconFlipHorizontal, 294, 163, QStringLiteral("Flip horizontally"));
    flip_vertical_ = new QPushButton(parent);
    place_button(flip_vertical_, kIconFlipVertical, 310, 163, QStringLiteral("Flip vertically"));
    flip_horizontal_->setEnabled(false);
    flip_vertical_->setEnabled(false);
    window_order_[order++] = flip_horizontal_;
    window_order_[order++] = flip_vertical_;

    for (QPushButton* button : window_order_) button->installEventFilter(this);
    button(Tool::Pencil)->setChecked(true);
}

bool ToolPalette::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int direction = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Down) direction = 1;
    if (key == Qt::Key_Left || key == Qt::Key_Up) direction = -1;
    if (direction == 0) return QObject::eventFilter(watched, event);

    const auto from = std::find(window_order_.begin(), window_order_.end(), watched);
    if (from == window_order_.end()) return QObject::eventFilter(watched, event);
    // The next button that can take the focus, going round the group; greyed and hidden ones
    // are passed over.
    const int count = static_cast<int>(window_order_.size());
    int index = static_cast<int>(from - window_order_.begin());
    for (int tried = 1; tried < count; ++tried) {
        index = (index + direction + count) % count;
        QPushButton* next = window_order_[static_cast<std::size_t>(index)];
        if (!next->isEnabled() || next->isHidden()) continue;
        next->setFocus(Qt::TabFocusReason);
        if (next->isCheckable()) next->click();
        break;
    }
    return true;
}

}  // namespace vornik
