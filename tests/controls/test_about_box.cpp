/*
 * Checks the About box: its texts, pictures and link, that every label fits its width, that a
 * click on the link opens the shipped help page and marks the link visited, that each new box
 * starts unvisited, which keys close it, and that F1 is swallowed. A FakeShell made afresh in init
 * and dropped in cleanup records the URLs asked to be opened, so each test sees only its own.
 * Shown puts the box over an owner that holds an application-wide F1 action, the setup the
 * keyboard tests need.
 */
#include "controls/CAboutBoxDlg.h"
#include "controls/CStaticLink.h"
#include "platform/HelpPage.h"
#include "support/FakeShell.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The box over a main window, modal as the About command runs it, shown and active.
struct Shown {
    // Declared before box, so it is destroyed after it; the other way round owner would delete its
    // child box and the unique_ptr would then delete it again.
    QWidget owner;
    // Parented to owner, which deletes it, so no pointer of the struct owns it.
    QAction* help = new QAction(&owner);
    std::unique_ptr<CAboutBoxDlg> box;

    Shown() {
        help->setShortcut(Qt::Key_F1);
        // Application-wide, so F1 would reach the action from any window, the box included, unless
        // something stops the key on the way.
        help->setShortcutContext(Qt::ApplicationShortcut);
        owner.addAction(help);
        owner.show();
        box = std::make_unique<CAboutBoxDlg>(&owner);
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    }
};

// Only labels with text count, so picture labels do not add empty strings to the list.
QStringList LabelTexts(const CAboutBoxDlg& box) {
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

} // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsProductMakerAndLink();
    void labelsFitTheirWidth();
    void linkOpensShippedHelpPage();
    void eachBoxStartsUnvisited();
    void okIsTheOnlyTabStop();
    void keysClose_data();
    void keysClose();
    void helpKeyDoesNothing();

private:
    std::unique_ptr<FakeShell> m_shell;
};

void TestAboutBox::init() {
    m_shell = std::make_unique<FakeShell>();
}

void TestAboutBox::cleanup() {
    m_shell.reset();
}

void TestAboutBox::showsProductMakerAndLink() {
    CAboutBoxDlg box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About Orvalis"));
    const QStringList texts = LabelTexts(box);
    QVERIFY(texts.contains(QStringLiteral("Orvalis Version 1.2")));
    QVERIFY(texts.contains(QStringLiteral("The Orvalis developers")));
    QCOMPARE(box.WebLink()->text(), QStringLiteral("Orvalis Help"));
    QVERIFY(box.WebLink()->ShowsText());
    const auto pictures = box.findChildren<QLabel*>();
    QVERIFY(std::any_of(pictures.begin(), pictures.end(),
                        [](const QLabel* label) { return !label->pixmap().isNull(); }));
}

void TestAboutBox::labelsFitTheirWidth() {
    CAboutBoxDlg box;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // The width the text takes in the label's own font; for example a text needing 120 pixels
        // in a label 100 wide fails and reports both numbers.
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (needed > label->width())
            QFAIL(qPrintable(QStringLiteral("\"%1\" needs %2 pixels, has %3")
                                 .arg(label->text())
                                 .arg(needed)
                                 .arg(label->width())));
    }
}

void TestAboutBox::linkOpensShippedHelpPage() {
    CAboutBoxDlg box;
    QTest::mouseClick(box.WebLink(), Qt::LeftButton);
    const QUrl help = platform::HelpPageUrl();
    // The page must be a file on disk, because the test goes on to read it and the pictures beside
    // it.
    QVERIFY(help.isLocalFile());
    QCOMPARE(m_shell->opened, QList<QUrl>{help});
    // Every picture the page shows is beside it.
    QFile page(help.toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // Only double-quoted src attributes are matched; the first capture is the path as written in
    // the page.
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
    int pictures = 0;
    for (const QRegularExpressionMatch& match : picture.globalMatch(html)) {
        ++pictures;
        // A relative src is resolved against the page's own folder, the way a browser would load
        // it.
        const QString path = QFileInfo(page).dir().filePath(match.captured(1));
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    }
    // At least one picture must be found, or the loop above would pass without checking anything.
    QVERIFY(pictures > 0);
    QCOMPARE(box.WebLink()->TextColor(), CStaticLink::VisitedColor);
}

void TestAboutBox::eachBoxStartsUnvisited() {
    // Two boxes in a row: the second must show the link unvisited again, although the first was
    // clicked.
    for (int showing = 0; showing < 2; ++showing) {
        CAboutBoxDlg box;
        QCOMPARE(box.WebLink()->TextColor(), CStaticLink::UnvisitedColor);
        QTest::mouseClick(box.WebLink(), Qt::LeftButton);
        QCOMPARE(box.WebLink()->TextColor(), CStaticLink::VisitedColor);
    }
}

void TestAboutBox::okIsTheOnlyTabStop() {
    Shown shown;
    CAboutBoxDlg& box = *shown.box;
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(box.OkButton()->isDefault());
    QCOMPARE(QApplication::focusWidget(), box.OkButton());

    // The link is a static text: Tab stays on OK, and Enter closes the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box.OkButton());
    // Made after the Tab, so only what Return does is counted.
    QSignalSpy finished(&box, &QDialog::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    // Enter on OK closes the box without opening the help page.
    QVERIFY(m_shell->opened.isEmpty());
}

void TestAboutBox::keysClose_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("result");
    // Return and Enter accept the box and Escape rejects it; the number is compared with the
    // result that finished carries.
    QTest::newRow("Return") << Qt::Key_Return << int(QDialog::Accepted);
    QTest::newRow("Enter") << Qt::Key_Enter << int(QDialog::Accepted);
    QTest::newRow("Escape") << Qt::Key_Escape << int(QDialog::Rejected);
}

void TestAboutBox::keysClose() {
    QFETCH(Qt::Key, key);
    QFETCH(int, result);
    Shown shown;
    CAboutBoxDlg& box = *shown.box;
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QSignalSpy finished(&box, &QDialog::finished);
    // The key goes to whichever widget holds the focus, as a user's key would.
    QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QVERIFY(!box.isVisible());
}

void TestAboutBox::helpKeyDoesNothing() {
    // Not modal, so that the owner's application-wide F1 would fire unless the box ends
    // the key itself.
    QWidget owner;
    QAction help(&owner);
    help.setShortcut(Qt::Key_F1);
    help.setShortcutContext(Qt::ApplicationShortcut);
    owner.addAction(&help);
    owner.show();
    CAboutBoxDlg box(&owner);
    box.show();
    // Without modality the box is not made active on its own, so it is made active before the
    // wait.
    QApplication::setActiveWindow(&box);
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QSignalSpy helpAsked(&help, &QAction::triggered);
    QSignalSpy finished(&box, &QDialog::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    // Neither the owner's action nor the box reacts, and the box stays open.
    QCOMPARE(helpAsked.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(box.isVisible());
    QVERIFY(m_shell->opened.isEmpty());
    // The same key elsewhere does reach the shortcut: the box is what holds it back.
    QApplication::setActiveWindow(&owner);
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    QTest::keyClick(&owner, Qt::Key_F1);
    QCOMPARE(helpAsked.count(), 1);
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
