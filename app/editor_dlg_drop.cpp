// A PNG file dropped on the main window: placed in the current sprite as Paste places the
// clipboard, or, when its colours do not fit the sprite's palette, a message naming the file
// and its first wrong pixels.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "app/editor_dlg.h"
#include "formats/dropped_picture.h"
#include "model/clipboard.h"

namespace vornik {

// One local file whose name ends in .png, in any case; while a ROM is open.
std::optional<std::string> CEditorDlg::dropped_png(const QDropEvent& event) const {
    if (!document_.is_open() || !event.mimeData()->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return std::nullopt;
    return path.toStdString();
}

void CEditorDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (dropped_png(*event)) event->acceptProposedAction();
}

void CEditorDlg::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = dropped_png(*event);
    if (!path) return;
    event->acceptProposedAction();
    place_picture(*path);
}

void CEditorDlg::place_picture(const std::string& path) {
    const DroppedPicture picture = read_dropped_picture(path, current_record(state_, bank_));
    if (!picture) {
        show_message(picture.error);
        return;
    }
    paste_pixels(state_, bank_, *this, picture.pixels, picture.width, picture.height);
}

}  // namespace vornik
