/*
 * Shows the frames of one sprite group in a tool window, with a moving walk for the blocks that
 * have one. show_group picks the group and lay_out turns it into cells; the next paint has compose
 * draw one image, a look, for each distinct sprite and mirroring, and put_part copies looks into
 * the buffer. sprite_changed redraws just the looks of an edited sprite, while step_walk only
 * switches which look a walk cell refers to. Layout, compose and copying depend on each other in
 * that order, so a new layout marks all looks stale.
 */
#include "app/group_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <optional>

#include "app/user_settings.h"
#include "rom/group_header.h"
#include "rom/group_texts.h"

namespace vornik {

namespace {

// Written by keep_place and read back at the first show; under another key, places already stored
// would no longer be found.
const QString kPlaceKey = QStringLiteral("group_window/geometry");
// What to paint of a frame: a rectangle more costs about as much as copying this many rows of
// 16 pixels; and a frame paints at most so many rectangles, such as a shape's outline leaves,
// where many, such as a new sprite leaves, cost the window system more than the one around
// them.
constexpr int kPartCost = 32;
constexpr std::size_t kPaintedParts = 8;

QRect widget_rect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

// Where the painter puts the view's pixels (0, 0) in the window's buffer when it paints there
// pixel for pixel, in 32 bits of which those of full alpha are ours byte for byte.
std::optional<QPoint> window_buffer_offset(QPainter& painter) {
    // The paint device is asked for, not the widget, because the painter may be redirected to a
    // backing image. Any scaling or rotation rules the direct way out, since one pixel of the view
    // would then no longer be one pixel of the buffer.
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    const QTransform to_device = painter.deviceTransform();
    if (device == nullptr || device->devType() != QInternal::Image || to_device.type() > QTransform::TxTranslate) {
        return std::nullopt;
    }
    const auto& buffer = *static_cast<const QImage*>(device);
    const QImage::Format format = buffer.format();
    // A buffer shared with a copy would be copied at the first write, away from the painter's.
    if (!buffer.isDetached() || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                                 format != QImage::Format_ARGB32_Premultiplied)) {
        return std::nullopt;
    }
    return QPoint(qRound(to_device.dx()), qRound(to_device.dy()));
}

// A row of pixels. Most rows a drawing step paints are a shape's edge, a few pixels wide, which
// cost more to hand to memcpy than to copy four at a time.
void copy_pixels(std::uint32_t* to, const std::uint32_t* from, int count) {
    // A count of 11 copies blocks at 0 and 4, then pixels 8, 9 and 10 one by one; above 32 a
    // single memcpy does it all.
    constexpr int kBlock = 4;
    if (count > 8 * kBlock) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    int x = 0;
    for (; x + kBlock <= count; x += kBlock) std::memcpy(to + x, from + x, kBlock * sizeof(std::uint32_t));
    for (; x < count; ++x) to[x] = from[x];
}

}  // namespace

// Where the group is drawn: it paints the window's looks and hands presses back.
class GroupView : public QWidget {
public:
    explicit GroupView(GroupWindow& window) : QWidget(&window), window_(window) {
        // Qt then clears nothing before a paint, so put_part has to write every pixel of the
        // region, background included.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // This comes before any copying: put_part reads the looks and the background colour that
        // compose brings up to date.
        window_.compose();
        QPainter painter(this);
        // Each part copied straight into the window's buffer, where the painter's clip, the
        // region of the parts, would have the raster engine blend span by span, and a clip of
        // each part alone cut it out of that region anew. Elsewhere each part is made apart.
        const QRect on_view = rect();
        if (const std::optional<QPoint> offset = window_buffer_offset(painter)) {
            auto& buffer = *static_cast<QImage*>(painter.paintEngine()->paintDevice());
            // The buffer's bounds in the view's coordinates: with an offset of (12, 40), they
            // start at (-12, -40). put_part writes through a bare pointer and checks no bounds, so
            // each part is cut to both the view and the buffer first.
            const QRect on_buffer = buffer.rect().translated(-*offset);
            uchar* const bits = buffer.bits();
            for (const QRect& part : event->region()) {
                window_.put_part(bits, buffer.bytesPerLine(), *offset, part & on_view & on_buffer);
            }
        } else {
            for (const QRect& part : event->region() & on_view) {
                QImage shown(part.size(), QImage::Format_RGB32);
                // The negated corner moves the part to the image's origin: for a part at (30, 20),
                // view pixel (30, 20) lands in row 0, column 0.
                window_.put_part(shown.bits(), shown.bytesPerLine(), -part.topLeft(), part);
                painter.drawImage(part.topLeft(), shown);
            }
        }
        // Text goes on last, through the painter, as the copied parts would otherwise cover it.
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

// The owner is the Qt parent, which deletes the window, and the document is held by reference, so
// it has to outlive the window.
GroupWindow::GroupWindow(QWidget* owner, const SpriteDocument& document)
    : QWidget(owner, Qt::Tool), document_(document) {
    setWindowTitle(QStringLiteral("Sprite Group"));
    heading_ = new QLabel(this);
    walk_button_ = new QToolButton(this);
    walk_button_->setText(QStringLiteral("Walk"));
    walk_button_->setCheckable(true);
    // Checked before the toggled signal is connected, so set_walking does not run while the timer
    // is still to be made. That is why the Step button is disabled by hand below.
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
    // Comes last because it goes through lay_out and update_timer, which need the view, the
    // heading and the timer.
    show_group(-1);
}

GroupWindow::~GroupWindow() = default;

QWidget* GroupWindow::view() const { return view_; }

QString GroupWindow::heading() const { return heading_->text(); }

// Builds the picture from the composed looks, so it is null until the first paint and again after
// a hide. The labels are missing from it, since only the view's painter draws them.
QImage GroupWindow::picture() const {
    if (composed_.isEmpty()) return {};
    QImage shown(composed_, QImage::Format_RGB32);
    put_part(shown.bits(), shown.bytesPerLine(), {}, shown.rect());
    return shown;
}

// Looked up afresh at each call, so that closing the document or losing its table shows at once as
// null. A group number that is not negative is used as an index unchecked, and has to come from
// the current table.
const SpriteGroup* GroupWindow::shown_group() const {
    const SpriteList& list = document_.sprite_list();
    if (group_ < 0 || !document_.is_open() || !list.table) return nullptr;
    return &list.table->groups[static_cast<std::size_t>(group_)];
}

void GroupWindow::show_group(int group) {
    group_ = group;
    const SpriteGroup* shown = shown_group();
    if (shown == nullptr) {
        // Forgets the number, so that a table opened later is not indexed with one meant for
        // another.
        group_ = -1;
        const bool table = document_.is_open() && document_.sprite_list().table;
        heading_->setText(!document_.is_open() ? QStringLiteral("No ROM open")
                          : !table             ? QStringLiteral("This image has no sprite table")
                                               : QStringLiteral("No sprite group uses this sprite"));
    } else {
        palette_ = document_.palette(shown->palette);
        // Tiles are 8 pixels wide and high, so a group of 4 by 6 tiles reads "32 x 48".
        heading_->setText(QStringLiteral("%1: %2 x %3, palette %4")
                              .arg(QString::fromStdString(group_title(shown->id)))
                              .arg(8 * shown->width_tiles)
                              .arg(8 * shown->height_tiles)
                              .arg(shown->palette));
    }
    lay_out();
    update_timer();
}

// Cells keep pointers into layout_.blocks, so whatever replaces layout_ has to rebuild cells_
// before anything uses them. Without a group both end up empty and the view shows plain
// background.
void GroupWindow::lay_out() {
    const SpriteGroup* group = shown_group();
    const int label_height = view_->fontMetrics().height();
    if (group == nullptr) {
        layout_ = {};
    } else {
        const int width = 8 * group->width_tiles;
        const int height = 8 * group->height_tiles;
        const GroupLayout least = least_group_layout(group->pointer_count, width, height, label_height);
        // Set before the view's size is read below, because raising the minimum can enlarge the
        // view.
        view_->setMinimumSize(least.width, least.height);
        layout_ = lay_out_group(group->pointer_count, width, height, label_height, view_->width(), view_->height());
    }
    cells_.clear();
    for (const GroupBlock& block : layout_.blocks) {
        // A cell's frame number is its index in the block, and -1 marks the walk, whose frame
        // changes with walk_frame_.
        for (std::size_t f = 0; f < block.frames.size(); ++f) cells_.push_back({block.frames[f], &block, static_cast<int>(f)});
        if (!block.walk.empty()) cells_.push_back({block.walk, &block, -1});
    }
    all_dirty_ = true;
    view_->update();
}

// Needs a shown group and its table, which it uses without a test; callers get here only with
// cells of a laid out group.
const GroupPointer& GroupWindow::pointer_of(const Cell& cell) const {
    const int pointer = cell.frame >= 0 ? cell.block->pointers[static_cast<std::size_t>(cell.frame)]
                                        : walk_pointer(*cell.block, walk_frame_);
    return document_.sprite_list().table->pointers_of(*shown_group())[static_cast<std::size_t>(pointer)];
}

// Gives looks_.size() when no look matches. compose relies on this: it is the very index the look
// it then appends will have.
std::size_t GroupWindow::look_of(const Cell& cell) const {
    const GroupPointer& entry = pointer_of(cell);
    const bool mirrored = (entry.word & kMirroredBit) != 0;
    const auto found = std::find_if(looks_.begin(), looks_.end(), [&](const Look& look) {
        return look.sprite == entry.sprite && look.mirrored == mirrored;
    });
    return static_cast<std::size_t>(found - looks_.begin());
}

void GroupWindow::ask_paint_of(const std::vector<Rect>& parts) {
    if (parts.empty()) return;
    // In bands, each of which the region appends; in any other order it would merge each part
    // into all the others.
    QRegion region;
    for (const Rect& part : in_bands(parts)) region += widget_rect(part);
    view_->update(region);
}

void GroupWindow::compose() {
    const QSize size = view_->size();
    // Repaints that change neither size nor content, such as a window uncovered, reuse the looks
    // as they are.
    if (composed_ == size && !all_dirty_) return;
    looks_.clear();
    // rgb() gives full alpha, which the direct copy needs, as the buffer may be in a format that
    // reads those bits.
    background_ = palette().color(QPalette::Window).rgb();
    composed_ = size;
    all_dirty_ = false;
    if (shown_group() == nullptr) return;
    // Every frame and walk is as large as the frame of the group's size at the zoom.
    for (Cell& cell : cells_) {
        // Cells showing the same picture share a look: sprite 5, sprite 5 mirrored and sprite 5
        // again get looks 0, 1 and 0, and only two images are drawn.
        cell.look = look_of(cell);
        if (cell.look < looks_.size()) continue;
        const GroupPointer& entry = pointer_of(cell);
        const bool mirrored = (entry.word & kMirroredBit) != 0;
        Look& look = looks_.emplace_back(Look{entry.sprite, mirrored, {}, RgbImage(cell.rect.width(), cell.rect.height())});
        const SpriteRecord& record = document_.bank()[static_cast<std::size_t>(entry.sprite)];
        draw_group_frame(look.image, {0, 0, cell.rect.width(), cell.rect.height()}, record, palette_, mirrored, layout_.zoom,
                         look.shown, false);
    }
}

// Copies what the view shows in the part, which is in view coordinates, to a buffer of 32-bit
// pixels; offset is where view pixel (0, 0) lies in it and stride is in bytes. The caller makes
// sure that the part fits the buffer.
void GroupWindow::put_part(uchar* pixels, std::ptrdiff_t stride, QPoint offset, const QRect& part) const {
    if (part.isEmpty()) return;
    // QRect's right and bottom are the last pixels inside, Rect's the first ones outside: a part
    // at 10 that is 5 wide has right() 14 and ends at 15 here.
    const Rect wanted{part.left(), part.top(), part.right() + 1, part.bottom() + 1};
    const auto row_at = [&](int x, int y) {
        return reinterpret_cast<std::uint32_t*>(pixels + (y + offset.y()) * stride) + (x + offset.x());
    };
    // Most parts lie in one frame, those of a drawing step; others get the background under
    // the frames they meet.
    const auto in_one = std::find_if(cells_.begin(), cells_.end(), [&](const Cell& cell) {
        const Rect& r = cell.rect;
        return r.left <= wanted.left && r.top <= wanted.top && wanted.right <= r.right && wanted.bottom <= r.bottom;
    });
    // A part wholly inside a cell with a look skips the fill, since the copy below covers all of
    // it.
    if (in_one == cells_.end() || in_one->look >= looks_.size()) {
        for (int y = wanted.top; y < wanted.bottom; ++y) std::fill_n(row_at(wanted.left, y), wanted.width(), background_);
    }
    const auto first = in_one == cells_.end() ? cells_.begin() : in_one;
    const auto last = in_one == cells_.end() ? cells_.end() : in_one + 1;
    for (auto cell = first; cell != last; ++cell) {
        if (cell->look >= looks_.size()) continue;
        const Rect& r = cell->rect;
        const Rect on{std::max(r.left, wanted.left), std::max(r.top, wanted.top), std::min(r.right, wanted.right),
                      std::min(r.bottom, wanted.bottom)};
        if (on.empty()) continue;
        const RgbImage& image = looks_[cell->look].image;
        // Starts at the overlap's corner within the look: 3 rows down and 5 columns in, in an
        // image 64 wide, is pixel 197.
        const std::uint32_t* from = image.pixels() + static_cast<std::ptrdiff_t>(on.top - r.top) * image.width() + (on.left - r.left);
        uchar* to = reinterpret_cast<uchar*>(row_at(on.left, on.top));
        // The two pointers advance in different units: from by pixels, to by bytes.
        for (int y = on.top; y < on.bottom; ++y, from += image.width(), to += stride) {
            copy_pixels(reinterpret_cast<std::uint32_t*>(to), from, on.width());
        }
    }
}

// Redraws the looks of the sprite, plain and mirrored, straight away and asks for a paint of the
// changed parts only; that paint finds the looks current and just copies.
void GroupWindow::sprite_changed(int sprite) {
    if (shown_group() == nullptr || composed_.isEmpty() || all_dirty_) return;  // the next paint draws everything
    const SpriteRecord& record = document_.bank()[static_cast<std::size_t>(sprite)];
    std::vector<Rect> asked;
    for (std::size_t k = 0; k < looks_.size(); ++k) {
        Look& look = looks_[k];
        if (look.sprite != sprite) continue;
        const std::vector<Rect> parts = parts_to_paint(
            draw_group_frame(look.image, {0, 0, look.image.width(), look.image.height()}, record, palette_, look.mirrored,
                             layout_.zoom, look.shown, true),
            kPartCost, kPaintedParts);
        for (const Cell& cell : cells_) {
            if (cell.look != k) continue;
            for (const Rect& part : parts) {
                // The parts are relative to the look's image, so each cell showing it adds its own
                // corner: a part from (3, 4) to (6, 5) in a cell at (40, 20) becomes (43, 24) to
                // (46, 25).
                asked.push_back({part.left + cell.rect.left, part.top + cell.rect.top, part.right + cell.rect.left,
                                 part.bottom + cell.rect.top});
            }
        }
    }
    ask_paint_of(asked);
}

void GroupWindow::set_walking(bool walking) {
    // setChecked emits toggled, which calls this method again; by then the button agrees, so the
    // inner call goes no deeper.
    if (walk_button_->isChecked() != walking) walk_button_->setChecked(walking);
    step_button_->setEnabled(!walking);
    update_timer();
}

bool GroupWindow::walking() const { return walk_button_->isChecked(); }

void GroupWindow::step_walk() {
    // Flipped even when the method returns early below, as the next compose picks the walk's look
    // by it.
    walk_frame_ ^= 1;
    if (shown_group() == nullptr || composed_.isEmpty() || all_dirty_) return;
    // The walk shows the look of its other frame.
    std::vector<Rect> asked;
    for (Cell& cell : cells_) {
        if (cell.frame >= 0) continue;
        const std::size_t look = look_of(cell);
        // Where both frames share one look, the step changes nothing on screen and asks for no
        // paint.
        if (look == cell.look) continue;
        cell.look = look;
        asked.push_back(cell.rect);
    }
    ask_paint_of(asked);
}

void GroupWindow::update_timer() {
    // Only while there is a walk to see.
    const bool run = walking() && isVisible() && shown_group() != nullptr;
    // Starting a running timer would begin its interval anew, and show_group comes here at each
    // sprite selection: a quick run of selections would hold the walk still.
    if (run && !timer_->isActive()) timer_->start();
    if (!run) timer_->stop();
}

void GroupWindow::view_pressed(const QPoint& at) {
    const SpriteGroup* group = shown_group();
    if (group == nullptr) return;
    // Passing walk_frame_ lets a press on the walk be resolved with the frame now showing. A
    // negative result means that no frame was hit.
    const int pointer = pointer_at(layout_, at.x(), at.y(), walk_frame_);
    if (pointer < 0) return;
    // The main window answers by selecting the sprite, which leads back into show_group, so
    // nothing here may use the group or the layout after the signal.
    emit sprite_chosen(document_.sprite_list().table->pointers_of(*group)[static_cast<std::size_t>(pointer)].sprite);
}

void GroupWindow::showEvent(QShowEvent* event) {
    // Later shows leave the window where it is; the stored place is read only once.
    if (!place_restored_) {
        place_restored_ = true;
        if (!restoreGeometry(user_settings()->value(kPlaceKey).toByteArray())) {
            // Beside the main window at its top, as far as the screen allows, at the least zoom.
            adjustSize();
            const QWidget* owner = parentWidget();
            if (owner != nullptr) {
                const QRect screen = owner->screen()->availableGeometry();
                const QRect frame = owner->frameGeometry();
                // With the main window's right edge at 800, a screen ending at 1919 and a width of
                // 300, x is 808; with the edge at 1800 it is held at 1619. The maximum below keeps
                // the left edge on screen when the window is too wide.
                const int x = std::min(frame.right() + 8, screen.right() - frameGeometry().width());
                move(std::max(screen.left(), x), std::max(screen.top(), frame.top()));
            }
        }
    }
    QWidget::showEvent(event);
    // Edits made while the window was hidden were passed over by sprite_changed, so everything is
    // drawn anew.
    all_dirty_ = true;
    update_timer();
}

void GroupWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    looks_.clear();
    // The empty size makes sprite_changed and step_walk return early until a paint has composed
    // again, so a hidden window costs no drawing.
    composed_ = {};
    update_timer();
    keep_place();
}

void GroupWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A move before the window is visible must not overwrite the stored place, which the first
    // show has yet to read.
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
