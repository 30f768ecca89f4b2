/*
 * Builds the whole box in one constructor: two pictures, an etched line, four blocks of text and a
 * button. Places are given in dialog units and turned into pixels, while the pictures keep pixel
 * sizes. The order in which the children are made matters, since it decides which lies on top. The
 * dialog is the Qt parent of each child and deletes them with itself.
 */
#include "app/about_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>

#include "app/dialog_font.h"
#include "app/dialog_units.h"
#include "app/picture_file.h"
#include "app/picture_icon.h"
#include "app/resource_ids.h"
#include "app/resource_path.h"

namespace vornik {

namespace {

// The system the program was built for, as the box's caption names it.
QString system_name() {
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    // Qt gives the kernel's name in lower case, so "freebsd" becomes "Freebsd"; the check keeps
    // index 0 valid.
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty()) kernel[0] = kernel[0].toUpper();
    return kernel;
#endif
}

// The label keeps exactly this place: longer text wraps, and lines beyond its height are cut off.
QLabel* add_text(QDialog* box, const QString& text, const QRect& place) {
    auto* label = new QLabel(text, box);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

}  // namespace

CAboutDialog::CAboutDialog()
    : QDialog(nullptr,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("About Vornik v" VORNIK_VERSION " for ") + system_name());
    setFont(dialog_font());
    // Taller by the licence line, above the OK button.
    setFixedSize(dialog_x(257), dialog_y(133));

    // The banner and the icon keep their pictures' own sizes, like image statics.
    auto* banner = new QLabel(this);
    banner->setPixmap(read_picture(bitmap_path(kBitmapAboutBanner)));
    banner->move(dialog_x(0), dialog_y(0));
    // Has to follow setPixmap, since the label takes its size from the picture it holds.
    banner->adjustSize();

    // The icon as drawn for the screen's scale.
    auto* icon = new QLabel(this);
    const QString main_icon = icon_path(kIconMain);
    // 32 x 32 counts logical pixels; at a scale of 2, up to 64 x 64 device pixels are asked for.
    icon->setPixmap(picture_icon({main_icon, main_icon + QStringLiteral("_48"), main_icon + QStringLiteral("_64")})
                        .pixmap(QSize(32, 32), devicePixelRatioF()));
    icon->setGeometry(dialog_x(23), dialog_y(4), 32, 32);

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(dialog_x(8), dialog_y(25), dialog_x(173), 2);

    // Children made later lie on top, so the banner, made first, needs raising; the texts added
    // below still lie above it.
    banner->raise();  // the banner lies over the left end of the etched line

    add_text(this, QStringLiteral("Vornik version " VORNIK_VERSION), dialog_rect(49, 12, 119, 8));
    add_text(this,
             QStringLiteral("Welcome to Vornik! It paints sprites, flips them and puts them back "
                            "where it found them. More features are planned, as soon as the "
                            "author stops admiring this one."),
             dialog_rect(49, 28, 187, 34));
    add_text(this,
             QStringLiteral("If you happen to find any bugs in this program (which is unlikely), "
                            "I can be reached at:\nthe Vornik project's issue tracker"),
             dialog_rect(49, 68, 187, 34));
    add_text(this,
             QStringLiteral("Vornik is free software under the GNU General Public License, version 3 or "
                            "(at your option) any later version."),
             dialog_rect(49, 96, 187, 18));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // In pixels 140 x 23 at (239, 189), which ends 4 pixels above the bottom of the 216-pixel box.
    ok->setGeometry(dialog_rect(159, 116, 93, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vornik
