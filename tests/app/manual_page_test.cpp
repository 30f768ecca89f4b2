// The manual page's list of keys is the program's: every shortcut is there with the name of
// the menu command it runs, and every Ctrl key there is a shortcut.

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <map>

#include "app/shortcuts.h"
#include "tests/app/editor_fixture.h"

using namespace vornik;
using vornik::test::EditorFixture;

namespace {

// The KEYS section: each key with the text that tells what it does.
std::map<QString, QString> manual_keys() {
    QFile file(QStringLiteral(VORNIK_SOURCE_DIR "/docs/man/vornik.1"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::map<QString, QString> keys;
    QStringList tags;
    bool in_keys = false;
    bool in_tag = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral(".SH"))) {
            in_keys = line == QStringLiteral(".SH KEYS");
            continue;
        }
        if (!in_keys || line.startsWith(QStringLiteral(".PD"))) continue;
        if (line == QStringLiteral(".TP")) {
            in_tag = true;
        } else if (in_tag && line.startsWith(QStringLiteral(".B "))) {
            tags << line.mid(3);
            in_tag = false;
        } else if (!tags.isEmpty() && !line.startsWith(QLatin1Char('.'))) {
            for (const QString& tag : tags) keys[tag] = line;
            tags.clear();
        }
    }
    return keys;
}

// A menu item's name as a sentence would give it: "&Open ROM...\tCtrl+O" is "Open ROM".
QString item_name(const QAction& item) {
    return item.text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')).remove(QStringLiteral("...")).trimmed();
}

}  // namespace

class ManualPageTest : public QObject {
    Q_OBJECT

private slots:
    void the_key_list_is_the_programs() {
        const std::map<QString, QString> keys = manual_keys();
        QVERIFY(!keys.empty());
        EditorFixture fx;
        const auto described_as = [&](const QString& key, int command) {
            const auto found = keys.find(key);
            if (found == keys.end()) return false;
            const QAction* item = fx.dlg().menu_item(command);
            return item != nullptr && found->second.startsWith(item_name(*item));
        };
        int listed = 0;
        for (int code = 1; code <= 26; ++code) {
            const QString letter(QChar(u'A' + code - 1));
            const int plain = shortcut_command(code, false);
            const int shifted = shortcut_command(code, true);
            if (plain != 0) {
                QVERIFY2(described_as(QStringLiteral("Ctrl+") + letter, plain), qPrintable(letter));
                ++listed;
            }
            if (shifted != plain) {
                QVERIFY2(described_as(QStringLiteral("Ctrl+Shift+") + letter, shifted), qPrintable(letter));
                ++listed;
            }
        }
        for (const KeyDownShortcut& shortcut : kKeyDownShortcuts) {
            const QString key = QString::fromLatin1(shortcut.name);
            QVERIFY2(key == QStringLiteral("Delete") ? keys.count(key) == 1 : described_as(key, shortcut.command), shortcut.name);
            if (shortcut.ctrl) ++listed;
        }
        // Nothing else begins with Ctrl: a key the page names does what it says.
        const int ctrl_keys = static_cast<int>(std::count_if(keys.begin(), keys.end(), [](const auto& key) {
            return key.first.startsWith(QStringLiteral("Ctrl+"));
        }));
        QCOMPARE(ctrl_keys, listed);
    }
};

VORNIK_EDITOR_TEST_MAIN(ManualPageTest)
#include "manual_page_test.moc"
