// Open ROM, Close ROM, Save Sprite and Save All from the window, what lands in the file, and
// the question before unsaved edits would be dropped.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "model/command_ids.h"
#include "app/control_ids.h"
#include "rom/backup.h"
#include "rom/palette_reader.h"
#include "rom/rom_texts.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/file_faults.h"
#include "tools/sample_image.h"

using namespace vornik;
using vornik::test::EditorFixture;
using SaveAnswer = SaveAnswer;

// Drives the real editor window with simulated keys and clicks and compares the pixels held in
// memory with those decoded from the image file. A test opens the sample, draws with dot(), then
// saves, closes or ends the window and checks both sides. The canned answers in the fixture's
// dialog must be set before the key that raises a question, because the dialog hands them back at
// once; its counters and text lists are read afterwards. The fixture is rebuilt for each test, so
// edits, answers and files do not carry over.
Q_DECLARE_METATYPE(SaveAnswer)

namespace {

// Controls that depend only on an open image: expected enabled after Open and disabled again after
// Close.
constexpr int kRomControls[] = {kControlPrevSprite,     kControlNextSprite,   kControlSaveSprite,
                                kControlSaveAll,        kControlSpriteNumber, kControlPickerButton,
                                kControlFlipHorizontal, kControlFlipVertical};
// The matching menu commands. Undo and Paste are left out because an open image alone does not
// enable them; the tests check them separately.
constexpr int kRomItems[] = {kCommandCut,     kCommandCopy,   kCommandCloseRom,       kCommandSaveSprite,
                             kCommandSaveAll, kCommandDelete, kCommandFlipHorizontal, kCommandFlipVertical};

// Compares only the record's own width and height, so whatever the grid holds outside the sprite
// has no influence on the result.
bool same_area(const SpriteRecord& record, const PixelGrid& grid) {
    for (int y = 0; y < record.height(); ++y) {
        for (int x = 0; x < record.width(); ++x) {
            if (record.pixels().at(x, y) != grid.at(x, y)) return false;
        }
    }
    return true;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, also
// when a check in it has failed.
class EditorFilesTest : public QObject {
    Q_OBJECT

private:
    // Null outside a running test, since init() creates it and cleanup() destroys it.
    std::unique_ptr<EditorFixture> fx_;
    // Empty unless a test calls break_the_disk().
    std::optional<test::FaultyFileCalls> faults_;

    // A one-pixel pencil dot in colour 9 on the current sprite.
    void dot(int column, int row) {
        // The swatch is clicked on each call, so the dot is in colour 9 whatever the left button
        // drew with before.
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 9), Qt::LeftButton);
        fx_->click(Qt::LeftButton, EditorFixture::canvas_point(column, row));
    }

    // From now on every write to the open image fails, as on a full disk.
    void break_the_disk() { faults_.emplace().fail_writes_to(fx_->rom_path(), ENOSPC); }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() {
        // The faults go first, so that the fixture is torn down without them and the next test
        // does not inherit them.
        faults_.reset();
        fx_.reset();
    }

    // Undo must stay off because nothing has been edited yet, and Paste because the fixture
    // empties the clipboard before it builds the window.
    void open_enables_the_rom_controls_and_items_but_not_undo_or_paste() {
        fx_->open_sample();
        QCOMPARE(fx_->dlg().file_dialogs, 1);
        QVERIFY(fx_->document().is_open());
        QCOMPARE(fx_->state().current_sprite, 0);
        for (int id : kRomControls) QVERIFY2(fx_->control(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : kRomItems) QVERIFY2(fx_->dlg().is_command_enabled(id), qPrintable(QString::number(id)));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandUndo));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));
    }

    // Runs the production file dialog instead of the fixture's canned answer. A timer callback
    // works the dialog from inside its modal loop and collects what it saw; the checks follow once
    // the dialog has returned.
    void the_file_dialog_offers_rom_files_in_any_letter_case() {
        fx_->open_sample();
        const PixelGrid before = fx_->bank()[0].pixels();
        const QString folder = QFileInfo(QString::fromStdString(fx_->rom_path())).absolutePath();
        // With the sample.smc the fixture wrote, the folder now holds five files, four of them
        // with a ROM extension.
        for (const char* name : {"UPPER.SMC", "headerless.sfc", "Mixed.Sfc", "notes.txt"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList filters;
        QStringList offered;
        QStringList offered_by_all;
        // The window's own file dialog, answered as a user would.
        QTimer::singleShot(0, [&] {
            // The dialog may not be up yet when the timer fires, so the active modal widget is
            // polled until it is a file dialog.
            QFileDialog* dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())),
                                     5000);
            // A failed check below must not leave the dialog waiting for ever.
            const auto close_anyway = qScopeGuard([dialog] {
                if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
            });
            filters = dialog->nameFilters();
            dialog->setDirectory(folder);
            const auto* model = dialog->findChild<QFileSystemModel*>();
            const QModelIndex root = model->index(folder);
            // QFileSystemModel can grey out entries its name filter rejects instead of hiding
            // them, so only enabled rows count as offered.
            const auto enabled_names = [&] {
                QStringList names;
                for (int row = 0; row < model->rowCount(root); ++row) {
                    const QModelIndex entry = model->index(row, 0, root);
                    if (model->flags(entry) & Qt::ItemIsEnabled) names << model->fileName(entry);
                }
                names.sort();
                return names;
            };
            // The model reads the folder in the background, so the list is polled every 10 ms
            // until it is long enough. After about 5 seconds the short list is returned as it is,
            // and the comparison below then shows what was missing.
            const auto names_when = [&](qsizetype count) {
                for (int waited = 0; enabled_names().size() < count && waited < 5000; waited += 10) QTest::qWait(10);
                return enabled_names();
            };
            offered = names_when(4);
            // value() gives an empty string for a missing index, so a wrong number of filters
            // shows up in the size check below and not as a crash here.
            dialog->selectNameFilter(filters.value(1));
            offered_by_all = names_when(5);
            // Back to the ROM filter, so that the name is typed under the filter the dialog
            // started with.
            dialog->selectNameFilter(filters.value(0));
            // Typed into the name field, which has the focus; Delete there edits the name.
            auto* name = qobject_cast<QLineEdit*>(dialog->focusWidget());
            QVERIFY(name != nullptr);
            QTest::keyClicks(name, QStringLiteral("xUPPER.SMC"));
            // With the cursor at the start, Delete removes the leading x and leaves UPPER.SMC,
            // which Return then accepts.
            name->setCursorPosition(0);
            QTest::keyClick(name, Qt::Key_Delete);
            QTest::keyClick(name, Qt::Key_Return);
        });
        // The qualified name bypasses the override in TestEditorDlg. The call blocks until the
        // dialog closes, which keeps the locals captured by reference alive and is why the timer
        // had to be started first.
        const std::optional<std::string> path = fx_->dlg().CEditorDlg::choose_rom_path();
        QCOMPARE(filters.size(), 2);
        QVERIFY(filters[0].startsWith(QStringLiteral("SNES ROM files (")));
        QCOMPARE(filters[1], QStringLiteral("All files (*)"));
        // A desktop's dialog may match the patterns as the system's globbing does, letter case
        // and all.
        const QStringList patterns = filters[0].section(QLatin1Char('('), 1).chopped(1).split(QLatin1Char(' '));
        // Matching is case-sensitive on purpose: a name such as x.sMc passes only if the patterns
        // themselves cover both cases of each letter.
        const auto offered_by_patterns = [&](const char* name) {
            return std::ranges::any_of(patterns, [&](const QString& pattern) {
                return QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(QLatin1String(name)).hasMatch();
            });
        };
        for (const char* name : {"UPPER.SMC", "headerless.sfc", "Mixed.Sfc", "sample.smc", "x.sMc"}) {
            QVERIFY2(offered_by_patterns(name), name);
        }
        // fromWildcard() anchors the pattern to the whole name, so an extension in the middle, as
        // in game.smc.bak, is no match.
        QVERIFY(!offered_by_patterns("notes.txt") && !offered_by_patterns("game.smc.bak"));
        // The names were sorted by character code, which puts capitals before small letters: Mixed
        // and UPPER come ahead of headerless.
        QCOMPARE(offered, (QStringList{QStringLiteral("Mixed.Sfc"), QStringLiteral("UPPER.SMC"),
                                       QStringLiteral("headerless.sfc"), QStringLiteral("sample.smc")}));
        QCOMPARE(offered_by_all.size(), 5);
        QVERIFY(offered_by_all.contains(QStringLiteral("notes.txt")));
        QVERIFY(path.has_value());
        QCOMPARE(QString::fromStdString(*path), folder + QStringLiteral("/UPPER.SMC"));
        QVERIFY(fx_->bank()[0].pixels() == before);  // the Delete stayed in the dialog
    }

    // chosen_path is still empty here, and the dialog override returns it as it is, which stands
    // for a cancelled choice.
    void a_cancelled_file_dialog_changes_nothing() {
        fx_->type(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().file_dialogs, 1);
        QVERIFY(!fx_->document().is_open());
        QVERIFY(!fx_->control(kControlSaveSprite)->isEnabled());
    }

    void a_pencil_stroke_undo_and_save_sprite_reach_the_file() {
        fx_->open_sample();
        // Taken before any edit, as the reference for the byte comparison at the end.
        const std::vector<std::uint8_t> before = fx_->file_bytes();
        // A reference into the live bank, so the comparison after the save sees the edited pixels
        // and not a copy from before.
        const SpriteRecord& sprite = fx_->bank()[0];

        dot(1, 1);
        QCOMPARE(fx_->pixel(1, 1), std::uint8_t{9});
        // A right stroke in colour 4 across three pixels, then undone.
        QTest::mouseClick(fx_->control(kControlSwatchFirst + 4), Qt::RightButton);
        // Only the ends of the stroke are sent, at x = 11 and x = 19. No event falls on column 3,
        // so its colour shows that the stroke joins the two points.
        fx_->press(Qt::RightButton, EditorFixture::canvas_point(2, 2));
        fx_->move_to(EditorFixture::canvas_point(4, 2));
        fx_->release(Qt::RightButton, EditorFixture::canvas_point(4, 2));
        QCOMPARE(fx_->pixel(3, 2), std::uint8_t{4});
        fx_->type(Qt::Key_Z, Qt::ControlModifier);
        // The file has not been written yet, so it still supplies the original value. One undo
        // takes back the whole right stroke and leaves the earlier dot alone.
        QCOMPARE(fx_->pixel(3, 2), fx_->saved_pixels(0).at(3, 2));
        QCOMPARE(fx_->pixel(1, 1), std::uint8_t{9});

        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fx_->dlg().messages.empty());
        QVERIFY(same_area(sprite, fx_->saved_pixels(0)));
        // Only sprite 0's tiles changed.
        const std::vector<std::uint8_t> after = fx_->file_bytes();
        const auto begin = static_cast<std::size_t>(sprite.rom_offset);
        // A tile takes 32 bytes, so a sprite of 2 by 3 tiles would cover 6 * 32 = 192 bytes from
        // begin.
        const auto end = begin + 32u * static_cast<std::size_t>(sprite.width_tiles * sprite.height_tiles);
        QVERIFY(
            std::equal(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(begin), after.begin()));
        QVERIFY(std::equal(before.begin() + static_cast<std::ptrdiff_t>(end), before.end(),
                           after.begin() + static_cast<std::ptrdiff_t>(end)));
        // The two range checks would also pass if the save had written nothing, so some byte must
        // differ.
        QVERIFY(before != after);
    }

    // Each route gets a fresh edit on a pixel or sprite not saved before, so that an earlier save
    // cannot make a later check pass.
    void saves_come_from_buttons_items_and_shortcuts_with_or_without_shift() {
        fx_->open_sample();
        const std::vector<std::uint8_t> original = fx_->file_bytes();
        qobject_cast<QPushButton*>(fx_->control(kControlSaveAll))->click();
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(fx_->file_bytes(), original);  // nothing edited, nothing changes

        dot(2, 2);
        fx_->type(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(fx_->saved_pixels(0).at(2, 2), std::uint8_t{9});

        fx_->dlg().select_sprite(3);
        dot(1, 1);
        qobject_cast<QPushButton*>(fx_->control(kControlSaveSprite))->click();
        QCOMPARE(fx_->saved_pixels(3).at(1, 1), std::uint8_t{9});

        fx_->dlg().select_sprite(4);
        dot(1, 1);
        fx_->dlg().menu_item(kCommandSaveAll)->trigger();
        QCOMPARE(fx_->saved_pixels(4).at(1, 1), std::uint8_t{9});
    }

    void close_greys_everything_again_and_saves_no_longer_write() {
        fx_->open_sample();
        const std::vector<std::uint8_t> original = fx_->file_bytes();
        fx_->type(Qt::Key_C, Qt::ControlModifier);  // Copy enables Paste
        dot(1, 1);
        // The default answer is cancel, which would keep the image open and the controls enabled.
        fx_->dlg().save_answer = SaveAnswer::discard;
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().save_questions, 1);
        QVERIFY(!fx_->document().is_open());
        for (int id : kRomControls) QVERIFY(!fx_->control(id)->isEnabled());
        for (int id : kRomItems) QVERIFY(!fx_->dlg().is_command_enabled(id));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandUndo));
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));

        // With no image open both shortcuts must do nothing, although the bank still holds an edit
        // that never reached the file.
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        fx_->type(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(fx_->file_bytes(), original);
        // The bank keeps the edit; opening again reads the file.
        QCOMPARE(fx_->bank()[0].pixels().at(1, 1), std::uint8_t{9});
        fx_->open_sample();
        QCOMPARE(fx_->pixel(1, 1), fx_->saved_pixels(0).at(1, 1));
        // The copy was made before the close, and opening the image again must not bring it back.
        QVERIFY(!fx_->dlg().is_command_enabled(kCommandPaste));
    }

    void saved_pixels_come_back_after_close_and_open() {
        fx_->open_sample();
        dot(5, 3);
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        // Save Sprite wrote sprite 0 only. The edit on sprite 1 exists just in memory and is lost
        // with the discard answer.
        fx_->dlg().select_sprite(1);
        dot(5, 3);  // never saved
        fx_->dlg().save_answer = SaveAnswer::discard;
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        fx_->open_sample();
        QCOMPARE(fx_->bank()[0].pixels().at(5, 3), std::uint8_t{9});
        QCOMPARE(fx_->bank()[1].pixels().at(5, 3), fx_->saved_pixels(1).at(5, 3));
        // Had the file held colour 9 here from the start, the comparison above could not tell a
        // dropped edit from a kept one.
        QVERIFY(fx_->bank()[1].pixels().at(5, 3) != 9);
    }

    void a_failed_save_says_why_and_keeps_the_edits() {
        fx_->open_sample();
        dot(1, 1);
        // Comes after the open and the edit, so that the save is the first thing to meet the
        // fault.
        break_the_disk();
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().messages.size(), std::size_t{1});
        // Refers into the messages vector, so it must be read before the second failure appends to
        // it and may move its elements.
        const std::string& message = fx_->dlg().messages.front();
        QCOMPARE(message, save_failure_text("No space left on device"));
        // The line above builds its expectation with save_failure_text() itself; this one pins the
        // wording the user reads.
        QVERIFY(message.starts_with("The ROM file could not be written: "));
        QCOMPARE(fx_->pixel(1, 1), std::uint8_t{9});

        // Saving as the answer to the question fails too, so the window stays.
        fx_->dlg().save_answer = SaveAnswer::save;
        fx_->type(Qt::Key_Escape);
        QCOMPARE(fx_->dlg().messages.size(), std::size_t{2});
        QVERIFY(fx_->dlg().isVisible());
    }

    void a_backup_that_cannot_be_made_stops_the_save() {
        // A folder in the backup's place makes creating the backup fail with "Is a directory",
        // while the image itself stays writable.
        QVERIFY(QDir().mkdir(QString::fromStdString(backup_path(fx_->rom_path()))));
        fx_->open_sample();
        const auto before = fx_->file_bytes();
        dot(1, 1);
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().messages,
                 std::vector<std::string>{save_failure_text(backup_failure_reason("sample.smc.bak", "Is a directory"))});
        // The backup comes before the first write to the image, so its failure must leave the
        // bytes untouched and the edit pending.
        QVERIFY(fx_->file_bytes() == before);
        QVERIFY(fx_->document().has_unsaved_changes());
    }

    void unsaved_edits_are_asked_about_when_escape_ends_the_window_data() {
        // Qt Test calls this before init(), so the fixture does not exist yet and must not be used
        // here. SaveAnswer can be a column because it is declared as a metatype above.
        QTest::addColumn<SaveAnswer>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save") << SaveAnswer::save << true << true;
        QTest::newRow("discard") << SaveAnswer::discard << true << false;
        QTest::newRow("cancel") << SaveAnswer::cancel << false << false;
    }
    void unsaved_edits_are_asked_about_when_escape_ends_the_window() {
        QFETCH(SaveAnswer, answer);
        QFETCH(bool, ends);
        QFETCH(bool, saved);
        fx_->open_sample();
        // Read before the edit: for discard and cancel the file must still hold this value
        // afterwards.
        const std::uint8_t in_file = fx_->saved_pixels(0).at(1, 1);
        dot(1, 1);
        fx_->dlg().save_answer = answer;
        fx_->type(Qt::Key_Escape);
        QCOMPARE(fx_->dlg().save_questions, 1);
        QCOMPARE(fx_->dlg().isVisible(), !ends);
        QCOMPARE(fx_->saved_pixels(0).at(1, 1), saved ? std::uint8_t{9} : in_file);
        // The document belongs to the fixture and not to the window, so the edit is still in
        // memory whichever answer was given.
        QCOMPARE(fx_->pixel(1, 1), std::uint8_t{9});
    }

    void every_way_of_ending_or_replacing_asks_first() {
        fx_->open_sample();
        dot(1, 1);
        // Cancel leaves the window, the image and the edit in place, so the same dot can trigger
        // the question for each of the five routes in turn.
        fx_->dlg().save_answer = SaveAnswer::cancel;
        fx_->type(Qt::Key_Return);
        fx_->dlg().close();  // the close box, Alt+F4
        fx_->dlg().menu_item(kCommandExit)->trigger();
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        fx_->type(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(fx_->dlg().save_questions, 5);
        QVERIFY(fx_->dlg().isVisible());
        QVERIFY(fx_->document().is_open());
        QCOMPARE(fx_->pixel(1, 1), std::uint8_t{9});  // Open was not carried out
    }

    // Discard lets the Open go on; when the image is then refused, nothing was dropped and the
    // edits still count as unsaved.
    void a_refused_open_after_discard_keeps_the_edits_unsaved() {
        fx_->open_sample();
        dot(1, 1);
        const std::string other = fx_->rom_path() + ".other.smc";
        QFile file(QString::fromStdString(other));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The path is set by hand and Ctrl+O typed directly, because open_sample() would choose
        // the sample image again. The other file is empty.
        fx_->dlg().chosen_path = other;
        fx_->dlg().save_answer = SaveAnswer::discard;
        fx_->type(Qt::Key_O, Qt::ControlModifier);  // the title question is answered No
        QCOMPARE(fx_->dlg().questions.size(), std::size_t{1});
        QCOMPARE(fx_->pixel(1, 1), std::uint8_t{9});
        fx_->dlg().save_answer = SaveAnswer::cancel;
        fx_->type(Qt::Key_Escape);
        // One question came from Open and one from Escape. The second is the proof that the edits
        // still count as unsaved after the refused open.
        QCOMPARE(fx_->dlg().save_questions, 2);
        QVERIFY(fx_->dlg().isVisible());
    }

    void a_headerless_image_shows_and_saves_like_a_headered_one() {
        const auto image = make_sample_image(RomLayout::headerless());
        QFile file(QString::fromStdString(fx_->rom_path()));
        // Replaces the image the fixture wrote, and must be closed before the window opens the
        // same path so that the buffered bytes are on disk.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
        file.close();
        fx_->open_sample();
        QVERIFY(fx_->document().is_open());
        QVERIFY(fx_->dlg().questions.empty() && fx_->dlg().messages.empty() && fx_->dlg().notices.empty());
        for (const int sprite : {0, 1}) {
            // Sprite 0 is current after the open, and one click on Next moves to sprite 1. The
            // loop therefore ends on sprite 1, which the dot and the save below rely on.
            if (sprite == 1) QTest::mouseClick(static_cast<QPushButton*>(fx_->control(kControlNextSprite)), Qt::LeftButton);
            QCOMPARE(fx_->state().current_sprite, sprite);
            QVERIFY(fx_->bank()[static_cast<std::size_t>(sprite)].pixels() == sample_sprite_picture(sprite));
            const int number = fx_->bank()[static_cast<std::size_t>(sprite)].palette_number;
            for (int k = 1; k < 16; ++k) {
                // Red is the low five bits of the palette word, scaled by 8: a field of 31 gives
                // 248.
                QCOMPARE(fx_->state().current_palette.red[static_cast<std::size_t>(k)], (sample_palette_word(number, k) & 31) * 8);
            }
        }
        dot(2, 3);
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fx_->saved_pixels(1).at(2, 3), std::uint8_t{9});
        // An unchanged size shows that saving did not add a header.
        QCOMPARE(fx_->file_bytes().size(), image.size());
    }

    // Larger than the game: a word of warning unless the image's own table is followed, which
    // names where every sprite lies.
    void an_image_of_another_size_is_told_about_once_it_is_open() {
        for (const bool followed : {true, false}) {
            auto image = followed ? make_sample_image() : make_catalogue_sample_image();
            // Grows the image to 4,194,816 bytes; the added part is zero-filled.
            image.resize(4 * 1024 * 1024 + 512);
            QFile file(QString::fromStdString(fx_->rom_path()));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
            file.close();
            // Both rounds share one window, so a notice from an earlier round must not be counted
            // again.
            fx_->dlg().notices.clear();
            fx_->open_sample();
            QCOMPARE(fx_->dlg().notices,
                     followed ? std::vector<std::string>{} : std::vector<std::string>{large_image_text("sample.smc")});
            QVERIFY(fx_->dlg().messages.empty());
            QVERIFY(fx_->document().is_open());
            // The bank's size shows which way was taken: the sample's own count when its table is
            // followed, the full count otherwise.
            QCOMPARE(fx_->document().bank().size(), std::size_t(followed ? kSampleSpriteCount : kSpriteCount));
            for (int id : kRomControls) QVERIFY(fx_->control(id)->isEnabled());
        }
    }

    void nothing_is_asked_without_unsaved_edits() {
        fx_->open_sample();
        dot(1, 1);
        fx_->type(Qt::Key_Z, Qt::ControlModifier);  // back to what the file holds
        fx_->type(Qt::Key_L, Qt::ControlModifier);
        QVERIFY(!fx_->document().is_open());
        fx_->open_sample();
        dot(1, 1);
        fx_->type(Qt::Key_S, Qt::ControlModifier);
        fx_->type(Qt::Key_Escape);
        // The counter spans both halves: the close after an undo and the Escape after a save.
        QCOMPARE(fx_->dlg().save_questions, 0);
        QVERIFY(!fx_->dlg().isVisible());
    }
};

VORNIK_EDITOR_TEST_MAIN(EditorFilesTest)
#include "editor_files_test.moc"
