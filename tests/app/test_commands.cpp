// Every row of the window's command table: its menu item, its button, and the way both
// reach its handler.
#include "app/CKeywordsDlg.h"
#include "controls/CHoverButton.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "support/Controls.h"
#include "support/FakeShell.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Indexes the command table without a bounds check, so row must lie within Commands(); only rows
// made by command_data reach it.
const CKeywordsDlg::Command* CommandAt(int row) {
    return &CKeywordsDlg::Commands()[static_cast<std::size_t>(row)];
}

// The item with command id `id` in the menu at `path` ("Tools", "Tools/Suggestions From").
QAction* MenuItem(const CKeywordsDlg& dialog, const QString& path, int id) {
    // Walks the path one segment at a time, starting from the menu bar's titles. Each segment must
    // match a title's text exactly and that title must open a submenu. If two titles match, the
    // later one wins because the loop does not stop at the first. Only the last menu's direct
    // items are searched for the id held in their data(). Any missing segment or item gives
    // nullptr.
    QList<QAction*> titles = dialog.MenuBar()->actions();
    QMenu* menu = nullptr;
    for (const QString& name : path.split(u'/')) {
        // Reset for every segment, so a name that is not found cannot fall back to the menu
        // matched by the segment before it.
        menu = nullptr;
        for (QAction* title : std::as_const(titles)) {
            // Text is compared as it stands, so a title that carries an accelerator marker matches
            // only a path segment that carries it too.
            if (title->text() == name && title->menu())
                menu = title->menu();
        }
        if (!menu)
            return nullptr;
        titles = menu->actions();
    }
    for (QAction* item : std::as_const(titles)) {
        // Separators and items that open submenus are skipped, so an id is matched only by an item
        // that runs a command.
        if (!item->isSeparator() && !item->menu() && item->data().toInt() == id)
            return item;
    }
    return nullptr;
}

} // namespace

// command runs once per row of the command table; idsAreTheirOwn checks the whole table at once.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void idsAreTheirOwn();
    void command_data();
    void command();

private:
    MainWindowFixture m_window;
    // Created in init and dropped in cleanup, so it exists for every handler the test dispatches.
    std::unique_ptr<FakeShell> m_shell;
};

void TestCommands::init() {
    m_shell = std::make_unique<FakeShell>(); // Help opens no browser
}

void TestCommands::cleanup() {
    m_window.Stop();
    m_shell.reset();
}

void TestCommands::idsAreTheirOwn() {
    // One id is one command: a row that repeated another's id would never be reached.
    QSet<int> ids;
    for (const CKeywordsDlg::Command& command : CKeywordsDlg::Commands()) {
        QVERIFY2(!ids.contains(command.menuId), qPrintable(QString::number(command.menuId)));
        ids.insert(command.menuId);
        if (command.buttonId != 0) {
            QVERIFY2(!ids.contains(command.buttonId),
                     qPrintable(QString::number(command.buttonId)));
            ids.insert(command.buttonId);
        }
    }
}

void TestCommands::command_data() {
    QTest::addColumn<int>("row");
    const auto commands = CKeywordsDlg::Commands();
    for (int row = 0; row < static_cast<int>(commands.size()); ++row) {
        const CKeywordsDlg::Command& command = commands[static_cast<std::size_t>(row)];
        // Each data row is named by its menu path and menu id, so a failure names the command.
        QTest::addRow("%s %d", command.menu, command.menuId) << row;
    }
}

// Checks the menu item and its caption, then the button's icon and its tooltip from the string
// table, then dispatches each id.
void TestCommands::command() {
    QFETCH(int, row);
    const CKeywordsDlg::Command& command = *CommandAt(row);

    QVERIFY(m_window.Start());
    QAction* item = MenuItem(*m_window.dialog, QString::fromUtf8(command.menu), command.menuId);
    QVERIFY2(item, command.caption);
    QCOMPARE(item->text(), QString::fromUtf8(command.caption));
    if (command.buttonId != 0) {
        auto* button = ControlById<CHoverButton>(*m_window.dialog, command.buttonId);
        QVERIFY(button);
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolTip(), res::LoadString(command.tipId));
    }

    // Both routes run the row's handler; a window it opens is closed again.
    QTimer closer;
    // The timer also fires inside a modal event loop, so a handler that opens a dialog and waits
    // on it can still return. The main dialog itself is never closed.
    connect(&closer, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_window.dialog.get())
            modal->close();
    });
    closer.start(20);
    for (const int id : {command.menuId, command.buttonId}) {
        if (id == 0)
            continue;
        QVERIFY(m_window.Start());
        // A fresh spy for each route counts only that route's signal.
        QSignalSpy routed(m_window.dialog.get(), &CKeywordsDlg::commandRouted);
        QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(id, 0)));
        QCOMPARE(routed.count(), 1);
        // The button route must report the menu id as well, so both ids reach the same handler.
        QCOMPARE(routed.first().first().toInt(), command.menuId);
    }
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
