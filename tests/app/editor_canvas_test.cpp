// The canvas as the window last painted it: one paint per frame, of the part that
// changed, and no selection outline once the selection has ended.

#include <QPushButton>
#include <QBackingStore>
#include <QImage>
#include <vector>

#include "app/control_ids.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// Records the paints a widget receives.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> paints;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

}  // namespace

class EditorCanvasTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    void click_button(int id) { qobject_cast<QPushButton*>(fx_->control(id))->click(); }

    // What the window last painted at this client point, once the pending paints are done;
    // looking paints nothing.
    QRgb on_screen(QPoint client) const {
        CEditorDlg& dlg = fx_->dlg();
        QCoreApplication::processEvents();
        QPaintDevice* device = dlg.backingStore()->paintDevice();
        if (device->devType() != QInternal::Image) qFatal("the backing store is no image");
        return static_cast<const QImage*>(device)->pixel(dlg.client_area()->mapTo(&dlg, client));
    }

    QRgb sprite_color(int column, int row) const {
        const SpriteRecord& record = fx_->bank()[static_cast<std::size_t>(fx_->state().current_sprite)];
        const std::uint32_t rgb = record.palette.color(record.pixels().at(column, row) & 0x0F);
        return qRgb(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb >> 16 & 0xFF));
    }

private slots:
    void init() {
        fx_ = std::make_unique<EditorFixture>();
        fx_->open_sample();
    }
    void cleanup() { fx_.reset(); }

    // The outline's top-left corner dot is white; it must go with its selection, also when
    // nothing else on the canvas changes.
    void the_outline_leaves_the_screen_with_its_selection() {
        const QPoint corner(2 + 4 * 2, 2 + 4 * 2);
        for (const bool floating : {false, true}) {
            click_button(kControlToolSelect);
            fx_->press(Qt::LeftButton, EditorFixture::canvas_point(2, 2));
            fx_->move_to(EditorFixture::canvas_point(6, 6));
            fx_->release(Qt::LeftButton, EditorFixture::canvas_point(6, 6));
            if (floating) {
                fx_->move_to(EditorFixture::canvas_point(3, 3));
                fx_->click(Qt::LeftButton, EditorFixture::canvas_point(3, 3));
                QVERIFY(fx_->state().selection_floating);
            }
            QVERIFY(sprite_color(2, 2) != qRgb(255, 255, 255));
            QCOMPARE(on_screen(corner), qRgb(255, 255, 255));

            click_button(kControlToolPencil);
            QVERIFY(fx_->state().selection.empty());
            QCOMPARE(on_screen(corner), sprite_color(2, 2));
        }
    }

    // Every move of a drag is drawn on the sprite, but the screen is painted once for all
    // of them, and only where the figure changed.
    void a_drag_paints_once_per_frame_and_only_what_changed() {
        click_button(kControlToolRectangle);
        fx_->dlg().set_drawing_color(5, 0);
        QCoreApplication::processEvents();
        PaintLog log(fx_->dlg().canvas_panel());
        // Nothing under the canvas is painted: no background fill of the window behind it.
        PaintLog window_log(&fx_->dlg());
        PaintLog area_log(fx_->dlg().client_area());
        fx_->press(Qt::LeftButton, EditorFixture::canvas_point(4, 4));
        for (int k = 5; k <= 9; ++k) fx_->move_to(EditorFixture::canvas_point(k, k));
        QCOMPARE(fx_->pixel(8, 8), std::uint8_t{5});  // a box leaves out its far corner
        QCoreApplication::processEvents();

        QCOMPARE(log.paints.size(), std::size_t{1});
        const QRect under_canvas = fx_->dlg().canvas_panel()->geometry();
        for (const QRegion& painted : area_log.paints) QVERIFY(!painted.intersects(under_canvas));
        const QRect under_canvas_in_window(fx_->dlg().client_area()->mapTo(&fx_->dlg(), QPoint()), under_canvas.size());
        for (const QRegion& painted : window_log.paints) QVERIFY(!painted.intersects(under_canvas_in_window));
        const QRect painted = log.paints.front().boundingRect();
        QVERIFY2(QRect(2 + 4 * 4, 2 + 4 * 4, 4 * 6, 4 * 6).contains(painted),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(painted.x()).arg(painted.y()).arg(painted.width()).arg(painted.height())));
        QCOMPARE(on_screen(EditorFixture::canvas_point(8, 8)), sprite_color(8, 8));
        QCOMPARE(on_screen(EditorFixture::canvas_point(10, 10)), sprite_color(10, 10));
        fx_->release(Qt::LeftButton, EditorFixture::canvas_point(9, 9));
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorCanvasTest)
#include "editor_canvas_test.moc"
