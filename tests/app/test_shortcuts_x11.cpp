// The window's shortcuts on a Linux desktop: run on the xcb platform under Xvfb, whose key
// scheme gives text fields bindings (Ctrl+E is "end of line") that the offscreen platform
// lacks.
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "res/ResourceIds.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(QKeySequence)

namespace {

// The controls Tab reaches in the window as it is now.
QList<QWidget*> TabStops(const CKeywordsDlg& dialog) {
    QList<QWidget*> controls;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (widget->isVisibleTo(&dialog) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            controls << widget;
    }
    return controls;
}

} // namespace

class TestShortcutsX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyShortcutFromEveryControl_data();
    void everyShortcutFromEveryControl();
    void f10OpensTheMenusFromEveryControl();
};

void TestShortcutsX11::initTestCase() {
    // Elsewhere the test would pass without showing anything.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QKeySequence::keyBindings(QKeySequence::MoveToEndOfLine)
                .contains(QKeySequence(Qt::CTRL | Qt::Key_E)));
}

void TestShortcutsX11::everyShortcutFromEveryControl_data() {
    QTest::addColumn<int>("menuId");
    QTest::addColumn<QKeySequence>("keys");
    for (const CKeywordsDlg::Command& command : CKeywordsDlg::Commands()) {
        if (command.shortcut) {
            QTest::newRow(command.caption)
                << command.menuId << QKeySequence(QString::fromLatin1(command.shortcut));
        }
    }
}

void TestShortcutsX11::everyShortcutFromEveryControl() {
    QFETCH(int, menuId);
    QFETCH(QKeySequence, keys);
    MainWindowFixture window;
    // Nothing may reach the internet, whatever a command would ask.
    // Without a window manager only the window itself can ask X for the focus.
    (void)window.Start(RefusingAddress());
    CKeywordsDlg& dialog = *window.dialog;
    QSignalSpy routed(&dialog, &CKeywordsDlg::commandRouted);
    // The filter bar's controls are among them.
    const auto openBar = [&] {
        if (dialog.FilterBar()->isHidden())
            QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    };
    openBar();

    const QList<QWidget*> controls = TabStops(dialog);
    QVERIFY(controls.contains(dialog.KeywordField()));
    QVERIFY(controls.contains(dialog.FilterBar()->Field()));
    for (QWidget* control : std::as_const(controls)) {
        const QString name = control->accessibleName().isEmpty()
                                 ? QString::fromLatin1(control->metaObject()->className())
                                 : control->accessibleName();
        // The keyword field holds text, so that its own binding would have something to do.
        dialog.KeywordField()->setText(QStringLiteral("red apple"));
        dialog.KeywordField()->setCursorPosition(0);
        openBar(); // Clear closes it
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(control->hasFocus(), qPrintable(name));
        routed.clear();
        QTest::keySequence(control, keys);
        QTRY_VERIFY2_WITH_TIMEOUT(!routed.isEmpty(), qPrintable(name + " kept the key"), 2000);
        QCOMPARE(routed.first().value(0).toInt(), menuId);
        // Whatever the command started, it ends before the next control is tried.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsBusy() && CLookupThread::RunningCount() == 0, 30000);
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    }
}

void TestShortcutsX11::f10OpensTheMenusFromEveryControl() {
    MainWindowFixture window;
    (void)window.Start(RefusingAddress());
    CKeywordsDlg& dialog = *window.dialog;
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    const QList<QWidget*> controls = TabStops(dialog);
    for (QWidget* control : std::as_const(controls)) {
        const QString name = QString::fromLatin1(control->metaObject()->className());
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY2(control->hasFocus(), qPrintable(name));
        QTest::keyClick(control, Qt::Key_F10);
        QTRY_VERIFY2(qobject_cast<QMenu*>(QApplication::activePopupWidget()), qPrintable(name));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu->title(), QStringLiteral("File"));
        // The arrows lead on to the next menu; Escape closes it, and again leaves the menu
        // bar for the control: the window stays.
        QTest::keyClick(menu, Qt::Key_Right);
        QTRY_COMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(),
                     QStringLiteral("Tools"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_COMPARE(QApplication::focusWidget(), dialog.MenuBar());
        QTest::keyClick(dialog.MenuBar(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTRY_VERIFY2(control->hasFocus(), qPrintable(name + " lost the focus"));
    }
}

QTEST_MAIN(TestShortcutsX11)
#include "test_shortcuts_x11.moc"
