// File > Open Recent: the last eight images opened, newest first, kept in the user's
// configuration; choosing one opens it as Open ROM does, and one that is gone leaves the list.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSettings>

#include "app/control_ids.h"
#include "app/recent_files.h"
#include "rom/rom_texts.h"
#include "tests/app/editor_fixture.h"
#include "tools/sample_image.h"

using namespace vornik;
using vornik::test::EditorFixture;

// Checks Open Recent by opening images with Ctrl+O, the file dialog's answer planted beforehand,
// and then reading or triggering the submenu's actions. The images are written next to the
// fixture's sample, and each test has its own fixture, so it starts with no entries. The list is
// read through recent_items(), which first signals that the File menu is about to show.
class RecentFilesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    QString folder() const { return QFileInfo(QString::fromStdString(fx_->rom_path())).absolutePath(); }
    // Only names a path: a test writes the image there before opening it.
    QString image(int k) const { return folder() + QStringLiteral("/image%1.smc").arg(k); }

    void open(const QString& path) {
        // Must be set before the key press, which runs the whole open command with this as the
        // dialog's answer.
        fx_->dlg().chosen_path = path.toStdString();
        fx_->type(Qt::Key_O, Qt::ControlModifier);
    }
    // The items of Open Recent as the File menu shows them.
    QList<QAction*> recent_items() {
        // Stands in for opening File, the first menu of the bar, so that whatever is tied to that
        // signal is done before the actions are read.
        emit fx_->dlg().menu_bar()->actions().front()->menu()->aboutToShow();
        return fx_->dlg().recent_menu()->actions();
    }
    QStringList recent_texts() {
        QStringList texts;
        for (QAction* item : recent_items()) texts << item->text();
        return texts;
    }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    void the_last_eight_images_are_listed_newest_first() {
        QVERIFY(recent_items().isEmpty());
        QVERIFY(!fx_->dlg().recent_menu()->isEnabled());
        // Ten images against a limit of eight: 0 and 1 drop out, leaving 9 down to 2.
        for (int k = 0; k < 10; ++k) {
            QVERIFY(write_sample_image(image(k).toStdString()));
            open(image(k));
        }
        open(image(5));  // again: it moves to the top, once
        QStringList expected;
        // Image 5 has moved from the middle to the front and no longer stands between 6 and 4.
        for (const int k : {5, 9, 8, 7, 6, 4, 3, 2}) expected << QDir::toNativeSeparators(image(k));
        QStringList texts = recent_texts();
        QCOMPARE(texts.size(), RecentFiles::kLimit);
        // The ampersand makes the digit the item's keyboard shortcut: the first item is "&1 " and
        // the path.
        for (int i = 0; i < texts.size(); ++i) QCOMPARE(texts[i], QStringLiteral("&%1 %2").arg(i + 1).arg(expected[i]));
        QVERIFY(fx_->dlg().recent_menu()->isEnabled());

        // The user's configuration holds them, as absolute paths; a name given relative to the
        // working folder is stored whole.
        const QString working_folder = QDir::currentPath();
        // Restores the working folder even when a failed check leaves the test early, so later
        // tests do not run in this one.
        const auto back = qScopeGuard([&] { QDir::setCurrent(working_folder); });
        QDir::setCurrent(folder());
        open(QStringLiteral("image1.smc"));
#ifdef Q_OS_WIN
        // The native format on Windows is the registry, so a file exists there only with the INI
        // format; elsewhere the native format is itself a file.
        constexpr QSettings::Format format = QSettings::IniFormat;
        const QString file = QStringLiteral("/vornik/vornik.ini");
#else
        constexpr QSettings::Format format = QSettings::NativeFormat;
        const QString file = QStringLiteral("/vornik/vornik.conf");
#endif
        // Builds a new QSettings for each try, as the stored list may be written a little later.
        // QStringList::startsWith() compares the whole first entry, so the relative name must have
        // become the absolute path.
        QTRY_VERIFY(QSettings(format, QSettings::UserScope, QStringLiteral("vornik"), QStringLiteral("vornik"))
                        .value(QStringLiteral("recent_files"))
                        .toStringList()
                        .startsWith(image(1)));
        QVERIFY(QFile::exists(fx_->settings_folder() + file));
    }

    void choosing_one_opens_it_after_the_unsaved_question() {
        QVERIFY(write_sample_image(image(1).toStdString()));
        open(image(1));
        fx_->open_sample();
        // Picks a colour and paints one pixel, so that the sample has an unsaved change to ask
        // about.
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(1, 1));

        fx_->dlg().save_answer = SaveAnswer::cancel;
        // The sample was opened last and is item 0, which makes image1 item 1. After the cancel
        // the order is the same, so the second try uses the same index.
        recent_items().at(1)->trigger();
        QCOMPARE(fx_->dlg().save_questions, 1);
        QCOMPARE(fx_->dlg().windowTitle(), QStringLiteral("*sample.smc - Vornik"));

        fx_->dlg().save_answer = SaveAnswer::discard;
        recent_items().at(1)->trigger();
        QCOMPARE(fx_->dlg().windowTitle(), QStringLiteral("image1.smc - Vornik"));
        // The two dialogs are those of the openings at the start: choosing a recent item shows
        // none.
        QCOMPARE(fx_->dlg().file_dialogs, 2);
        QVERIFY(recent_texts().front().endsWith(QStringLiteral("image1.smc")));
    }

    void one_that_is_gone_gives_the_open_error_and_leaves_the_list() {
        for (const int k : {1, 2}) {
            QVERIFY(write_sample_image(image(k).toStdString()));
            open(image(k));
        }
        QVERIFY(QFile::remove(image(1)));
        // Image 2 was opened last, so item 1 is the image just removed.
        recent_items().at(1)->trigger();
        QCOMPARE(fx_->dlg().messages, std::vector<std::string>{kOpenErrorText});
        // The failed opening leaves the image that was open in place.
        QCOMPARE(fx_->dlg().windowTitle(), QStringLiteral("image2.smc - Vornik"));
        // The remaining item is numbered from 1 again.
        QCOMPARE(recent_texts(), QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(image(2))});
    }

    void an_ampersand_in_a_path_is_shown_as_it_is() {
        const QString path = folder() + QStringLiteral("/R&D.smc");
        QVERIFY(write_sample_image(path.toStdString()));
        open(path);
        // In a menu text a single ampersand marks a shortcut and a double one shows as one, so the
        // path's own must be doubled.
        QCOMPARE(recent_texts(), QStringList{QStringLiteral("&1 ") + QDir::toNativeSeparators(folder() + QStringLiteral("/R&&D.smc"))});
    }
};

VORNIK_EDITOR_TEST_MAIN(RecentFilesTest)
#include "recent_files_test.moc"
