// The canvas and the preview on the screen, and the mouse on the canvas.

#include <QMouseEvent>
#include <QPainter>

#include "app/editor_dlg.h"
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

QImage screen_image(ScreenImage image) {
    // A view of the canvas's own pixels, which stay put until the next render.
    return QImage(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height, image.width * 4,
                  QImage::Format_RGB32);
}

}  // namespace

void CEditorDlg::render_canvas(int sprite) { vornik::render_canvas(canvas_, sprite); }

void CEditorDlg::show_canvas(ScreenImage canvas, ScreenImage preview) {
    canvas_buffer_ = screen_image(canvas);
    preview_buffer_ = screen_image(preview);
    // Inside a paint the screen is being drawn from the buffers already.
    if (painting_) return;
    client_->update(canvas_buffer_.rect());
    preview_->update();
}

void CEditorDlg::paint_client() {
    // Every paint shows the current sprite as it is now, composed whole before it is drawn.
    painting_ = true;
    render_canvas(state_.current_sprite);
    painting_ = false;
    QPainter painter(client_);
    painter.drawImage(0, 0, canvas_buffer_);
}

void CEditorDlg::paint_preview() {
    QPainter painter(preview_);
    painter.drawImage(0, 0, preview_buffer_);
}

bool CEditorDlg::handle_client_mouse(QEvent* event) {
    const QEvent::Type type = event->type();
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
        found = cursors_.emplace(id, QCursor(QPixmap(cursor_path(id)), spot->x, spot->y)).first;
    }
    client_->setCursor(found->second);
}

}  // namespace vornik
