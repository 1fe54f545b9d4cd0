// Suggestions from YouTube, Expand Selected Phrase and Open Search Results in the main
// window, against the local stand-in for the service and a stand-in desktop.
#include "app/CExpandProgressDlg.h"
#include "app/CKeywordsDlg.h"
#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CExpandThread.h"
#include "lookup/CLookupThread.h"
#include "lookup/ExpansionPlan.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/ExpansionReplies.h"
#include "support/FakeShell.h"
#include "support/LanguageDialogDriver.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Upper bound, in milliseconds, for every wait in this file, covering full expansion runs.
constexpr int kEndWithinMs = 30000;

// Each request finds itself with " pie" and " tree", "red apple" and "red apple nails".
ServerReply Answer(const ReceivedRequest& request) {
    // Shared by init's responder and by the block test for the requests it still answers.
    return TypicalExpansionAnswer(request, 0, {"red apple nails"});
}

// Uses the position in the Keyword column's texts; returns -1 when no row has the phrase, which
// the callers check or pass on.
int RowOf(const CKeywordListCtrl& list, const QString& phrase) {
    return int(ColumnTexts(list, CKeywordListCtrl::Keyword).indexOf(phrase));
}

} // namespace

// Drives the suggestion source choice, the Expand Selected Phrase command and the Open Search
// Results command against a local suggestion server. A shell object records the addresses that
// were opened.
class TestPhraseReach : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sourceMenuAndTitle();
    void requestsAskTheSource_data();
    void requestsAskTheSource();
    void expandSelectedAddsToTheList();
    void expandSelectedStopsOnABlock();
    void expandSelectedAfterASearchWhileFiltered();
    void expandSelectedKeepsTheListsMarket_data();
    void expandSelectedKeepsTheListsMarket();
    void expandSelectedNeedsARow_data();
    void expandSelectedNeedsARow();
    void openSearchResults_data();
    void openSearchResults();

private:
    void ExpandRedApple();
    void Select(const QString& phrase);
    // Selects phrase, presses Ctrl+Shift+E and waits for the run's end; the requests it
    // sent, which must follow plan.
    QList<ReceivedRequest> ExpandSelectedByKey(const QString& phrase, const QStringList& plan);

    std::unique_ptr<LocalSuggestionServer> m_server;
    MainWindowFixture m_window;
};

void TestPhraseReach::init() {
    // The responder ignores the request index and answers every request with Answer; tests that
    // need other answers replace it.
    m_server =
        std::make_unique<LocalSuggestionServer>(LocalSuggestionServer::Options{.keepAlive = true});
    m_server->SetResponder([](const ReceivedRequest& request, int) { return Answer(request); });
    QVERIFY(m_window.Start(m_server->BaseAddress()));
    // Zero pacing lets the full 60-request runs finish quickly; the block test sets the real
    // pacing again.
    m_window.dialog->SetExpansionPacing(0ms);
}

void TestPhraseReach::cleanup() {
    QTRY_VERIFY_WITH_TIMEOUT(CLookupThread::RunningCount() == 0, kEndWithinMs);
    m_window.Stop();
    m_server.reset();
}

void TestPhraseReach::ExpandRedApple() {
    m_window.dialog->KeywordField()->setText("red apple");
    // Expands the keyword field's "red apple" and waits until the window is idle, which leaves 122
    // rows.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
}

void TestPhraseReach::Select(const QString& phrase) {
    // A shortcut needs its window active, which a closed progress window may have left not.
    m_window.dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.dialog.get()));
    CKeywordListCtrl& list = *m_window.dialog->Results();
    const int row = RowOf(list, phrase);
    QVERIFY2(row >= 0, qPrintable(phrase));
    list.setFocus();
    // Not selectRow: it reads the modifier keys a test's key click may leave behind.
    const QModelIndex index = list.model()->index(row, CKeywordListCtrl::Keyword);
    // Makes the row current and the only selection, whatever was selected before.
    list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
}

QList<ReceivedRequest> TestPhraseReach::ExpandSelectedByKey(const QString& phrase,
                                                            const QStringList& plan) {
    // Only requests sent after this count are compared with the plan.
    const qsizetype asked = m_server->RequestCount();
    Select(phrase);
    QTest::keyClick(m_window.dialog->Results(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    // Qt Test's checks return from where they fail: in a lambda, so this one can return.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(m_server->RequestCount() > asked, kEndWithinMs);
        QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    }();
    // Each check sits in its own lambda, so a failure ends the check but the function still
    // returns the requests.
    const QList<ReceivedRequest> requests = m_server->Requests().mid(asked);
    [&] {
        // Both the number of requests and each query, in order, must match the plan.
        QCOMPARE(requests.size(), plan.size());
        for (qsizetype i = 0; i < requests.size(); ++i)
            QCOMPARE(requests[i].Query(), plan[i]);
    }();
    return requests;
}

// Two checkable actions in the "Suggestions From" submenu, with web checked at start. Choosing
// YouTube adds a title suffix and sets the locale's source; switching back through the command id
// restores both.
void TestPhraseReach::sourceMenuAndTitle() {
    CKeywordsDlg& dialog = *m_window.dialog;
    QAction* web = dialog.MenuItem(res::ID_SOURCE_WEB);
    QAction* youtube = dialog.MenuItem(res::ID_SOURCE_YOUTUBE);
    QVERIFY(web && youtube);
    QCOMPARE(web->text(), QStringLiteral("Web Search"));
    QCOMPARE(youtube->text(), QStringLiteral("YouTube"));
    QVERIFY(web->menu() == nullptr && web->isCheckable() && web->isChecked());
    QVERIFY(youtube->isCheckable() && !youtube->isChecked());
    const QMenu* submenu = qobject_cast<QMenu*>(web->parent());
    QVERIFY(submenu);
    QCOMPARE(submenu->title(), QStringLiteral("Suggestions From"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalis"));

    // A triggered action may apply its change later, so the title is polled.
    youtube->trigger();
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("Orvalis - YouTube"));
    QVERIFY(youtube->isChecked() && !web->isChecked());
    QCOMPARE(dialog.Locale().source, lookup::SuggestionSource::YouTube);
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_SOURCE_WEB, 0)));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalis"));
    QVERIFY(web->isChecked() && !youtube->isChecked());
    QCOMPARE(dialog.Locale().source, lookup::SuggestionSource::Web);
}

void TestPhraseReach::requestsAskTheSource_data() {
    QTest::addColumn<bool>("youtube");
    QTest::addColumn<int>("command");
    QTest::newRow("search, web") << false << res::IDC_SEARCH;
    QTest::newRow("search, YouTube") << true << res::IDC_SEARCH;
    QTest::newRow("expansion, web") << false << res::ID_TOOLS_EXPAND;
    QTest::newRow("expansion, YouTube") << true << res::ID_TOOLS_EXPAND;
}

// For both a search and an expansion, the first request's target is exact, and every request
// carries "&ds=yt" only when YouTube is the source.
void TestPhraseReach::requestsAskTheSource() {
    QFETCH(bool, youtube);
    QFETCH(int, command);
    if (youtube)
        QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_SOURCE_YOUTUBE, 0)));
    m_window.dialog->KeywordField()->setText("red apple");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(command, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle() && m_server->RequestCount() > 0, kEndWithinMs);
    // The space in "red apple" is sent as "+".
    const QByteArray web = "/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8";
    QCOMPARE(m_server->Requests().front().target, youtube ? web + "&ds=yt" : web);
    for (const ReceivedRequest& request : m_server->Requests())
        QCOMPARE(request.target.endsWith("&ds=yt"), youtube);
}

// Expanding a selected row appends new rows below the existing ones without disturbing them, and
// extends the tooltips of phrases found again.
void TestPhraseReach::expandSelectedAddsToTheList() {
    ExpandRedApple();
    CKeywordListCtrl& list = *m_window.dialog->Results();
    // Rank 1 "red apple", 2 "red apple nails", then each request's two, 120 in all.
    QCOMPARE(list.rowCount(), 2 + 2 * 60);
    // Sorts descending by keyword, so the check below proves the new rows are appended after this
    // order rather than re-sorted.
    list.SortRowsByColumn(CKeywordListCtrl::Keyword, false, 0); // a place of the user's
    Select("red apple nails");
    // Deleting "red apple nails" leaves 121 rows, and the phrase is found again as a new row.
    QTest::keyClick(&list, Qt::Key_Delete); // gone, but found again below
    const QList<QStringList> before = list.RowTexts();
    // The tooltip of column 1 of the "red apple" row, kept to compare after the run.
    const QString sharedTip = list.item(RowOf(list, "red apple"), 1)->toolTip();

    const QStringList plan =
        lookup::BuildExpansionPlan("red apple pie", lookup::WordListsFor("en"));
    QCOMPARE(plan.size(), 60);
    ExpandSelectedByKey("red apple pie", plan);
    QVERIFY(m_window.log->messages.isEmpty());

    // Every earlier row in its place with its rank; then the new ones, ranked, numbered on.
    const QList<QStringList> after = list.RowTexts();
    // The appended rows are 1 re-found phrase plus 2 per request, for 121+1+120 = 242 rows.
    QCOMPARE(after.mid(0, before.size()), before);
    QCOMPARE(after.size(), before.size() + 1 + 2 * 60);
    // Numbering continues from the first run's 122, so the re-found "red apple nails" is 123 and
    // "red apple pie pie" is 124; the deleted row's number is not reused.
    QCOMPARE(after[before.size()], (QStringList{"123", "red apple nails", ""}));
    QCOMPARE(after[before.size() + 1], (QStringList{"124", "red apple pie pie", ""}));
    // The last row is numbered 122+1+120 = 243.
    QCOMPARE(after.back().value(0), QString::number(122 + 1 + 2 * 60));
    // A shared phrase adds this run's requests to its tooltip, before its group and topic.
    const QString sharedTipAfter = list.item(RowOf(list, "red apple"), 1)->toolTip();
    // section(0, -2) drops the Topic line. The first line of the old tooltip is kept, followed by
    // this run's 60 of 60 requests, then the Group line.
    QCOMPARE(sharedTipAfter.section('\n', 0, -2),
             sharedTip.section('\n', 0, 0) + "\nFound by 60 of 60 requests: " + plan.join(", ") +
                 "\nGroup: Others");
    QVERIFY(sharedTipAfter.section('\n', -1).startsWith("Topic: "));
    // Row before.size()+1 is "red apple pie pie", which only one of this run's requests found.
    QVERIFY(list.item(before.size() + 1, 1)
                ->toolTip()
                .startsWith("Found by 1 of 60 requests: red apple pie\nGroup: "));

    // The outline still carries the first expansion's keyword.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0)));
    // The title still comes from "red apple", not from the phrase that was expanded.
    QVERIFY(m_window.dialog->m_panelText.startsWith("# Red apple\r\n"));
}

// Starting from the 122 rows of the first run, a second run is refused partway through.
void TestPhraseReach::expandSelectedStopsOnABlock() {
    ExpandRedApple();
    CKeywordListCtrl& list = *m_window.dialog->Results();
    const QList<QStringList> before = list.RowTexts();
    const int asked = int(m_server->RequestCount());
    // The second run is refused at its ninth request, and goes at its real pace.
    m_server->SetResponder([asked](const ReceivedRequest& request, int index) {
        // Request indexes start at asked for this run, so asked+8 is its ninth request; that
        // request and every later one get HTTP 429.
        return index >= asked + 8 ? ServerReply::Answer("Slow down", 429) : Answer(request);
    });
    // The real pacing is set again, so the spacing between requests can be checked below.
    m_window.dialog->SetExpansionPacing(CExpandThread::kPacing);
    Select("red apple pie");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND_SELECTED, 0)));
    // The progress window exists right after the command returns, while the run is still going.
    QVERIFY(m_window.dialog->ExpansionProgress());
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);

    const QList<ReceivedRequest> requests = m_server->Requests().mid(asked);
    // Eight answered requests plus the refused ninth; nothing is sent after the refusal.
    QCOMPARE(requests.size(), 9);
    for (qsizetype i = 1; i < requests.size(); ++i)
        QVERIFY(requests[i].received - requests[i - 1].received >= 300ms);
    // What the eight answers found is added; nothing earlier is lost.
    const QList<QStringList> after = list.RowTexts();
    QCOMPARE(after.mid(0, before.size()), before);
    // Each answer gives 4 phrases, 2 of them new, so 8 answers find 8×2+2 = 18 keywords, of which
    // 16 become new rows; "red apple" and "red apple nails" are already in the list.
    QCOMPARE(after.size(), before.size() + 2 * 8);
    QCOMPARE(m_window.log->messages,
             QStringList{"The suggestion service refused request 9 of 60 (HTTP 429). The list "
                         "now also holds the 18 keywords found before it."});
}

void TestPhraseReach::expandSelectedAfterASearchWhileFiltered() {
    CKeywordsDlg& dialog = *m_window.dialog;
    CKeywordListCtrl& list = *dialog.Results();
    // "how to bake ..." is a question by the English words, not by the German ones.
    m_server->SetResponder([](const ReceivedRequest& request, int) {
        // Each answer holds three phrases, so the search fills 3 rows: the "pie" row, the "tree"
        // row and "how to bake red apple".
        const QByteArray asked = request.Query().toUtf8();
        return ServerReply::Answer(kAnswerHead + CountlessEntry(asked + " pie") +
                                   CountlessEntry(asked + " tree") +
                                   CountlessEntry("how to bake " + asked) + kAnswerTail);
    });
    dialog.KeywordField()->setText("red apple");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    // Waits until the window is idle and the search's three rows are in.
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle() && list.rowCount() == 3, kEndWithinMs);
    const QList<QStringList> before = list.RowTexts();

    // Another source and language for the next run; the list was made in English, with
    // the service's own language and region.
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_SOURCE_YOUTUBE, 0)));
    {
        // The driver lives only for this block, while the locale command runs; a null refusal
        // means the choice was accepted.
        LanguageDialogDriver driver("de", "DE");
        QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_LOCALE, 0)));
        QVERIFY(driver.refusal.isNull());
    }
    // The chosen market is now de/DE with YouTube, while the list was made in English.
    QCOMPARE(dialog.Locale(), (lookup::QueryLocale{"de", "DE", lookup::SuggestionSource::YouTube}));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalis - YouTube"));

    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_FILTER, 0)));
    // Only "red apple pie" contains "pie", so one row is shown.
    QTest::keyClicks(dialog.FilterBar()->Field(), "pie");
    QCOMPARE(list.ShownRowCount(), 1);
    // A row the filter hides is not there to expand, selected or not.
    Select("red apple tree");
    // The selected row is hidden, so the shortcut only logs a message, and the request count stays
    // at the search's single request.
    QTest::keyClick(&list, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(m_window.log->messages, QStringList{"Select a phrase in the list first."});
    QCOMPARE(m_server->RequestCount(), 1);
    m_window.log->messages.clear();

    // The list's market, asked from the source chosen now.
    const QList<ReceivedRequest> requests = ExpandSelectedByKey(
        "red apple pie", lookup::BuildExpansionPlan("red apple pie", lookup::WordListsFor("en")));
    QVERIFY(m_window.log->messages.isEmpty());
    // The list's English plan is used, asked with the YouTube source chosen now and with no
    // language or region parameters.
    for (const ReceivedRequest& request : requests)
        QVERIFY2(request.target.endsWith("&oe=UTF-8&ds=yt"), request.target.constData());

    // Added below, filtered as they come, counted; grouped as the list was made.
    QCOMPARE(list.RowTexts().mid(0, before.size()), before);
    // Rows from the search keep their places, and the expansion adds more below them.
    QVERIFY(list.rowCount() > before.size());
    // Every new phrase contains "red apple pie" and passes the filter; the two rows still hidden
    // are the search's "tree" row and its "how to bake" row.
    QCOMPARE(list.ShownRowCount(), list.rowCount() - 2);
    QCOMPARE(dialog.FilterBar()->ShownLabel()->text(),
             QStringLiteral("%1 of %2 shown").arg(list.rowCount() - 2).arg(list.rowCount()));
    // A new row, grouped as a question by the English words, although German is chosen now.
    const int baked = RowOf(list, "how to bake red apple pie");
    QVERIFY(baked >= before.size());
    QVERIFY(list.item(baked, CKeywordListCtrl::Keyword)
                ->toolTip()
                .contains("\nGroup: Questions\nTopic: "));
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_MARKDOWN_OUTLINE, 0)));
    QVERIFY(dialog.m_panelText.startsWith("# Red apple\r\n"));
}

// The command that makes the list, the region chosen with German, the market text expected in the
// progress window, and the ending of every expansion request.
void TestPhraseReach::expandSelectedKeepsTheListsMarket_data() {
    QTest::addColumn<int>("command"); // what made the list
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("named");    // in the progress window
    QTest::addColumn<QByteArray>("asked"); // the end of each request
    QTest::newRow("a search") << res::IDC_SEARCH << "DE"
                              << " (de, DE)" << QByteArray("&hl=de&gl=DE");
    QTest::newRow("an expansion") << res::ID_TOOLS_EXPAND << "DE"
                                  << " (de, DE)" << QByteArray("&hl=de&gl=DE");
    // With no region, only the language is named and sent.
    QTest::newRow("a language alone")
        << res::IDC_SEARCH << QString() << " (de)" << QByteArray("&hl=de");
}

// A list holds one market: what is added to it is asked for and grouped in the market it
// was made in, whichever is chosen now; the next list is made in the one chosen now.
void TestPhraseReach::expandSelectedKeepsTheListsMarket() {
    // The first list is made in German and expanded after French is chosen: its plan uses the
    // German word lists and its requests end in the German parameters. A second list made
    // afterward asks and groups in French.
    QFETCH(int, command);
    QFETCH(QString, region);
    QFETCH(QString, named);
    QFETCH(QByteArray, asked);
    CKeywordsDlg& dialog = *m_window.dialog;
    CKeywordListCtrl& list = *dialog.Results();
    // "wie backt man ..." is a question by the German words, not by the French ones.
    m_server->SetResponder([](const ReceivedRequest& request, int) {
        const QByteArray query = request.Query().toUtf8();
        return ServerReply::Answer(kAnswerHead + CountlessEntry(query + " pie") +
                                   CountlessEntry("wie backt man " + query) + kAnswerTail);
    });
    // Runs the locale command with a driver for the given language and region, and requires the
    // choice to be accepted.
    const auto choose = [&](const QString& language, const QString& region) {
        LanguageDialogDriver driver(language, region);
        QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_LOCALE, 0)));
        QVERIFY(driver.refusal.isNull());
    };
    choose("de", region);
    dialog.KeywordField()->setText("red apple");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(command, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle() && list.rowCount() > 0, kEndWithinMs);
    // The market is switched after the list exists, before the selected phrase is expanded.
    choose("fr", "FR");
    QCOMPARE(dialog.Locale(), (lookup::QueryLocale{"fr", "FR"}));

    const qsizetype before = m_server->RequestCount();
    Select("red apple pie");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND_SELECTED, 0)));
    QVERIFY(dialog.ExpansionProgress());
    // The progress label names the list's market, not the one chosen now.
    QVERIFY2(dialog.ExpansionProgress()->LabelText().startsWith(
                 "Expanding \u201Cred apple pie\u201D" + named + ": "),
             qPrintable(dialog.ExpansionProgress()->LabelText()));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    QVERIFY(m_window.log->messages.isEmpty());
    const QList<ReceivedRequest> requests = m_server->Requests().mid(before);
    const QStringList plan =
        lookup::BuildExpansionPlan("red apple pie", lookup::WordListsFor("de"));
    QCOMPARE(requests.size(), plan.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        QCOMPARE(requests[i].Query(), plan[i]);
        QVERIFY2(requests[i].target.endsWith(asked), requests[i].target.constData());
    }
    // Grouped as a question by the German words.
    const int baked = RowOf(list, "wie backt man red apple pie");
    QVERIFY(baked >= 0);
    QVERIFY(list.item(baked, CKeywordListCtrl::Keyword)
                ->toolTip()
                .contains("\nGroup: Questions\nTopic: "));

    // A new list is made in the market chosen now, and what is added to it asks there too.
    dialog.KeywordField()->setText("red apple");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(command, 0)));
    // Waits until the new list's command has sent at least one request beyond those of the
    // expansion.
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle() && m_server->RequestCount() > requests.size() + before,
                             kEndWithinMs);
    QVERIFY(m_server->Requests().back().target.endsWith("&hl=fr&gl=FR"));
    const qsizetype next = m_server->RequestCount();
    Select("red apple pie");
    QVERIFY(dialog.OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND_SELECTED, 0)));
    QVERIFY(dialog.ExpansionProgress()->LabelText().startsWith(
        "Expanding \u201Cred apple pie\u201D (fr, FR): "));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    const QList<ReceivedRequest> added = m_server->Requests().mid(next);
    // The new list's expansion follows the French plan, and every request ends in "&hl=fr&gl=FR".
    QCOMPARE(added.size(),
             lookup::BuildExpansionPlan("red apple pie", lookup::WordListsFor("fr")).size());
    for (const ReceivedRequest& request : added)
        QVERIFY2(request.target.endsWith("&hl=fr&gl=FR"), request.target.constData());
    // Looks up the row in the new list; by the French words the same phrase is no longer a
    // question.
    QVERIFY(list.item(RowOf(list, "wie backt man red apple pie"), CKeywordListCtrl::Keyword)
                ->toolTip()
                .contains("\nGroup: Others\nTopic: "));
}

void TestPhraseReach::expandSelectedNeedsARow_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Expand Selected Phrase") << res::ID_TOOLS_EXPAND_SELECTED;
    QTest::newRow("Open Search Results") << res::ID_TOOLS_OPEN_RESULTS;
}

// With one row appended but none selected, both commands log the same message. After a 100 ms
// wait, no request has been sent, nothing has been opened and the dialog is not busy.
void TestPhraseReach::expandSelectedNeedsARow() {
    QFETCH(int, command);
    FakeShell shell;
    m_window.dialog->Results()->AppendRow({"1", "red apple", ""});
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(command, 0)));
    QCOMPARE(m_window.log->messages, QStringList{"Select a phrase in the list first."});
    QTest::qWait(100);
    QCOMPARE(m_server->RequestCount(), 0);
    QVERIFY(shell.opened.isEmpty());
    QVERIFY(!m_window.dialog->IsBusy());
}

void TestPhraseReach::openSearchResults_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("youtube");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("address");
    // "&" is sent as %26, "#" as %23 and spaces as "+", so "#1" becomes "%231".
    QTest::newRow("web") << "red apple & pie #1" << false << true
                         << "https://www.google.com/search?q=red+apple+%26+pie+%231";
    // Non-ASCII letters are percent-encoded as UTF-8, so "ä" becomes %C3%A4.
    QTest::newRow("YouTube") << QString::fromUtf8("äpfel schälen") << true << true
                             << "https://www.youtube.com/results?search_query="
                                "%C3%A4pfel+sch%C3%A4len";
    // When opening fails, the attempt is still recorded, there is one beep, and the log stays
    // empty.
    QTest::newRow("no browser: a beep")
        << "red apple" << false << false << "https://www.google.com/search?q=red+apple";
}

void TestPhraseReach::openSearchResults() {
    QFETCH(QString, phrase);
    QFETCH(bool, youtube);
    QFETCH(bool, opens);
    QFETCH(QString, address);
    FakeShell shell;
    // Sets whether the shell's open call succeeds.
    shell.succeed = opens;
    if (youtube)
        QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_SOURCE_YOUTUBE, 0)));
    m_window.dialog->Results()->AppendRows({{"1", "other", ""}, {"2", phrase, ""}});
    Select(phrase);
    // Ctrl+Return on the list opens the selected phrase's results.
    QTest::keyClick(m_window.dialog->Results(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_COMPARE(shell.opened.size(), 1);
    // The opened address is compared in its encoded form.
    QCOMPARE(shell.opened.front().toEncoded(), address.toUtf8());
    QCOMPARE(shell.beeps, opens ? 0 : 1);
    QVERIFY(m_window.log->messages.isEmpty());
}

QTEST_MAIN(TestPhraseReach)
#include "test_phrase_reach.moc"
