// Expand Search in the main window: the command, its progress dialog, the ways it ends,
// the list it leaves, and the window that grows to show it.
#include "app/CExpandProgressDlg.h"
#include "app/CKeywordsDlg.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CExpandThread.h"
#include "platform/CDialogBuilder.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/Controls.h"
#include "support/ExpansionReplies.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"
#include "support/StallWatch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace std::chrono_literals;

namespace {

// Upper bound, in milliseconds, for waits on a run and on the lookup threads.
constexpr int kEndWithinMs = 30000;

} // namespace

// One local server answers every request. The window's pacing is set to zero so expansions run at
// test speed, except where a test delays the answers itself.
class TestExpandSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuItemAndShortcut();
    void emptyKeywordAsksForOne_data();
    void emptyKeywordAsksForOne();
    void fillsTheListOnce();
    void progressWhileItRuns();
    void cancelEndsAtOnce_data();
    void cancelEndsAtOnce();
    void refusalIsExplained();
    void nothingFoundKeepsTheList_data();
    void nothingFoundKeepsTheList();
    void cancelWhileASearchHoldsTheLock();
    void overlappingExpansionsEndTheirOwn();
    void progressKeepsItsCountsWhole_data();
    void progressKeepsItsCountsWhole();
    void phrasesFromTheServiceAreNotMarkup();
    void windowGrowsTheListAndPanel();
    void phrasesColumnKeepsTheWindowsWidth();

private:
    // Returns right after the dispatch without waiting, so a test can act on the progress dialog
    // while the run goes on.
    void Expand(const QString& keyword);
    // A search of "red apple" whose one answer, "searched", comes in two parts
    // chunkDelayMs apart, so that it holds the lookup lock; the expansions after it are
    // answered expansionDelayMs after their requests. Returns once the search asked.
    void StartSlowSearch(int chunkDelayMs, int expansionDelayMs);

    std::unique_ptr<LocalSuggestionServer> m_server;
    MainWindowFixture m_window;
};

void TestExpandSearch::init() {
    m_server =
        std::make_unique<LocalSuggestionServer>(LocalSuggestionServer::Options{.keepAlive = true});
    // The responder can be replaced per test, before Expand.
    m_server->SetResponder(TypicalExpansionResponder());
    QVERIFY(m_window.Start(m_server->BaseAddress()));
    m_window.dialog->SetExpansionPacing(0ms);
}

void TestExpandSearch::cleanup() {
    QTRY_VERIFY_WITH_TIMEOUT(CLookupThread::RunningCount() == 0, kEndWithinMs);
    m_window.Stop();
    m_server.reset();
}

void TestExpandSearch::Expand(const QString& keyword) {
    m_window.dialog->KeywordField()->setText(keyword);
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
}

void TestExpandSearch::StartSlowSearch(int chunkDelayMs, int expansionDelayMs) {
    // Request 0 is the search. Its one answer is split into two chunks chunkDelayMs apart. Every
    // later request gets an expansion answer delayed by expansionDelayMs.
    m_server->SetResponder([=](const ReceivedRequest& request, int index) {
        if (index == 0)
            return ServerReply::Chunks(MakeSuggestionAnswer({{"searched", "5"}}), 2, chunkDelayMs);
        return TypicalExpansionAnswer(request, expansionDelayMs);
    });
    m_window.dialog->KeywordField()->setText("red apple");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    // Waits for the search's request, so an expansion dispatched next finds the search already
    // running.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->RequestCount(), 1, kEndWithinMs);
}

void TestExpandSearch::menuItemAndShortcut() {
    CKeywordsDlg& dialog = *m_window.dialog;
    QMenu* tools = nullptr;
    for (QAction* title : dialog.MenuBar()->actions())
        if (title->text() == "Tools")
            tools = title->menu();
    QVERIFY(tools);
    const QList<QAction*> items = tools->actions();
    QCOMPARE(items.value(0)->text(), QStringLiteral("&Search"));
    QCOMPARE(items.value(1)->text(), QStringLiteral("Expand Search"));
    // The item's data holds its command id, which is how the menu reaches OnCommand.
    QCOMPARE(items.value(1)->data().toInt(), 32781);
    QCOMPARE(items.value(1)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    dialog.KeywordField()->setText("red apple");
    // Ctrl+E pressed in the keyword field must reach the menu's shortcut.
    QTest::keyClick(dialog.KeywordField(), Qt::Key_E, Qt::ControlModifier);
    // Waiting for a first request keeps the Idle check from passing before the run has begun.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->RequestCount() > 0, kEndWithinMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    // 60 requests, the whole plan for "red apple".
    QCOMPARE(m_server->RequestCount(), 60);
}

void TestExpandSearch::emptyKeywordAsksForOne_data() {
    QTest::addColumn<QString>("keyword");
    // A null keyword, blanks only, and a tab with blanks must all be refused.
    QTest::newRow("empty") << QString();
    // Blanks alone would ask for bare letters and question words.
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("a tab and blanks") << QStringLiteral("\t  ");
}

void TestExpandSearch::emptyKeywordAsksForOne() {
    QFETCH(QString, keyword);
    // Focus is put elsewhere first, so the check below shows the field got it back.
    m_window.dialog->Results()->setFocus();
    Expand(keyword);
    QCOMPARE(m_window.log->messages, QStringList{"Enter Keyword!"});
    QCOMPARE(QApplication::focusWidget(), m_window.dialog->KeywordField());
    QVERIFY(!m_window.dialog->Expansion() && !m_window.dialog->IsBusy());
    // Gives any late request time to arrive before it is counted.
    QTest::qWait(100);
    QCOMPARE(m_server->RequestCount(), 0);
}

void TestExpandSearch::fillsTheListOnce() {
    CKeywordListCtrl& list = *m_window.dialog->Results();
    list.AppendRow({"1", "old row", "9"});
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    Expand("red apple");
    QVERIFY(m_window.dialog->IsBusy());
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    // rowsInserted fires once, so the rows were not added one answer at a time.
    QCOMPARE(inserted.count(), 1); // all rows at once, when it ended

    const QList<QStringList> rows = list.RowTexts();
    // The old row is gone. There is one "red apple" row and two phrases for each of the 60
    // queries.
    QCOMPARE(rows.size(), 1 + 2 * 60);
    QCOMPARE(rows[0], (QStringList{"1", "red apple", ""}));
    QCOMPARE(rows[1], (QStringList{"2", "red apple pie", ""}));
    // The last row's Popularity column reads the row count, 121.
    QCOMPARE(rows.back().value(CKeywordListCtrl::Popularity), QString::number(rows.size()));
    // Tooltip lines: how many of the plan's requests found the phrase and which ones, then its
    // group and topic.
    const QStringList tip = list.item(1, CKeywordListCtrl::Keyword)->toolTip().split(u'\n');
    QCOMPARE(tip.mid(0, 2), (QStringList{"Found by 1 of 60 requests: red apple", "Group: Others"}));
    // The topic "pie" is named by its best-ranked question.
    QCOMPARE(tip.value(2), QStringLiteral("Topic: How red apple pie?"));
    QVERIFY(list.item(0, CKeywordListCtrl::Keyword)
                ->toolTip()
                .startsWith("Found by 60 of 60 requests: red apple, red apple a, red apple b"));
    QVERIFY(m_window.log->messages.isEmpty());
    // The progress dialog is gone once the run ends.
    QVERIFY(!m_window.dialog->ExpansionProgress());

    // It is a list like a search's: the text commands read it.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_WORDS_LIST, 0)));
    // The word list is written with CRLF line ends, in the list's order.
    QVERIFY(m_window.dialog->m_panelText.startsWith("red apple\r\nred apple pie\r\n"));
}

void TestExpandSearch::progressWhileItRuns() {
    m_server->SetResponder(TypicalExpansionResponder(30));
    StallWatch stalls(5);
    Expand("red apple");
    // Twelve requests, each delayed by 30 ms, leave the dialog with counts to show while the run
    // goes on.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->RequestCount() >= 12, kEndWithinMs);
    CExpandProgressDlg* progress = m_window.dialog->ExpansionProgress();
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->windowTitle(), QStringLiteral("Orvalis"));
    QCOMPARE(progress->windowModality(), Qt::WindowModal);
    QCOMPARE(progress->Maximum(), 60);
    // The keyword sits between curly quotes, and the two numbers are captured to check against the
    // dialog's own value.
    const QRegularExpression label(QStringLiteral(
        "^Expanding \\x{201C}red apple\\x{201D}: (\\d+) of 60 requests, (\\d+) keywords$"));
    const QRegularExpressionMatch match = label.match(progress->LabelText());
    QVERIFY2(match.hasMatch(), qPrintable(progress->LabelText()));
    QCOMPARE(match.captured(1).toInt(), progress->Value());
    // Each answered request adds two phrases to the one for the keyword itself: after 12 requests,
    // 1 + 2 * 12 = 25 keywords.
    QCOMPARE(match.captured(2).toInt(), 1 + 2 * match.captured(1).toInt());
    QCOMPARE(progress->CancelButton()->accessibleName(), QStringLiteral("Cancel"));

    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    // The window never froze, the fill of the list included; bench_stall measures how
    // smoothly it kept painting.
    QCOMPARE_LT(stalls.Longest(), kFreezeMs);
}

void TestExpandSearch::cancelEndsAtOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("button");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("close box") << QStringLiteral("close");
}

void TestExpandSearch::cancelEndsAtOnce() {
    QFETCH(QString, how);
    // Answers delayed by 200 ms keep the run going when the cancel comes.
    m_server->SetResponder(TypicalExpansionResponder(200));
    Expand("red apple");
    QTRY_VERIFY_WITH_TIMEOUT(m_server->RequestCount() >= 3, kEndWithinMs);
    CExpandProgressDlg* progress = m_window.dialog->ExpansionProgress();
    QVERIFY(progress);
    // Measures from the cancel to idle, which must stay under kFreezeMs.
    QElapsedTimer clock;
    clock.start();
    if (how == "button")
        progress->CancelButton()->click();
    else if (how == "escape")
        QTest::keyClick(progress, Qt::Key_Escape);
    else
        progress->close();
    // The progress dialog is dropped at once, not after the thread ends.
    QVERIFY(!m_window.dialog->ExpansionProgress());
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    QCOMPARE_LT(clock.elapsed(), kFreezeMs);

    // What was found stays, without a word; nothing more is asked.
    const int asked = int(m_server->RequestCount());
    const int rows = m_window.dialog->Results()->rowCount();
    // The request in flight at the cancel may or may not have been answered. With 5 requests
    // asked, 9 to 11 rows are accepted.
    QVERIFY2(rows >= 1 + 2 * (asked - 1) && rows <= 1 + 2 * asked,
             qPrintable(QString::number(rows)));
    QVERIFY(m_window.log->messages.isEmpty());
    // Waits to see that no request follows the cancel.
    QTest::qWait(300);
    QCOMPARE(int(m_server->RequestCount()), asked);
}

void TestExpandSearch::refusalIsExplained() {
    m_server->SetResponder(
        EighteenPhrasesThen(ServerReply::Answer("Our systems have detected unusual traffic", 429)));
    Expand("red apple");
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    // The refusal came at request 9; the message counts it and the 18 keywords kept.
    QCOMPARE(m_window.log->messages,
             QStringList{"The suggestion service refused request 9 of 60 (HTTP 429). The list "
                         "holds the 18 keywords found before it."});
    QCOMPARE(m_window.dialog->Results()->rowCount(), 18);
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword).front(),
             QStringLiteral("red apple 1"));
    // Nothing is asked after the refusal.
    QCOMPARE(m_server->RequestCount(), 9);
}

void TestExpandSearch::nothingFoundKeepsTheList_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("message");
    // A cancel gives no message, so the expected message is a null QString there.
    QTest::newRow("cancelled before the first answer") << "cancel" << QString();
    QTest::newRow("refused at the first request")
        << "refused"
        << "The suggestion service refused request 1 of 60 (HTTP 429). No keyword was found; the "
           "list was kept.";
    QTest::newRow("a service that cannot be reached")
        << "unreachable"
        << "The suggestion service did not answer 3 requests in a row. No keyword was found; "
           "the list was kept.";
}

void TestExpandSearch::nothingFoundKeepsTheList() {
    QFETCH(QString, how);
    QFETCH(QString, message);
    CKeywordListCtrl& list = *m_window.dialog->Results();
    list.AppendRows({{"1", "red apple", "1200"}, {"2", "red apple pie", "80"}});
    // A tooltip is set too, so the check covers more than the row texts.
    list.SetToolTip(1, CKeywordListCtrl::Keyword, "kept tip");
    const QList<QStringList> before = list.RowTexts();
    if (how == "cancel") {
        // A 2000 ms delay lets the cancel come before the first answer.
        m_server->SetResponder(TypicalExpansionResponder(2000));
    } else if (how == "refused") {
        m_server->SetDefaultReply(ServerReply::Answer("Slow down", 429));
        // The default reply is set and the responder emptied, so the very first request is
        // refused, as the message expects.
        m_server->SetResponder({});
    } else {
        m_window.dialog->SetServiceBase(RefusingAddress());
    }
    Expand("red apple");
    if (how == "cancel") {
        // Exactly one request asked, so the cancel lands while it is still unanswered.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->RequestCount() == 1, kEndWithinMs);
        QVERIFY(m_window.dialog->ExpansionProgress());
        m_window.dialog->ExpansionProgress()->CancelButton()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    QCOMPARE(list.RowTexts(), before);
    // Besides the texts, the row keeps its own tooltip.
    QCOMPARE(list.item(1, CKeywordListCtrl::Keyword)->toolTip(), QStringLiteral("kept tip"));
    QCOMPARE(m_window.log->messages, message.isNull() ? QStringList{} : QStringList{message});
}

void TestExpandSearch::cancelWhileASearchHoldsTheLock() {
    // The search's answer is slow; the expansion waits for it and is cancelled meanwhile.
    CKeywordListCtrl& list = *m_window.dialog->Results();
    list.AppendRow({"1", "old row", "9"});
    // The search's answer takes 1500 ms to finish, so the expansion dispatched next is still
    // waiting when it is cancelled.
    StartSlowSearch(1500, 0);
    Expand("red apple");
    CExpandProgressDlg* progress = m_window.dialog->ExpansionProgress();
    QVERIFY(progress);
    QElapsedTimer clock;
    clock.start();
    progress->CancelButton()->click();
    // The expansion object itself must go, within kFreezeMs of the click.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window.dialog->Expansion(), kEndWithinMs);
    QCOMPARE_LT(clock.elapsed(), kFreezeMs);
    // Not a request asked, nothing said, the list as it was, and the search still shown as running.
    QCOMPARE(m_window.log->messages, QStringList{});
    // Still only the search's request: the expansion asked nothing.
    QCOMPARE(m_server->RequestCount(), 1);
    QCOMPARE(list.RowTexts(), (QList<QStringList>{{"1", "old row", "9"}}));
    // The search keeps the window busy after the expansion ends.
    QVERIFY(m_window.dialog->IsBusy());
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    // Once the search ends, the list holds its one answer alone.
    QCOMPARE(ColumnTexts(list, CKeywordListCtrl::Keyword), QStringList{"searched"});
    QCOMPARE(m_server->RequestCount(), 1);
}

void TestExpandSearch::overlappingExpansionsEndTheirOwn() {
    // Both wait while a search holds the lookup lock; whichever runs first ends first.
    StartSlowSearch(600, 5);
    Expand("red apple");
    const QPointer<CExpandProgressDlg> first = m_window.dialog->ExpansionProgress();
    Expand("green pear");
    const QPointer<CExpandProgressDlg> second = m_window.dialog->ExpansionProgress();
    // Each run gets its own progress dialog.
    QVERIFY(first && second && first != second);

    QTRY_VERIFY_WITH_TIMEOUT(!first || !second, kEndWithinMs);
    // The end of one closed its own window only, and the window is still busy.
    const QPointer<CExpandProgressDlg> running = first ? first : second;
    QVERIFY(running && running->isVisible());
    QVERIFY(m_window.dialog->IsBusy());
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    QVERIFY(!first && !second);

    // The rows of the run that ended last, each with the requests of that run's own plan.
    CKeywordListCtrl& list = *m_window.dialog->Results();
    QCOMPARE(list.rowCount(), 1 + 2 * 60);
    // Row 1 is that run's keyword plus " pie"; chopping 4 characters gives back the keyword that
    // run asked.
    const QString keyword = list.item(1, CKeywordListCtrl::Keyword)->text();
    QVERIFY2(keyword == "red apple pie" || keyword == "green pear pie", qPrintable(keyword));
    const QString asked = keyword.chopped(4);
    QCOMPARE(list.item(1, CKeywordListCtrl::Keyword)->toolTip().section(u'\n', 0, 1),
             QStringLiteral("Found by 1 of 60 requests: %1\nGroup: Others").arg(asked));
    QVERIFY(
        list.item(1, CKeywordListCtrl::Keyword)->toolTip().section(u'\n', 2).startsWith("Topic: "));
    // Every phrase must have been found by the query that is the phrase minus its last word. For
    // example, "red apple b pie" by "red apple b". This shows no row mixes the two runs' plans.
    for (int row = 2; row < list.rowCount(); ++row) {
        const QString text = list.item(row, CKeywordListCtrl::Keyword)->text();
        const QString tip =
            list.item(row, CKeywordListCtrl::Keyword)->toolTip().section(u'\n', 0, 0);
        QVERIFY2(tip.endsWith(": " + text.section(' ', 0, -2)), qPrintable(text + " / " + tip));
    }
}

void TestExpandSearch::progressKeepsItsCountsWhole_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("fontScale"); // as a screen at that scale draws the text
    QTest::newRow("counts that grow") << "red apple" << 1;
    QTest::newRow("counts that grow, at scale 2") << "red apple" << 2;
    // "red apple " repeated 30 times and trimmed: 299 characters, enough to need shortening.
    QTest::newRow("a long keyword") << QString("red apple ").repeated(30).trimmed() << 1;
    QTest::newRow("a long keyword, at scale 2")
        << QString("red apple ").repeated(30).trimmed() << 2;
    // Shown as it is, never read as the places of the counts.
    QTest::newRow("a keyword that holds %1 to %4") << "%1 %2 %3 %4" << 1;
}

void TestExpandSearch::progressKeepsItsCountsWhole() {
    QFETCH(QString, keyword);
    QFETCH(int, fontScale);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * fontScale);
    QWidget owner;
    owner.setFont(font);
    // Built directly with a maximum of 59, owned by a widget carrying the scaled font.
    CExpandProgressDlg progress(keyword, 59, &owner);
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    // The counts grow from two digits up to five, to check the text still fits.
    for (const auto& [done, found] : {std::pair{16, 49}, {59, 999}, {59, 12345}}) {
        progress.SetProgress(done, found);
        // Lets the label update its text and layout before it is measured.
        QCoreApplication::processEvents();
        const QLabel& label = *progress.Label();
        const QString counts =
            QStringLiteral(": %1 of 59 requests, %2 keywords").arg(done).arg(found);
        QVERIFY2(label.text().endsWith(counts), qPrintable(label.text()));
        // The text must fit inside the label's contents width.
        QVERIFY2(label.fontMetrics().horizontalAdvance(label.text()) <=
                     label.contentsRect().width(),
                 qPrintable(label.text()));
        // A keyword over 100 characters is shortened with an ellipsis but keeps its start. Shorter
        // keywords appear whole.
        if (keyword.size() > 100)
            QVERIFY2(label.text().contains(u'\u2026') && label.text().contains("red apple"),
                     qPrintable(label.text()));
        else
            QCOMPARE(label.text(), "Expanding \u201C" + keyword + "\u201D" + counts);
    }
    // The dialog never grows wider than the screen's available area.
    QVERIFY(progress.width() <= progress.screen()->availableGeometry().width());
}

void TestExpandSearch::phrasesFromTheServiceAreNotMarkup() {
    m_server->SetResponder(TypicalExpansionResponder(20));
    // A keyword holding a tag must be shown as text, both in the progress dialog and in the list.
    Expand("<br> tag");
    CExpandProgressDlg* progress = m_window.dialog->ExpansionProgress();
    QVERIFY(progress);
    QCOMPARE(progress->Label()->textFormat(), Qt::PlainText);
    QVERIFY(progress->LabelText().startsWith(QStringLiteral("Expanding \u201C<br> tag\u201D")));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);

    CKeywordListCtrl& list = *m_window.dialog->Results();
    // Row 1 holds the phrase exactly as the service sent it.
    QCOMPARE(list.item(1, CKeywordListCtrl::Keyword)->text(), QStringLiteral("<br> tag pie"));
    // The topic "pie" is named by its best-ranked question.
    const QString tip = QStringLiteral(
        "Found by 1 of 60 requests: <br> tag\nGroup: Others\nTopic: How <br> tag pie?");
    QCOMPARE(list.item(1, CKeywordListCtrl::Keyword)->toolTip(), tip);

    // The tooltip shows the text as it is, not a line break.
    const QRect cell = list.visualRect(list.model()->index(1, CKeywordListCtrl::Keyword));
    // A help event at the cell's center takes the same path as hovering the mouse over it.
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    // The text handed to QToolTip has the tag escaped, so the tag shows as written rather than as
    // a line break.
    QVERIFY2(QToolTip::text().contains("&lt;br&gt; tag"), qPrintable(QToolTip::text()));
    QToolTip::hideText();

    // A screen reader gets the same text as the mouse.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    QVERIFY(table && table->tableInterface());
    QAccessibleInterface* phrase = table->tableInterface()->cellAt(1, CKeywordListCtrl::Keyword);
    QVERIFY(phrase);
    // The accessible description is the unescaped tooltip text.
    QCOMPARE(phrase->text(QAccessible::Description), tip);
}

void TestExpandSearch::windowGrowsTheListAndPanel() {
    CKeywordsDlg& dialog = *m_window.dialog;
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const res::DialogTemplate& layout = res::MainDialogTemplate();
    const CDialogBuilder builder(dialog.font());
    // The list's parent is the client area that the template sizes.
    QWidget* client = dialog.Results()->parentWidget();
    // At its first size, which is also its least, everything is where template 102 says.
    QCOMPARE(client->size(), builder.ClientSize(layout));
    // The first size is also the minimum size, so the window can only grow.
    QCOMPARE(dialog.minimumSize(), dialog.size());
    const auto at = [&](const res::ControlTemplate& control) {
        return builder.ToPixels(control.x, control.y, control.width, control.height);
    };
    for (const res::ControlTemplate& control : layout.controls) {
        // Controls with a negative id are not looked up.
        if (control.id < 0)
            continue;
        auto* widget = ControlById(dialog, control.id);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), at(control));
    }

    const int keywordWidth = dialog.Results()->columnWidth(CKeywordListCtrl::Keyword);
    const QSize grown(200, 100);
    dialog.resize(dialog.size() + grown);
    QTRY_COMPARE(client->size(), builder.ClientSize(layout) + grown);
    for (const res::ControlTemplate& control : layout.controls) {
        if (control.id < 0)
            continue;
        QWidget* widget = ControlById(dialog, control.id);
        QVERIFY(widget);
        QRect expected = at(control);
        if (control.id == res::IDC_RESULTS)
            expected.adjust(0, 0, 200, 70);
        else if (control.id == res::IDC_PANEL_TEXT)
            expected.adjust(0, 70, 200, 100);
        QCOMPARE(widget->geometry(), expected);
    }
    // The phrases' column takes the list's new width.
    QCOMPARE(dialog.Results()->columnWidth(CKeywordListCtrl::Keyword), keywordWidth + 200);
}

void TestExpandSearch::phrasesColumnKeepsTheWindowsWidth() {
    CKeywordsDlg& dialog = *m_window.dialog;
    CKeywordListCtrl& list = *dialog.Results();
    const int shortList = list.ScaledWidth(CKeywordListCtrl::kShortListKeywordWidth);
    const QSize first = dialog.size();
    dialog.resize(first + QSize(200, 0));
    // The window is widened first, so the column holds 200 more than its own width before the list
    // shrinks.
    QTRY_COMPARE(list.columnWidth(CKeywordListCtrl::Keyword), list.ScaledWidth(184) + 200);
    for (int i = 0; i < 12; ++i)
        list.AppendRow({QString::number(i + 1), QStringLiteral("phrase %1").arg(i), ""});

    // Down to a short list, the column takes its short-list width and keeps the room the
    // window gave it; a sort and a search leave it alone.
    list.setFocus();
    list.selectRow(0);
    // Delete removes the selected row, leaving 11.
    QTest::keyClick(&list, Qt::Key_Delete);
    QCOMPARE(list.rowCount(), 11);
    // The column drops to its short-list width but keeps the 200 the window gave it.
    QCOMPARE(list.columnWidth(CKeywordListCtrl::Keyword), shortList + 200);
    list.SortRowsByColumn(CKeywordListCtrl::Keyword, false, 0);
    QCOMPARE(list.columnWidth(CKeywordListCtrl::Keyword), shortList + 200);
    // A whole expansion refilling the list also leaves the width alone.
    Expand("red apple");
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    QCOMPARE(list.columnWidth(CKeywordListCtrl::Keyword), shortList + 200);

    // Back at its first size, the column is at its short-list width, not below.
    dialog.resize(first);
    QTRY_COMPARE(dialog.size(), first);
    // Back at the first size, the column loses the window's 200 and rests at its short-list width.
    QCOMPARE(list.columnWidth(CKeywordListCtrl::Keyword), shortList);
}

QTEST_MAIN(TestExpandSearch)
#include "test_expand_search.moc"
