// Bing, DuckDuckGo and all web engines at once in the main window, against a local
// stand-in for each engine's host and a stand-in desktop.
#include "app/CExpandProgressDlg.h"
#include "app/CKeywordsDlg.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CExpandThread.h"
#include "lookup/CLookupThread.h"
#include "lookup/ExpansionPlan.h"
#include "res/ResourceIds.h"
#include "support/AnswerBuilder.h"
#include "support/ExpansionReplies.h"
#include "support/FakeShell.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <array>
#include <chrono>

using namespace std::chrono_literals;
using lookup::Engine;

// Registered so that ServerReply can be a column of a data table.
Q_DECLARE_METATYPE(ServerReply)

namespace {

// Upper bound, in milliseconds, for every wait on a run or on the lookup threads.
constexpr int kEndWithinMs = 60000;

// Returns -1 when the phrase is not in the Keyword column.
int RowOf(const CKeywordListCtrl& list, const QString& phrase) {
    return int(ColumnTexts(list, CKeywordListCtrl::Keyword).indexOf(phrase));
}

} // namespace

// Each engine gets its own local server. The window is started against Google's server and pointed
// at the other two, so each test can see which host was asked and what it returned.
class TestEngines : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sourceMenuAndTitle_data();
    void sourceMenuAndTitle();
    void searchAsksTheChosenEngine_data();
    void searchAsksTheChosenEngine();
    void searchOnAllEnginesRanksWhatTheyAgreeOn();
    void searchWithSomethingElseThanAnAnswer_data();
    void searchWithSomethingElseThanAnAnswer();
    void expansionOnAllEngines();
    void oneEngineRefusedWhileTheOthersFinish();
    void engineStopIsAnnounced();
    void everyEngineRefusedKeepsTheList();
    void pacedPerHostAcrossRuns();
    void openSearchResults_data();
    void openSearchResults();

private:
    // Indexes by the engine's numeric value, so every Engine must lie in 0..kEngineCount-1.
    LocalSuggestionServer& Server(Engine engine) { return *m_servers[std::size_t(engine)]; }
    void Choose(int sourceCommand);
    void Run(int command, const QString& keyword);

    // Filled in init and released in cleanup, once the lookup threads have ended.
    std::array<std::unique_ptr<LocalSuggestionServer>, lookup::kEngineCount> m_servers;
    MainWindowFixture m_window;
};

void TestEngines::init() {
    for (auto& server : m_servers)
        server = std::make_unique<LocalSuggestionServer>(
            LocalSuggestionServer::Options{.keepAlive = true});
    // Each engine finds a phrase of its own besides what the request finds.
    Server(Engine::Google).SetResponder([](const ReceivedRequest& request, int) {
        // Google and DuckDuckGo add the same extra phrase and Bing adds one of its own. The
        // all-engine tests can then tell a phrase found by two engines from one found by a single
        // engine.
        return TypicalExpansionAnswer(request, 0, {"red apple nails"});
    });
    Server(Engine::Bing).SetResponder([](const ReceivedRequest& request, int) {
        return OpenSearchExpansionAnswer(request, 0, {"bing only"});
    });
    Server(Engine::DuckDuckGo).SetResponder([](const ReceivedRequest& request, int) {
        return OpenSearchExpansionAnswer(request, 0, {"red apple nails"});
    });
    // Start must succeed first: the dialog that SetServiceBase is called on exists only after it.
    QVERIFY(m_window.Start(Server(Engine::Google).BaseAddress()));
    m_window.dialog->SetServiceBase(Engine::Bing, Server(Engine::Bing).BaseAddress());
    m_window.dialog->SetServiceBase(Engine::DuckDuckGo, Server(Engine::DuckDuckGo).BaseAddress());
    // With no pacing, an expansion's requests follow each other at once.
    m_window.dialog->SetExpansionPacing(0ms);
}

void TestEngines::cleanup() {
    // The threads are awaited before the servers are reset below, so no run is left asking a host
    // that is gone.
    QTRY_VERIFY_WITH_TIMEOUT(CLookupThread::RunningCount() == 0, kEndWithinMs);
    m_window.Stop();
    for (auto& server : m_servers)
        server.reset();
}

// Dispatches through OnCommand, the same path a menu item takes.
void TestEngines::Choose(int sourceCommand) {
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(sourceCommand, 0)));
}

void TestEngines::Run(int command, const QString& keyword) {
    m_window.dialog->KeywordField()->setText(keyword);
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(command, 0)));
    // Returns only once the window is idle, so the checks after a Run see the finished list.
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
}

void TestEngines::sourceMenuAndTitle_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("source");
    // Columns: the source command, its menu caption, the window title it sets, and the source the
    // dialog records.
    QTest::newRow("Bing") << res::ID_SOURCE_BING << "Bing"
                          << "Orvalis - Bing" << int(lookup::SuggestionSource::Bing);
    QTest::newRow("DuckDuckGo") << res::ID_SOURCE_DUCKDUCKGO << "DuckDuckGo"
                                << "Orvalis - DuckDuckGo"
                                << int(lookup::SuggestionSource::DuckDuckGo);
    QTest::newRow("All Web Engines")
        << res::ID_SOURCE_ALL << "All Web Engines"
        << "Orvalis - All Engines" << int(lookup::SuggestionSource::AllWeb);
}

void TestEngines::sourceMenuAndTitle() {
    QFETCH(int, command);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(int, source);
    CKeywordsDlg& dialog = *m_window.dialog;
    QAction* item = dialog.MenuItem(command);
    // Web Search's item is used to find the source submenu and to check that the choice moves away
    // from it.
    QAction* web = dialog.MenuItem(res::ID_SOURCE_WEB);
    QVERIFY(item && web);
    QCOMPARE(item->text(), caption);
    // The new source starts unchecked.
    QVERIFY(item->isCheckable() && !item->isChecked());
    // In the same submenu, after YouTube, in the order of their ids.
    const auto* submenu = qobject_cast<QMenu*>(web->parent());
    QVERIFY(submenu && item->parent() == submenu);
    QStringList captions;
    for (const QAction* action : submenu->actions())
        captions << action->text();
    QCOMPARE(captions,
             (QStringList{"Web Search", "YouTube", "Bing", "DuckDuckGo", "All Web Engines"}));

    // trigger() goes through the QAction, unlike Choose, which calls OnCommand directly.
    item->trigger();
    // Retried because the title may change only after queued events have run.
    QTRY_COMPARE(dialog.windowTitle(), title);
    QVERIFY(item->isChecked() && !web->isChecked());
    // The choice is also kept in the dialog's locale settings, not only in the menu.
    QCOMPARE(int(dialog.Locale().source), source);
    // The choice stays for the next run, and goes back as the others do.
    Run(res::IDC_SEARCH, "red apple");
    QCOMPARE(dialog.windowTitle(), title);
    Choose(res::ID_SOURCE_WEB);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Orvalis"));
    QVERIFY(web->isChecked() && !item->isChecked());
}

void TestEngines::searchAsksTheChosenEngine_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("engine");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QStringList>("phrases");
    // target is the path and query each engine must receive, with the space in "red apple" sent as
    // '+'. phrases are the three the answer builder gives, followed by the chosen engine's own
    // phrase.
    QTest::newRow("Bing") << res::ID_SOURCE_BING << int(Engine::Bing)
                          << QByteArray("/osjson.aspx?query=red+apple")
                          << QStringList{"red apple pie", "red apple tree", "red apple",
                                         "bing only"};
    QTest::newRow("DuckDuckGo") << res::ID_SOURCE_DUCKDUCKGO << int(Engine::DuckDuckGo)
                                << QByteArray("/ac/?q=red+apple&type=list&kl=wt-wt")
                                << QStringList{"red apple pie", "red apple tree", "red apple",
                                               "red apple nails"};
}

void TestEngines::searchAsksTheChosenEngine() {
    QFETCH(int, command);
    QFETCH(int, engine);
    QFETCH(QByteArray, target);
    QFETCH(QStringList, phrases);
    Choose(command);
    Run(res::IDC_SEARCH, "red apple");
    for (int other = 0; other < lookup::kEngineCount; ++other)
        QCOMPARE(Server(Engine(other)).RequestCount(), other == engine ? 1 : 0);
    QCOMPARE(Server(Engine(engine)).Requests().front().target, target);
    // The list holds what the chosen engine found and nothing from the others.
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword), phrases);
    QVERIFY(m_window.log->messages.isEmpty());
}

void TestEngines::searchOnAllEnginesRanksWhatTheyAgreeOn() {
    Choose(res::ID_SOURCE_ALL);
    Run(res::IDC_SEARCH, "red apple");
    // Each engine, Google included, is asked exactly once.
    for (int engine = 0; engine < lookup::kEngineCount; ++engine)
        QCOMPARE(Server(Engine(engine)).RequestCount(), 1);
    // Google's request as for web search, without YouTube's mark.
    QCOMPARE(Server(Engine::Google).Requests().front().target,
             QByteArray("/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8"));
    // Found by three engines, then two, then one; ties in the order found.
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword),
             (QStringList{"red apple pie", "red apple tree", "red apple", "red apple nails",
                          "bing only"}));
    QVERIFY(m_window.log->messages.isEmpty());
}

void TestEngines::searchWithSomethingElseThanAnAnswer_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<ServerReply>("reply");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("phrases");
    // Single-engine failures must leave this row untouched.
    const QStringList kept{"kept"};
    const ServerReply page = ServerReply::Answer(
        "<!DOCTYPE html><html><body>Before you continue</body></html>", 200, "text/html");
    // Both a 200 HTML page and a JSON object in the wrong form count as "not an answer". The 429
    // row gets the refusal message instead.
    const ServerReply object =
        ServerReply::Answer("{\"suggestions\":[\"a\"]}", 200, "application/json");
    const QString notAnAnswer = "The suggestion service answered with a page instead of "
                                "suggestions.";
    QTest::newRow("Bing, a page") << res::ID_SOURCE_BING << page << QStringList{notAnAnswer}
                                  << kept;
    QTest::newRow("DuckDuckGo, a JSON object")
        << res::ID_SOURCE_DUCKDUCKGO << object << QStringList{notAnAnswer} << kept;
    QTest::newRow("DuckDuckGo, refused")
        << res::ID_SOURCE_DUCKDUCKGO << ServerReply::Answer("Slow down", 429)
        << QStringList{"The suggestion service refused the request (HTTP 429)."} << kept;
    // With all engines, the others' phrases are shown and the one that failed is named.
    QTest::newRow("all engines, Bing a page")
        << res::ID_SOURCE_ALL << page << QStringList{"Bing: " + notAnAnswer}
        << QStringList{"red apple pie", "red apple tree", "red apple", "red apple nails"};
}

void TestEngines::searchWithSomethingElseThanAnAnswer() {
    QFETCH(int, command);
    QFETCH(ServerReply, reply);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, phrases);
    Choose(command);
    m_window.dialog->Results()->AppendRow({"1", "kept", ""});
    // The Bing rows and the all-engine row make Bing fail; only the DuckDuckGo rows make
    // DuckDuckGo fail.
    const Engine failing = command == res::ID_SOURCE_DUCKDUCKGO ? Engine::DuckDuckGo : Engine::Bing;
    // The reply is captured by value, and every request to that host gets it.
    Server(failing).SetResponder([reply](const ReceivedRequest&, int) { return reply; });
    Run(res::IDC_SEARCH, "red apple");
    QCOMPARE(m_window.log->messages, messages);
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword), phrases);
}

void TestEngines::expansionOnAllEngines() {
    Choose(res::ID_SOURCE_ALL);
    m_window.dialog->KeywordField()->setText("red apple");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
    QVERIFY(m_window.dialog->ExpansionProgress());
    // Three engines times the 60 queries of the plan, checked at once, before the run ends.
    QCOMPARE(m_window.dialog->ExpansionProgress()->Maximum(), 3 * 60);
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);
    QVERIFY(m_window.log->messages.isEmpty());

    // Each engine asked the whole plan, each in its own form.
    const QStringList plan = lookup::BuildExpansionPlan("red apple", lookup::WordListsFor("en"));
    for (int engine = 0; engine < lookup::kEngineCount; ++engine) {
        const QList<ReceivedRequest> requests = Server(Engine(engine)).Requests();
        QCOMPARE(requests.size(), plan.size());
        for (qsizetype i = 0; i < requests.size(); ++i)
            QCOMPARE(requests[i].Query(), plan[i]);
    }
    // The same queries reach Bing and DuckDuckGo in each one's own request form.
    QVERIFY(Server(Engine::Bing).Requests().front().target.startsWith("/osjson.aspx?query="));
    QVERIFY(Server(Engine::DuckDuckGo).Requests().front().target.startsWith("/ac/?q="));

    // Hits count across the engines: all 180 requests, then two engines' 120, then 60.
    const CKeywordListCtrl& list = *m_window.dialog->Results();
    const QStringList phrases = ColumnTexts(list, CKeywordListCtrl::Keyword);
    QCOMPARE(phrases.mid(0, 3), (QStringList{"red apple", "red apple nails", "bing only"}));
    // The three shared phrases, plus two per query for the 60 queries of the plan.
    QCOMPARE(list.rowCount(), 3 + 2 * 60);
    const int pie = RowOf(list, "red apple b pie");
    // "red apple b pie" was found by all three engines but for one query only, so it ranks below
    // the top three rows.
    QVERIFY(pie > 2);
    QCOMPARE(list.item(pie, CKeywordListCtrl::Keyword)->toolTip().section('\n', 0, 0),
             QStringLiteral("Found by: Google (red apple b), Bing (red apple b), DuckDuckGo (red "
                            "apple b)"));
    // Row 2 is "bing only". Bing found it for every query, so its tooltip lists the whole plan
    // joined by ", ".
    QCOMPARE(list.item(2, CKeywordListCtrl::Keyword)->toolTip().section('\n', 0, 0),
             "Found by: Bing (" + plan.join(", ") + ")");
}

void TestEngines::oneEngineRefusedWhileTheOthersFinish() {
    Choose(res::ID_SOURCE_ALL);
    // index counts from 0, so Bing answers four requests and refuses the fifth, which the message
    // reports as "request 5 of 60".
    Server(Engine::Bing).SetResponder([](const ReceivedRequest& request, int index) {
        return index >= 4 ? ServerReply::Answer("Slow down", 429)
                          : OpenSearchExpansionAnswer(request, 0, {"bing only"});
    });
    // The others slow enough that the progress window is still there when Bing stops.
    Server(Engine::Google).SetResponder([](const ReceivedRequest& request, int) {
        return TypicalExpansionAnswer(request, 20, {"red apple nails"});
    });
    Server(Engine::DuckDuckGo).SetResponder([](const ReceivedRequest& request, int) {
        return OpenSearchExpansionAnswer(request, 20, {"red apple nails"});
    });
    m_window.dialog->Results()->AppendRow({"1", "kept", ""});
    m_window.dialog->KeywordField()->setText("red apple");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
    // Held as a QPointer because the progress dialog is deleted when the run ends.
    const QPointer<CExpandProgressDlg> progress = m_window.dialog->ExpansionProgress();
    QVERIFY(progress);
    QCOMPARE(progress->StopsText(), QString());
    // Stops waiting either when the stop is shown or when the dialog is gone; the next line tells
    // the two apart.
    QTRY_VERIFY_WITH_TIMEOUT(!progress || !progress->StopsText().isEmpty(), kEndWithinMs);
    QVERIFY2(progress, "the run ended before Bing's stop was shown");
    QCOMPARE(progress->StopsText(), QStringLiteral("Bing refused request 5 of 60 (HTTP 429)."));
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);

    // No retry, nothing more asked of Bing; the others asked their whole plan.
    QCOMPARE(Server(Engine::Bing).RequestCount(), 5);
    QCOMPARE(Server(Engine::Google).RequestCount(), 60);
    QCOMPARE(Server(Engine::DuckDuckGo).RequestCount(), 60);
    const CKeywordListCtrl& list = *m_window.dialog->Results();
    // The count in the message is the list's row count when the run ended.
    QCOMPARE(m_window.log->messages,
             QStringList{QStringLiteral("Bing refused request 5 of 60 (HTTP 429). The list holds "
                                        "the %1 keywords found.")
                             .arg(list.rowCount())});
    // Bing answered only the first four queries of the plan, so its phrase names those four.
    QCOMPARE(list.item(RowOf(list, "bing only"), CKeywordListCtrl::Keyword)
                 ->toolTip()
                 .section('\n', 0, 0),
             QStringLiteral("Found by: Bing (red apple, red apple a, red apple b, red apple c)"));
}

void TestEngines::engineStopIsAnnounced() {
    // The alert itself needs a screen reader on the bus; what it reads is the line's
    // description, which must follow every stop.
    CExpandProgressDlg progress(QStringLiteral("red apple"), 180, m_window.dialog.get());
    const auto lines = progress.findChildren<QLabel*>();
    // Finds the label showing the stops, matched by text. It gives nullptr while no stop has been
    // noted.
    const auto stopLine = [&]() -> const QLabel* {
        for (const QLabel* label : lines) {
            if (!label->text().isEmpty() && label->text() == progress.StopsText())
                return label;
        }
        return nullptr;
    };
    progress.NoteEngineStopped(QStringLiteral("Bing refused request 5 of 60 (HTTP 429)."));
    QVERIFY(stopLine());
    QCOMPARE(stopLine()->accessibleDescription(),
             QStringLiteral("Bing refused request 5 of 60 (HTTP 429)."));
    progress.NoteEngineStopped(QStringLiteral("DuckDuckGo answered with a page."));
    // A second stop joins the first on a new line, and the description follows the full text.
    QCOMPARE(stopLine()->accessibleDescription(),
             QStringLiteral("Bing refused request 5 of 60 (HTTP 429).\n"
                            "DuckDuckGo answered with a page."));
}

void TestEngines::everyEngineRefusedKeepsTheList() {
    Choose(res::ID_SOURCE_ALL);
    // Each engine fails in a different way: 503, 403, or a 200 HTML page.
    Server(Engine::Google).SetResponder([](const ReceivedRequest&, int) {
        return ServerReply::Answer("Slow down", 503);
    });
    Server(Engine::Bing).SetResponder([](const ReceivedRequest&, int) {
        return ServerReply::Answer("Forbidden", 403);
    });
    Server(Engine::DuckDuckGo).SetResponder([](const ReceivedRequest&, int) {
        return ServerReply::Answer("<html>Are you a robot?</html>", 200, "text/html");
    });
    CKeywordListCtrl& list = *m_window.dialog->Results();
    list.AppendRows({{"1", "kept", "9"}, {"2", "also kept", ""}});
    const QList<QStringList> before = list.RowTexts();
    Run(res::ID_TOOLS_EXPAND, "red apple");

    // One request each: a host that fails its first request is asked nothing more.
    for (int engine = 0; engine < lookup::kEngineCount; ++engine)
        QCOMPARE(Server(Engine(engine)).RequestCount(), 1);
    QCOMPARE(list.RowTexts(), before);
    // One message names the three failures in engine order and says the list was kept.
    QCOMPARE(m_window.log->messages,
             QStringList{"Google refused request 1 of 60 (HTTP 503). Bing refused request 1 of 60 "
                         "(HTTP 403). DuckDuckGo answered request 1 of 60 with a page instead of "
                         "suggestions. No keyword was found; the list was kept."});
}

void TestEngines::pacedPerHostAcrossRuns() {
    // A Search and an expansion right after it, on all engines at their real pace.
    Choose(res::ID_SOURCE_ALL);
    // Restores the real pacing that init turned off, so the gaps below are the window's own.
    m_window.dialog->SetExpansionPacing(CExpandThread::kPacing);
    m_window.dialog->KeywordField()->setText("red apple");
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_SEARCH, 0)));
    // The expansion is dispatched right after the search, without waiting for it to end, so both
    // runs' requests to each host follow each other.
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_EXPAND, 0)));
    for (int engine = 0; engine < lookup::kEngineCount; ++engine)
        QTRY_VERIFY_WITH_TIMEOUT(Server(Engine(engine)).RequestCount() >= 4, kEndWithinMs);
    m_window.dialog->ExpansionProgress()->CancelButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_window.Idle(), kEndWithinMs);

    for (int engine = 0; engine < lookup::kEngineCount; ++engine) {
        const QList<ReceivedRequest> requests = Server(Engine(engine)).Requests();
        // Every gap between a host's consecutive requests is checked, including the one between
        // the search and the expansion.
        for (qsizetype i = 1; i < requests.size(); ++i) {
            const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(
                requests[i].received - requests[i - 1].received);
            // Names the engine, the 1-based number of the later request, and the gap in
            // milliseconds.
            QVERIFY2(gap >= 300ms, qPrintable(QStringLiteral("%1: request %2 came %3 ms after "
                                                             "the one before")
                                                  .arg(lookup::EngineName(Engine(engine)))
                                                  .arg(i + 1)
                                                  .arg(gap.count())));
        }
    }
}

void TestEngines::openSearchResults_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("address");
    // In the address, '&' becomes %26, '#' becomes %23 and spaces become '+'. With all engines the
    // results page is Google's.
    QTest::newRow("Bing") << res::ID_SOURCE_BING
                          << "https://www.bing.com/search?q=red+apple+%26+pie+%231";
    QTest::newRow("DuckDuckGo") << res::ID_SOURCE_DUCKDUCKGO
                                << "https://duckduckgo.com/?q=red+apple+%26+pie+%231";
    QTest::newRow("All Web Engines: Google's")
        << res::ID_SOURCE_ALL << "https://www.google.com/search?q=red+apple+%26+pie+%231";
}

void TestEngines::openSearchResults() {
    QFETCH(int, command);
    QFETCH(QString, address);
    // Records each address the window asks the shell to open.
    FakeShell shell;
    Choose(command);
    CKeywordListCtrl& list = *m_window.dialog->Results();
    list.AppendRows({{"1", "other", ""}, {"2", "red apple & pie #1", ""}});
    list.setFocus();
    // Makes row 1 current and selects it whole, so the command reads "red apple & pie #1" and not
    // "other".
    list.selectionModel()->setCurrentIndex(list.model()->index(1, CKeywordListCtrl::Keyword),
                                           QItemSelectionModel::ClearAndSelect |
                                               QItemSelectionModel::Rows);
    QVERIFY(m_window.dialog->OnCommand(res::MakeCommandParam(res::ID_TOOLS_OPEN_RESULTS, 0)));
    QCOMPARE(shell.opened.size(), 1);
    // Compared in encoded form, so the escaping is part of the check.
    QCOMPARE(shell.opened.front().toEncoded(), address.toUtf8());
    QVERIFY(m_window.log->messages.isEmpty());
}

QTEST_MAIN(TestEngines)
#include "test_engines.moc"
