#include "app/group_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/user_settings.h"
#include "rom/group_header.h"
#include "rom/group_texts.h"

namespace vornik {

namespace {

const QString kPlaceKey = QStringLiteral("group_window/geometry");
constexpr std::size_t kPaintedParts = 8;

QRect widget_rect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

}  // namespace

// Where the group is drawn: it paints what the window composed and hands presses back.
class GroupView : public QWidget {
public:
    explicit GroupView(GroupWindow& window) : QWidget(&window), window_(window) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        window_.compose();
        QPainter painter(this);
        if (window_.picture_) {
            const RgbImage& picture = *window_.picture_;
            const QImage shown(reinterpret_cast<const uchar*>(picture.pixels()), picture.width(), picture.height(),
                               picture.width() * 4, QImage::Format_RGB32);
            // Each part under a clip of its own rectangle: under the region of them all, the
            // raster engine blends span by span instead of copying.
            for (const QRect& part : event->region()) {
                painter.setClipRect(part);
                painter.drawImage(part, shown, part);
            }
            painter.setClipping(false);
        }
        painter.setPen(palette().color(QPalette::WindowText));
        for (const GroupBlock& block : window_.layout_.blocks) {
            const QRect label = widget_rect(block.label);
            if (!event->region().intersects(label)) continue;
            const QString text = block.direction >= 0 ? QString::fromStdString(direction_name(block.direction))
                                                      : QStringLiteral("ninth frame");
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
            if (!block.walk.empty()) {
                const QRect over_walk(block.walk.left, label.top(), block.walk.width(), label.height());
                painter.drawText(over_walk, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("walk"));
            }
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) window_.view_pressed(event->position().toPoint());
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        window_.lay_out();
    }

private:
    GroupWindow& window_;
};

GroupWindow::GroupWindow(QWidget* owner, const SpriteDocument& document)
    : QWidget(owner, Qt::Tool), document_(document) {
    setWindowTitle(QStringLiteral("Sprite Group"));
    heading_ = new QLabel(this);
    walk_button_ = new QToolButton(this);
    walk_button_->setText(QStringLiteral("Walk"));
    walk_button_->setCheckable(true);
    walk_button_->setChecked(true);
    walk_button_->setToolTip(QStringLiteral("Show each direction's two frames in turn"));
    step_button_ = new QToolButton(this);
    step_button_->setText(QStringLiteral("Step"));
    step_button_->setToolTip(QStringLiteral("Show the walk's other frame"));
    step_button_->setEnabled(false);
    view_ = new GroupView(*this);
    view_->setAccessibleName(QStringLiteral("The group's frames"));

    auto* top = new QHBoxLayout;
    top->addWidget(heading_, 1);
    top->addWidget(walk_button_);
    top->addWidget(step_button_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view_, 1);

    timer_ = new QTimer(this);
    timer_->setInterval(kWalkStepMs);
    connect(timer_, &QTimer::timeout, this, [this] { step_walk(); });
    connect(walk_button_, &QToolButton::toggled, this, [this](bool on) { set_walking(on); });
    connect(step_button_, &QToolButton::clicked, this, [this] { step_walk(); });
    show_group(-1);
}

GroupWindow::~GroupWindow() = default;

QWidget* GroupWindow::view() const { return view_; }

QString GroupWindow::heading() const { return heading_->text(); }

QImage GroupWindow::picture() const {
    if (!picture_) return {};
    const QImage shown(reinterpret_cast<const uchar*>(picture_->pixels()), picture_->width(), picture_->height(),
                       picture_->width() * 4, QImage::Format_RGB32);
    return shown.copy();
}

const SpriteGroup* GroupWindow::shown_group() const {
    const SpriteList& list = document_.sprite_list();
    if (group_ < 0 || !document_.is_open() || !list.table) return nullptr;
    return &list.table->groups[static_cast<std::size_t>(group_)];
}

void GroupWindow::show_group(int group) {
    group_ = group;
    const SpriteGroup* shown = shown_group();
    if (shown == nullptr) {
        group_ = -1;
        const bool table = document_.is_open() && document_.sprite_list().table;
        heading_->setText(!document_.is_open() ? QStringLiteral("No ROM open")
                          : !table             ? QStringLiteral("This image has no sprite table")
                                               : QStringLiteral("No sprite group uses this sprite"));
    } else {
        palette_ = document_.palette(shown->palette);
        heading_->setText(QStringLiteral("%1: %2 x %3, palette %4")
                              .arg(QString::fromStdString(group_title(shown->id)))
                              .arg(8 * shown->width_tiles)
                              .arg(8 * shown->height_tiles)
                              .arg(shown->palette));
    }
    lay_out();
    update_timer();
}

void GroupWindow::lay_out() {
    const SpriteGroup* group = shown_group();
    const int label_height = view_->fontMetrics().height();
    if (group == nullptr) {
        layout_ = {};
    } else {
        const int width = 8 * group->width_tiles;
        const int height = 8 * group->height_tiles;
        const GroupLayout least = least_group_layout(group->pointer_count, width, height, label_height);
        view_->setMinimumSize(least.width, least.height);
        layout_ = lay_out_group(group->pointer_count, width, height, label_height, view_->width(), view_->height());
    }
    cells_.clear();
    for (const GroupBlock& block : layout_.blocks) {
        for (std::size_t f = 0; f < block.frames.size(); ++f) cells_.push_back({block.frames[f], &block, static_cast<int>(f), {}});
        if (!block.walk.empty()) cells_.push_back({block.walk, &block, -1, {}});
    }
    all_dirty_ = true;
    view_->update();
}

int GroupWindow::pointer_of(const Cell& cell) const {
    return cell.frame >= 0 ? cell.block->pointers[static_cast<std::size_t>(cell.frame)] : walk_pointer(*cell.block, walk_frame_);
}

void GroupWindow::draw_cell(Cell& cell, bool from_grid, bool ask_paint) {
    const SpriteGroup& group = *shown_group();
    const GroupPointer& entry = document_.sprite_list().table->pointers_of(group)[static_cast<std::size_t>(pointer_of(cell))];
    const SpriteRecord& record = document_.bank()[static_cast<std::size_t>(entry.sprite)];
    const std::vector<Rect> parts = draw_group_frame(*picture_, cell.rect, record, palette_, (entry.word & kMirroredBit) != 0,
                                                     layout_.zoom, cell.shown, from_grid);
    if (ask_paint) ask_paint_of(parts);
}

void GroupWindow::ask_paint_of(const std::vector<Rect>& parts) {
    if (parts.empty()) return;
    // A few parts, such as a shape's outline leaves, are painted each alone; many, such as the
    // other frame of a walk leaves, as the one rectangle around them, which costs the window
    // system less than a region of them all.
    if (parts.size() <= kPaintedParts) {
        for (const Rect& part : parts) view_->update(widget_rect(part));
        return;
    }
    QRect around;
    for (const Rect& part : parts) around |= widget_rect(part);
    view_->update(around);
}

void GroupWindow::compose() {
    const int width = view_->width();
    const int height = view_->height();
    if (picture_ && picture_->width() == width && picture_->height() == height && !all_dirty_) return;
    picture_.emplace(width, height);
    picture_->fill_rect(0, 0, width, height, palette().color(QPalette::Window).rgb());
    if (shown_group() != nullptr) {
        for (Cell& cell : cells_) {
            cell.shown.forget();
            draw_cell(cell, false, false);
        }
    }
    all_dirty_ = false;
}

void GroupWindow::sprite_changed(int sprite) {
    const SpriteGroup* group = shown_group();
    if (group == nullptr || !picture_ || all_dirty_) return;  // the next paint draws everything
    const std::span<const GroupPointer> pointers = document_.sprite_list().table->pointers_of(*group);
    const SpriteRecord& record = document_.bank()[static_cast<std::size_t>(sprite)];
    // Frames that show the sprite the same way round and showed the same before change alike:
    // the first is drawn, the others get a copy of what changed in it.
    struct Drawn {
        bool mirrored;
        ShownFrame before;
        const Cell* cell;
        std::vector<Rect> parts;
    };
    std::vector<Drawn> drawn;
    for (Cell& cell : cells_) {
        const GroupPointer& entry = pointers[static_cast<std::size_t>(pointer_of(cell))];
        if (entry.sprite != sprite) continue;
        const bool mirrored = (entry.word & kMirroredBit) != 0;
        const auto alike = std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) {
            return d.mirrored == mirrored && d.before == cell.shown && d.cell->rect.width() == cell.rect.width() &&
                   d.cell->rect.height() == cell.rect.height();
        });
        if (alike != drawn.end()) {
            cell.shown = alike->cell->shown;
            const int dx = cell.rect.left - alike->cell->rect.left;
            const int dy = cell.rect.top - alike->cell->rect.top;
            copy_frame_parts(*picture_, alike->parts, dx, dy);
            std::vector<Rect> moved = alike->parts;
            for (Rect& part : moved) part = {part.left + dx, part.top + dy, part.right + dx, part.bottom + dy};
            ask_paint_of(moved);
            continue;
        }
        Drawn fresh{mirrored, cell.shown, &cell, {}};
        const std::vector<ChangedRun> runs = take_frame_changes(record, mirrored, true, cell.rect.width() / layout_.zoom,
                                                                cell.rect.height() / layout_.zoom, cell.shown);
        fresh.parts = draw_frame_changes(*picture_, cell.rect, cell.shown, runs, palette_, layout_.zoom);
        ask_paint_of(fresh.parts);
        drawn.push_back(std::move(fresh));
    }
}

void GroupWindow::set_walking(bool walking) {
    if (walk_button_->isChecked() != walking) walk_button_->setChecked(walking);
    step_button_->setEnabled(!walking);
    update_timer();
}

bool GroupWindow::walking() const { return walk_button_->isChecked(); }

void GroupWindow::step_walk() {
    walk_frame_ ^= 1;
    if (shown_group() == nullptr || !picture_ || all_dirty_) return;
    for (Cell& cell : cells_) {
        if (cell.frame < 0) draw_cell(cell, false, true);
    }
}

void GroupWindow::update_timer() {
    // Only while there is a walk to see.
    const bool run = walking() && isVisible() && shown_group() != nullptr;
    if (run && !timer_->isActive()) timer_->start();
    if (!run) timer_->stop();
}

void GroupWindow::view_pressed(const QPoint& at) {
    const SpriteGroup* group = shown_group();
    if (group == nullptr) return;
    const int pointer = pointer_at(layout_, at.x(), at.y(), walk_frame_);
    if (pointer < 0) return;
    emit sprite_chosen(document_.sprite_list().table->pointers_of(*group)[static_cast<std::size_t>(pointer)].sprite);
}

void GroupWindow::showEvent(QShowEvent* event) {
    if (!place_restored_) {
        place_restored_ = true;
        if (!restoreGeometry(user_settings()->value(kPlaceKey).toByteArray())) {
            // Beside the main window at its top, as far as the screen allows, at the least zoom.
            adjustSize();
            const QWidget* owner = parentWidget();
            if (owner != nullptr) {
                const QRect screen = owner->screen()->availableGeometry();
                const QRect frame = owner->frameGeometry();
                const int x = std::min(frame.right() + 8, screen.right() - frameGeometry().width());
                move(std::max(screen.left(), x), std::max(screen.top(), frame.top()));
            }
        }
    }
    QWidget::showEvent(event);
    all_dirty_ = true;
    update_timer();
}

void GroupWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    picture_.reset();
    update_timer();
    keep_place();
}

void GroupWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (isVisible()) keep_place();
}

void GroupWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible()) keep_place();
}

void GroupWindow::keep_place() {
    user_settings()->setValue(kPlaceKey, saveGeometry());
}

}  // namespace vornik
