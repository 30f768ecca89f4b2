// A file dropped on the main window. A ROM image is opened as Open ROM opens a chosen one, with
// the question about unsaved sprites first. A PNG picture is placed in the current sprite as
// Paste places the clipboard or, when its colours do not fit the sprite's palette, a message
// names the file and its first wrong pixels.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/editor_dlg.h"
#include "formats/dropped_picture.h"
#include "model/clipboard.h"

namespace vornik {

namespace {

bool has_suffix(const QString& path, const char* suffix) {
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}  // namespace

// One local file, named in any letter case: a ROM image (.smc, .sfc) at any time, a PNG
// picture while a ROM is open.
std::optional<CEditorDlg::DroppedFile> CEditorDlg::dropped_file(const QDropEvent& event) const {
    if (!event.mimeData()->hasUrls()) return std::nullopt;
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString path = urls.front().toLocalFile();
    if (has_suffix(path, ".smc") || has_suffix(path, ".sfc")) return DroppedFile{path.toStdString(), true};
    if (document_.is_open() && has_suffix(path, ".png")) return DroppedFile{path.toStdString(), false};
    return std::nullopt;
}

void CEditorDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (dropped_file(*event)) event->acceptProposedAction();
}

void CEditorDlg::dropEvent(QDropEvent* event) {
    const std::optional<DroppedFile> file = dropped_file(*event);
    if (!file) return;
    event->acceptProposedAction();
    if (file->rom_image) {
        // Once the drop is over: the program that dragged the file is waiting for its answer,
        // and the opening may ask questions.
        QTimer::singleShot(0, this, [this, path = file->path] { open_rom_file(path); });
    } else {
        place_picture(file->path);
    }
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
