#include "tests/app/editor_fixture.h"

#include <QApplication>
#include <QFile>
#include <stdexcept>

#include "model/command_ids.h"
#include "rom/rom_file.h"
#include "rom/tile_codec.h"
#include "tools/sample_image.h"

namespace vornik::test {

CEditorApp& editor_app() { return *static_cast<CEditorApp*>(QCoreApplication::instance()); }

EditorFixture::EditorFixture()
    : rom_path_(dir_.filePath(QStringLiteral("sample.smc")).toStdString()),
      document_(std::make_unique<SpriteDocument>()),
      state_(std::make_unique<EditorState>()) {
    if (!write_sample_image(rom_path_)) throw std::runtime_error("cannot write the sample image");
    dlg_ = std::make_unique<TestEditorDlg>(*document_, *state_);
    editor_app().main_dialog = dlg_.get();
    dlg_->show();
    dlg_->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg_.get())) throw std::runtime_error("the window never became active");
}

EditorFixture::~EditorFixture() { editor_app().main_dialog = nullptr; }

void EditorFixture::open_sample() {
    dlg_->chosen_path = rom_path_;
    type(Qt::Key_O, Qt::ControlModifier);
}

void EditorFixture::type(Qt::Key key, Qt::KeyboardModifiers modifiers) {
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
    RomFile file;
    PixelGrid grid;
    if (!file.open(rom_path_, RomFile::Access::read_only)) return grid;
    const SpriteBank& sizes = document_->bank();  // the catalogue's offsets and sizes, as loaded
    decode_sprite(file, sizes, sprite, grid);
    return grid;
}

}  // namespace vornik::test
