// `vornik [FILE]`, `vornik --help` and `vornik --version`: the built program for what it prints
// and returns, and the real window for the file opened at start.

#include <QFile>
#include <QProcess>

#include "app/command_line.h"
#include "app/control_ids.h"
#include "model/command_ids.h"
#include "rom/rom_open.h"
#include "rom/rom_texts.h"
#include "tests/app/editor_fixture.h"
#include "tools/sample_image.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// Tests start-up at three levels: run_editor starts the built program as a child process and
// collects its exit code and output, request calls read_start_request directly with a made-up
// argv, and start_with hands a path to the fixture's window and waits for an outcome. The process
// tests run with no display, so they pass only if the program answers before it needs a window
// system. The window tests share fx_, which is made anew for each test; those that need a
// different image overwrite the fixture's ROM file before calling start_with.
struct Run {
    int status = -1;
    QString out, err;
};

// The program as a user starts it; without `display`, no window system can be reached.
Run run_editor(const QStringList& arguments, bool display) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from the copied environment so that a display of the session running the tests
    // cannot hide a program that needs one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    // Whatever it writes of the user's configuration lands in the test's folder.
    const QString home = QString::fromStdString(test::process_dir().file("home"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    if (display) environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORNIK_EDITOR), arguments);
    // This is false both after 20 seconds and when the program could not be started. The second
    // wait lets a killed child end before `process` is destroyed, and the default Run has status
    // -1, which no test expects.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, so a crash is turned into -1.
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

std::vector<std::string> words(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

StartRequest request(std::vector<std::string> arguments) {
    // The program name must go in before the loop below takes pointers, because inserting moves
    // the strings. The pointers stay good during the call, as `arguments` is this function's own
    // copy.
    arguments.insert(arguments.begin(), "vornik");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    return read_start_request(static_cast<int>(argv.size()), argv.data());
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> fx_;

    // A failed QVERIFY in here leaves only this helper, not the calling test, though the test is
    // still recorded as failed. The file closes when the helper returns, so the window reads the
    // complete image afterwards.
    void write_image(const std::vector<std::uint8_t>& image) {
        QFile file(QString::fromStdString(fx_->rom_path()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
    }

    // The window as start-up leaves it for a file named on the command line, once it runs.
    void start_with(const std::string& path) {
        // Opening may finish after this call returns, so the next line runs the event loop until
        // the ROM is open, an error was shown or a question was asked. Messages and questions left
        // from an earlier start would end that wait at once, so a test that starts twice clears
        // them first.
        fx_->dlg().open_when_running(path);
        QTRY_VERIFY(fx_->document().is_open() || !fx_->dlg().messages.empty() || !fx_->dlg().questions.empty());
    }

    // One button and one menu command stand for the ROM controls; false means that at least one of
    // them is disabled.
    bool rom_controls_enabled() const {
        return fx_->control(kControlSaveAll)->isEnabled() && fx_->dlg().is_command_enabled(kCommandCloseRom);
    }

private slots:
    void init() { fx_ = std::make_unique<EditorFixture>(); }
    void cleanup() { fx_.reset(); }

    void help_and_version_print_without_a_display() {
        for (const char* option : {"--help", "-h"}) {
            const Run run = run_editor({QString::fromLatin1(option)}, false);
            QCOMPARE(run.status, 0);
            QVERIFY2(run.out.startsWith(QStringLiteral("Usage: vornik [FILE]\n")), qPrintable(run.out));
            QCOMPARE(run.err, QString());
            for (const QString& line : run.out.split(QLatin1Char('\n'))) QVERIFY2(line.size() <= 80, qPrintable(line));
        }
        // The file operand comes first and is not opened: the version is still printed with status
        // 0.
        const Run version = run_editor({QStringLiteral("some.smc"), QStringLiteral("--version")}, false);
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("vornik " VORNIK_VERSION "\n"));
    }

    void a_wrong_command_line_says_so_without_a_display() {
        struct Case {
            QStringList arguments;
            const char* error;
        };
        const Case cases[] = {
            {{QStringLiteral("--frobnicate")}, "vornik: unknown option '--frobnicate'\n"},
            {{QStringLiteral("-x"), QStringLiteral("a.smc")}, "vornik: unknown option '-x'\n"},
            {{QStringLiteral("a.smc"), QStringLiteral("b.smc")}, "vornik: one FILE at most\n"},
            {{QStringLiteral("a.smc"), QStringLiteral("-platform")}, "vornik: option '-platform' needs a value\n"},
        };
        for (const Case& c : cases) {
            const Run run = run_editor(c.arguments, false);
            QCOMPARE(run.status, 1);
            // The hint is the same for each case, so the table holds only the first line.
            QCOMPARE(run.err, QString::fromLatin1(c.error) + QStringLiteral("Try 'vornik --help'.\n"));
            QCOMPARE(run.out, QString());
        }
    }

    void the_file_operand_is_read_as_given() {
        QVERIFY(!request({}).file && !request({}).exit_code);
        QCOMPARE(request(words({"game.sfc"})).file, std::optional<std::string>("game.sfc"));
        // After "--" even "--help" is a file name, and a lone "-" is one too; two names after "--"
        // are still one too many.
        QCOMPARE(request(words({"--", "--help"})).file, std::optional<std::string>("--help"));
        QCOMPARE(request(words({"-"})).file, std::optional<std::string>("-"));
        QCOMPARE(request(words({"--", "a", "b"})).exit_code, std::optional<int>(1));
        // Qt's own options pass with their values, with one dash or two.
        QCOMPARE(request(words({"-platform", "offscreen", "game.sfc", "--style", "fusion"})).file,
                 std::optional<std::string>("game.sfc"));
        // -reverse takes no value and the other two carry theirs after '=', so game.sfc must not
        // be swallowed as a value.
        QCOMPARE(request(words({"-reverse", "-style=fusion", "--qmljsdebugger=port:1234", "game.sfc"})).file,
                 std::optional<std::string>("game.sfc"));
        QVERIFY(!request(words({"-platform", "offscreen"})).file && !request(words({"-platform", "offscreen"})).exit_code);
        // Unlike -style, -platform is refused when its value is joined with '='.
        QCOMPARE(request(words({"-platform=offscreen"})).exit_code, std::optional<int>(1));
    }

    void a_file_given_at_start_opens_as_open_rom_opens_it() {
        start_with(fx_->rom_path());
        QVERIFY(fx_->document().is_open());
        QCOMPARE(fx_->state().current_sprite, 0);
        QVERIFY(rom_controls_enabled());
        QCOMPARE(fx_->dlg().file_dialogs, 0);
        QVERIFY(fx_->dlg().messages.empty() && fx_->dlg().questions.empty() && fx_->dlg().notices.empty());
        QVERIFY(fx_->bank()[0].pixels() == sample_sprite_picture(0));
    }

    void a_bad_path_gives_the_open_error_and_an_empty_editor() {
        start_with(fx_->rom_path() + ".missing");
        QCOMPARE(fx_->dlg().messages, std::vector<std::string>{kOpenErrorText});
        QVERIFY(!fx_->document().is_open());
        QVERIFY(!rom_controls_enabled());
    }

    void an_untitled_file_brings_the_same_question() {
        auto image = make_sample_image();
        // One changed title byte is enough to bring the question, while the rest stays the sample,
        // so Yes can still open it.
        image[kTitleOffset] = 'e';
        write_image(image);
        // No comes first because both rounds share one window: after a Yes the ROM would already
        // be open.
        for (const bool yes : {false, true}) {
            fx_->dlg().questions.clear();
            fx_->dlg().yes = yes;
            start_with(fx_->rom_path());
            QCOMPARE(fx_->dlg().questions, std::vector<std::string>{kNotEarthBoundText});
            QCOMPARE(fx_->document().is_open(), yes);
            QCOMPARE(rom_controls_enabled(), yes);
        }
    }

    void an_odd_image_given_at_start_is_told_about_once() {
        auto image = make_sample_image(RomLayout::headerless());
        // The image stops at the catalogue's offset for entry 500, yet sprite 0 lies before the
        // cut, as the last check shows.
        image.resize(static_cast<std::size_t>(kCatalogue.rom_offset[500]));
        write_image(image);
        start_with(fx_->rom_path());
        QCOMPARE(fx_->dlg().notices.size(), std::size_t{1});
        QVERIFY(fx_->dlg().notices.front().starts_with("The ROM file \"sample.smc\" ends "));
        QVERIFY(fx_->document().is_open());
        QVERIFY(fx_->bank()[0].pixels() == sample_sprite_picture(0));
    }
};

VORNIK_EDITOR_TEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
