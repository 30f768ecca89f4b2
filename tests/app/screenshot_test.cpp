// The screenshot program's pictures of the real window at one and two times the pixels: each
// tool, flip and navigation picture appears exactly as drawn for that scale, never stretched,
// and the chosen tool is marked.

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "app/resource_ids.h"
#include "app/resource_path.h"
#include "app/tool_table.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// Where the opaque pixels of `picture` lie in `shot` exactly as they are, or (-1, -1). Both
// are 32-bit pictures.
QPoint find_picture(const QImage& shot, const QImage& picture) {
    // An opaque pixel of the picture sought, with its offset from that picture's top left corner.
    struct Pixel {
        int x, y;
        QRgb colour;
    };
    std::vector<Pixel> opaque;
    for (int j = 0; j < picture.height(); ++j) {
        for (int i = 0; i < picture.width(); ++i) {
            const QRgb colour = picture.pixel(i, j);
            // Pixels that are not fully opaque are left out, because the window's background shows
            // through them and their colour in the shot is not the picture's.
            if (qAlpha(colour) == 255) opaque.push_back({i, j, colour});
        }
    }
    // Reads the row directly as 32-bit values and sets the alpha byte to 255, so that a pixel of
    // the shot can equal an opaque colour whatever that byte held.
    const auto at = [&shot](int x, int y) { return reinterpret_cast<const QRgb*>(shot.constScanLine(y))[x] | 0xFF000000u; };
    // The bounds keep the whole picture inside the shot. Rows go from the top and columns from the
    // left, so the topmost match wins, then the leftmost.
    for (int y = 0; y + picture.height() <= shot.height(); ++y) {
        for (int x = 0; x + picture.width() <= shot.width(); ++x) {
            // Stops at the first pixel that differs, which keeps a search over every position
            // affordable.
            const bool same = std::all_of(opaque.begin(), opaque.end(),
                                          [&](const Pixel& p) { return at(x + p.x, y + p.y) == p.colour; });
            if (same) return {x, y};
        }
    }
    return {-1, -1};
}

QImage picture_at(const QString& path, int scale) {
    // The suffix follows the whole path: scale 2 reads the path with "@2x" at its end, a picture
    // of its own and not an enlarged one.
    const QString file = scale == 1 ? path : path + QStringLiteral("@%1x").arg(scale);
    return QImage(file).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// Runs the screenshot program as a separate process for each scale, since Qt reads QT_SCALE_FACTOR
// when an application starts, and then searches the resulting picture for each icon pixel by
// pixel.
class ScreenshotTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;
    QTemporaryDir dir_;

    // The screenshot program's picture of the window on the sample image, `tool` chosen.
    QImage shoot(int scale, const char* tool) {
        // Scale and tool are part of the name, so one run's picture is never taken for another's.
        const QString out = dir_.filePath(QStringLiteral("shot-%1-%2.png").arg(scale).arg(QLatin1String(tool)));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Needs no display. The home and configuration folders set below lie in the temporary
        // folder, which keeps the user's own settings from changing the picture.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        environment.insert(QStringLiteral("HOME"), dir_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VORNIK_SCREENSHOT),
                      {QString::fromStdString(fx_->rom_path()), out, QString::fromLatin1(tool)});
        // After 30 seconds without an end, or on a failing exit code, the program's error output
        // is logged and a null image returned, which the test checks for.
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            qWarning() << process.readAllStandardError();
            return {};
        }
        return QImage(out).convertToFormat(QImage::Format_RGB32);
    }

    static int pixels_of(const QImage& shot, const QRect& area, QRgb colour) {
        int count = 0;
        // QRect::bottom() and right() are the last row and column inside, hence the <=.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // An area may reach past the edge of the shot; pixels out there count as not
                // matching.
                count += shot.valid(x, y) && shot.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    void every_picture_is_drawn_for_its_scale_and_the_tool_is_marked() {
        // Taken from this process's palette, so the comparison needs the screenshot program to
        // draw with the same highlight colour.
        const QRgb mark = QApplication::palette().color(QPalette::Highlight).rgb();
        QSize one;
        for (const int scale : {1, 2}) {
            const QImage shot = shoot(scale, "rectangle");
            QVERIFY(!shot.isNull());
            if (scale == 1) one = shot.size();
            // The shot at scale 1 sets the measure: at scale 2 it must be exactly twice as wide
            // and twice as high.
            QCOMPARE(shot.size(), one * scale);

            const auto find = [&](int icon) {
                const QPoint at = find_picture(shot, picture_at(icon_path(icon), scale));
                // Names the missing picture, which the failed check in the caller would not do.
                if (at.x() < 0) qWarning("picture %d is not in the %dx picture as drawn", icon, scale);
                return at;
            };
            for (const ToolEntry& entry : kToolTable) {
                const QPoint at = find(entry.icon);
                QVERIFY(at.x() >= 0);
                // The button round the picture, which lies in its middle.
                const QRect button = QRect(at, QSize(16, 16) * scale).adjusted(-4 * scale, -4 * scale, 4 * scale, 4 * scale);
                if (entry.tool == Tool::Rectangle) {
                    // Asks for more than 16 highlighted pixels at scale 1 and 32 at scale 2, so a
                    // few stray ones do not pass as the mark. The other tools must have none.
                    QVERIFY(pixels_of(shot, button, mark) > 16 * scale);
                } else {
                    QCOMPARE(pixels_of(shot, button, mark), 0);
                }
            }
            for (const int icon : {kIconFlipHorizontal, kIconFlipVertical, kIconPrevSprite, kIconNextSprite,
                                   kIconPickerButton}) {
                QVERIFY(find(icon).x() >= 0);
            }
        }
    }
};

VORNIK_EDITOR_TEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
