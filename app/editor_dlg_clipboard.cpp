// The system clipboard. Cut and Copy also put what they took there, as a picture in the
// sprite's colours with colour 0 transparent. Paste takes a picture from there when another
// program put it there after our last Cut or Copy, placed and checked as a dropped picture is;
// otherwise it pastes our own copy.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/editor_dlg.h"
#include "formats/dropped_picture.h"
#include "model/clipboard.h"
#include "model/command_ids.h"

namespace vornik {

namespace {

// What a pasted picture is called in the message about its colours.
constexpr const char* kClipboardPictureName = "Clipboard picture";

// The top-left `width` x `height` pixels of `image` at most, as a picture file would hold
// them: a palette image keeps its indices.
PngPicture picture_of(const QImage& image, int width, int height) {
    PngPicture picture;
    picture.width = std::min(width, image.width());
    picture.height = std::min(height, image.height());
    const bool indexed = image.format() == QImage::Format_Indexed8;
    const QImage colours = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const QRgb pixel = colours.pixel(x, y);
            picture.colours.push_back({static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                                       static_cast<std::uint8_t>(qBlue(pixel)),
                                       static_cast<std::uint8_t>(qAlpha(pixel))});
            if (indexed) picture.indices.push_back(static_cast<std::uint8_t>(image.pixelIndex(x, y)));
        }
    }
    return picture;
}

}  // namespace

void CEditorDlg::copy_to_system_clipboard() {
    has_own_copy_ = true;
    const SpriteRecord& record = current_record(state_, bank_);
    // A copy of the whole sprite is its area; the rest of the grid is never shown.
    const bool whole = state_.clip_rect.empty();
    const int width = whole ? record.width() : state_.clip_rect.width();
    const int height = whole ? record.height() : state_.clip_rect.height();
    if (width <= 0 || height <= 0) return;
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours{qRgba(0, 0, 0, 0)};
    for (int k = 1; k < 16; ++k) {
        colours.push_back(qRgb(record.palette.red[k], record.palette.green[k], record.palette.blue[k]));
    }
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.setPixel(x, y, state_.clipboard.at(x, y) & 0x0F);
    }
    auto* data = new QMimeData;
    data->setImageData(image);
    QGuiApplication::clipboard()->setMimeData(data);  // which owns it from now on
    own_copy_ = data;
}

const QMimeData* CEditorDlg::newer_clipboard_picture() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    // Ours while we own the clipboard, where the system tells; elsewhere while it still hands
    // back what we put there.
    const bool ours = own_copy_ != nullptr && (clipboard->ownsClipboard() || data == own_copy_);
    return ours || data == nullptr || !data->hasImage() ? nullptr : data;
}

void CEditorDlg::paste_command() {
    if (const QMimeData* data = newer_clipboard_picture()) {
        // A picture that cannot be read is none; our own copy then comes as before.
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            place_clipboard_picture(image);
            return;
        }
    }
    if (has_own_copy_) edit_paste(state_, bank_, *this);
}

void CEditorDlg::place_clipboard_picture(const QImage& image) {
    const SpriteRecord& record = current_record(state_, bank_);
    const DroppedPicture picture =
        fit_dropped_picture(picture_of(image, record.width(), record.height()), record, kClipboardPictureName);
    if (!picture) {
        show_message(picture.error);
        return;
    }
    paste_pixels(state_, bank_, *this, picture.pixels, picture.width, picture.height);
}

void CEditorDlg::update_paste_item() {
    if (!document_.is_open()) return;
    enable_command(kCommandPaste, has_own_copy_ || newer_clipboard_picture() != nullptr);
}

}  // namespace vornik
