// The canvas and the preview on the screen, and the mouse on the canvas.

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include "app/color_swatch.h"
#include "app/editor_dlg.h"
#include "app/group_window.h"
#include "app/picture_file.h"
#include "app/resource_ids.h"
#include "app/resource_path.h"
#include "canvas/canvas_mouse.h"
#include "canvas/canvas_view.h"
#include "res/cursor_hot_spots.h"

namespace vornik {

namespace {

// The picture of each cursor but the arrow, which is the window's own.
int cursor_resource(CanvasCursor cursor) {
    switch (cursor) {
        case CanvasCursor::Pencil: return kCursorPencil;
        case CanvasCursor::Fill: return kCursorFill;
        case CanvasCursor::Crosshair: return kCursorCrosshair;
        case CanvasCursor::Move: return kCursorMove;
        case CanvasCursor::Eyedropper: return kCursorEyedropper;
        case CanvasCursor::Arrow: break;
    }
    return 0;
}

QImage screen_image(const RgbImage& image) {
    // A view of the canvas's own pixels, which stay where they are for the whole run.
    return QImage(reinterpret_cast<const uchar*>(image.pixels()), image.width(), image.height(), image.width() * 4,
                  QImage::Format_RGB32);
}

QRect client_rect(const Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

}  // namespace

void CEditorDlg::create_canvas_panel() {
    // Made first, so that every control lies above it. It paints each of its pixels itself,
    // so Qt fills nothing under it, and it hands the mouse to the client area.
    canvas_panel_ = new QWidget(client_);
    canvas_panel_->setGeometry(0, 0, kCanvasWidth, kCanvasHeight);
    canvas_panel_->setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_panel_->setAttribute(Qt::WA_NoSystemBackground);
    canvas_panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    canvas_panel_->installEventFilter(this);
    canvas_buffer_ = screen_image(canvas_.canvas_image);
    preview_buffer_ = screen_image(canvas_.preview_image);
}

// A drawing step composes nothing: it asks for a repaint of what it changed, and the next
// paint composes all the steps of a frame at once.
void CEditorDlg::render_canvas(int sprite) {
    const CanvasDamage damage = canvas_damage(canvas_, sprite);
    if (!damage.canvas.empty()) canvas_panel_->update(client_rect(damage.canvas));
    if (damage.preview) preview_->update();
    if (damage.preview && group_window_ != nullptr && sprite >= 0) group_window_->sprite_changed(sprite);
    scheduled_.canvas = unite(scheduled_.canvas, damage.canvas);
    scheduled_.preview = scheduled_.preview || damage.preview;
    pixels_changed();
}

// Every paint shows the current sprite as it is now, composed before it is drawn. A change
// that asked for no repaint gets one for the part this paint does not cover.
void CEditorDlg::bring_canvas_up_to_date(const QWidget& painted, const QRegion& painting) {
    const CanvasDamage damage = compose_canvas(canvas_, state_.current_sprite);
    QRegion unscheduled = QRegion(client_rect(damage.canvas)) - QRegion(client_rect(scheduled_.canvas));
    if (&painted == canvas_panel_) unscheduled -= painting;
    if (!unscheduled.isEmpty()) canvas_panel_->update(unscheduled);
    if (damage.preview && !scheduled_.preview && &painted != preview_) preview_->update();
    scheduled_ = {};
}

void CEditorDlg::paint_canvas(const QPaintEvent& event) {
    bring_canvas_up_to_date(*canvas_panel_, event.region());
    QPainter painter(canvas_panel_);
    for (const QRect& part : event.region()) painter.drawImage(part, canvas_buffer_, part);
}

void CEditorDlg::paint_preview(const QPaintEvent& event) {
    bring_canvas_up_to_date(*preview_, event.region());
    QPainter painter(preview_);
    painter.drawImage(0, 0, preview_buffer_);
}

bool CEditorDlg::handle_client_mouse(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave) show_pointer(std::nullopt);
    if (type == QEvent::ToolTip) return show_indicator_tip(*static_cast<QHelpEvent*>(event));
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    const Qt::MouseButton button = mouse->button();
    switch (type) {
        case QEvent::MouseButtonPress:
            if (button == Qt::LeftButton) canvas_left_press(canvas_, point.x(), point.y());
            if (button == Qt::RightButton) canvas_right_press(canvas_, point.x(), point.y());
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click; a right one does nothing at all.
            if (button == Qt::LeftButton) canvas_left_double_click(canvas_);
            break;
        case QEvent::MouseButtonRelease:
            if (button == Qt::LeftButton) canvas_left_release(canvas_);
            if (button == Qt::RightButton) canvas_right_release(canvas_);
            break;
        default: canvas_mouse_move(canvas_, point.x(), point.y()); break;
    }
    update_cursor();
    show_pointer(point);
    if (type == QEvent::MouseButtonRelease) show_caption();
    return true;
}

// The colour indicators leave the mouse to the client area, and with it their tooltips.
bool CEditorDlg::show_indicator_tip(const QHelpEvent& event) {
    for (const CColorSwatch* indicator : {primary_indicator_, secondary_indicator_}) {  // the one on top first
        if (indicator->geometry().contains(event.pos())) {
            QToolTip::showText(event.globalPos(), indicator->toolTip(), client_, indicator->geometry());
            return true;
        }
    }
    QToolTip::hideText();
    return true;
}

void CEditorDlg::update_cursor() {
    const CanvasCursor cursor = canvas_cursor(canvas_);
    if (cursor == CanvasCursor::Arrow) {
        client_->unsetCursor();
        return;
    }
    // Made when first needed, which keeps them out of the start-up.
    const int id = cursor_resource(cursor);
    auto found = cursors_.find(id);
    if (found == cursors_.end()) {
        const CursorHotSpot* spot = find_cursor_hot_spot(id);
        found = cursors_.emplace(id, QCursor(read_picture(cursor_path(id)), spot->x, spot->y)).first;
    }
    client_->setCursor(found->second);
}

}  // namespace vornik
