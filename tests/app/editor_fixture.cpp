/*
 * Builds a shown and active editor window over a freshly written sample image, and turns test
 * steps into Qt key and mouse events. Keys go to the focused widget and mouse events to the client
 * area, while file_bytes() and saved_pixels() read the image from disk, independently of the
 * pixels in memory.
 */
#include "tests/app/editor_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QDir>
#include <QSettings>
#include <stdexcept>

#include "model/command_ids.h"
#include "rom/tile_codec.h"
#include "tools/sample_image.h"

namespace vornik::test {

// The cast is unchecked, so the process must have been started with a CEditorApp, as
// VORNIK_EDITOR_TEST_MAIN does.
CEditorApp& editor_app() { return *static_cast<CEditorApp*>(QCoreApplication::instance()); }

void keep_settings_in(const QString& folder) {
    // QSettings keeps a separate path for each format, so both are redirected.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, folder);
    }
}

QString process_settings_folder() { return QString::fromStdString(process_dir().file("config")); }

// A short name, so that a path in it fits the recent-files menu whole also under Windows' long
// temporary folder.
EditorFixture::EditorFixture()
    : dir_(QDir::tempPath() + QStringLiteral("/vornik-XXXXXX")),
      rom_path_(dir_.filePath(QStringLiteral("sample.smc")).toStdString()),
      document_(std::make_unique<SpriteDocument>()),
      state_(std::make_unique<EditorState>()) {
    if (!write_sample_image(rom_path_)) throw std::runtime_error("cannot write the sample image");
    // Done before the window is built, so that settings it reads come from this test's folder.
    keep_settings_in(settings_dir_.path());
    // Another test's copy is no picture from another program.
    QGuiApplication::clipboard()->clear();
    dlg_ = std::make_unique<TestEditorDlg>(*document_, *state_);
    editor_app().main_dialog = dlg_.get();
    dlg_->show();
    dlg_->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg_.get())) throw std::runtime_error("the window never became active");
}

// The body runs before the members are destroyed, so the application lets go of the window first.
// The window is declared last and so goes before the document and state it refers to.
EditorFixture::~EditorFixture() { editor_app().main_dialog = nullptr; }

void EditorFixture::open_sample() {
    dlg_->chosen_path = rom_path_;
    type(Qt::Key_O, Qt::ControlModifier);
}

void EditorFixture::type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Without a focused widget the key goes to the window itself.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr ? target : dlg_.get(), key, modifiers);
}

void EditorFixture::type_text(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target != nullptr ? target : dlg_.get(), text);
}

void EditorFixture::press(Qt::MouseButton button, QPoint point) {
    QTest::mousePress(dlg_->client_area(), button, {}, point);
}

void EditorFixture::move_to(QPoint point) { QTest::mouseMove(dlg_->client_area(), point); }

void EditorFixture::release(Qt::MouseButton button, QPoint point) {
    QTest::mouseRelease(dlg_->client_area(), button, {}, point);
}

std::vector<std::uint8_t> EditorFixture::file_bytes() const {
    QFile file(QString::fromStdString(rom_path_));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

PixelGrid EditorFixture::saved_pixels(int sprite) const {
    PixelGrid grid;
    // The sprite is located through the loaded record, so an image must have been opened before.
    const SpriteRecord& record = document_->bank()[static_cast<std::size_t>(sprite)];  // offset and size, as loaded
    const std::vector<std::uint8_t> bytes = file_bytes();
    const std::size_t size = sprite_byte_count(record.width_tiles, record.height_tiles);
    const auto offset = static_cast<std::size_t>(record.rom_offset);
    // Keeps subspan() within the data. A file that is missing or too short gives an untouched
    // grid.
    if (bytes.size() < offset + size) return grid;
    decode_sprite_bytes(std::span(bytes).subspan(offset, size), record.width_tiles, record.height_tiles, grid);
    return grid;
}

}  // namespace vornik::test
