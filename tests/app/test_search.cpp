/*
 * End-to-end tests of the keyword search dialog against a local suggestion server. init starts a
 * fresh server whose default reply holds three suggestions, then opens the main window aimed at
 * it. A test sets replies, calls Search to fill the keyword field and click the search control,
 * then WaitUntilIdle before checking list columns, the message log, the busy state, the cursor and
 * the requests the server received. cleanup also waits for idle, so no worker thread is still
 * running when the window and then the server are torn down.
 */
#include "app/CKeywordsDlg.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/CMyThread.h"
#include "res/ResourceIds.h"
#include "support/Controls.h"
#include "support/LocalSuggestionServer.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {

using Suggestions = QList<QPair<QByteArray, QByteArray>>;

} // namespace

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searchFillsNumberedRows();
    void enterInKeywordFieldSearches();
    void emptyKeywordStartsNothing();
    void blanksOnlyKeywordSendsEmptyQuery();
    void tooShortAnswerEmptiesList();
    void zeroDataMessageShownWhileWorkerHoldsLock();
    void failureKeepsRows_data();
    void failureKeepsRows();
    void busyCursorWhileSearching();
    void searchDoneNoticeCarriesCommand1025();
    void overlappingSearchesEndWithTheLastOne();
    void manySearchesInARow();
    void clearAllDuringSearchIsRefilled();
    void newListShowsItsTop();

private:
    void Search(const QString& keyword);
    void WaitUntilIdle();
    void PreFill();

    // Held by pointer so each test gets a new server from init, which cleanup destroys after the
    // window has stopped.
    std::unique_ptr<LocalSuggestionServer> m_server;
    MainWindowFixture m_window;
};

void TestSearch::init() {
    m_server = std::make_unique<LocalSuggestionServer>();
    m_server->SetDefaultReply(ServerReply::Answer(
        MakeSuggestionAnswer({{"red apple", "1200"}, {"red apples", "300"}, {"red", "20"}})));
    QVERIFY(m_window.Start(m_server->BaseAddress()));
}

void TestSearch::cleanup() {
    // Waiting first makes sure no search worker is still running while the window stops and the
    // server goes away.
    WaitUntilIdle();
    m_window.Stop();
    m_server.reset();
}

// The button is looked up by its resource id. If no such control exists, nothing is clicked and no
// search starts.
void TestSearch::Search(const QString& keyword) {
    m_window.dialog->KeywordField()->setText(keyword);
    if (auto* search = ControlById<QAbstractButton>(*m_window.dialog, res::IDC_SEARCH))
        search->click();
}

// Idle means both that no CMyThread runs and that the dialog holds no last worker, polled for up
// to ten seconds.
void TestSearch::WaitUntilIdle() {
    QTRY_VERIFY_WITH_TIMEOUT(CMyThread::RunningCount() == 0 && !m_window.dialog->LastWorker(),
                             10000);
}

// A single "kept" row lets a test tell whether a search replaced the list or left it alone.
void TestSearch::PreFill() {
    m_window.dialog->Results()->AppendRow({"1", "kept", "9"});
}

void TestSearch::searchFillsNumberedRows() {
    // The doubled blank is sent as a single '+', as the request target checked below shows.
    Search("red  apple");
    WaitUntilIdle();
    const CKeywordListCtrl& list = *m_window.dialog->Results();
    // The Popularity column holds the rank numbers, while the service's counts appear under
    // Counter.
    QCOMPARE(ColumnTexts(list, CKeywordListCtrl::Popularity), (QStringList{"1", "2", "3"}));
    QCOMPARE(ColumnTexts(list, CKeywordListCtrl::Keyword),
             (QStringList{"red apple", "red apples", "red"}));
    QCOMPARE(ColumnTexts(list, CKeywordListCtrl::Counter), (QStringList{"1200", "300", "20"}));
    QVERIFY(!m_window.dialog->IsBusy());
    QVERIFY(m_window.log->messages.isEmpty());
    QCOMPARE(m_server->Requests().size(), 1);
    QCOMPARE(m_server->Requests()[0].target,
             QByteArray("/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8"));
}

void TestSearch::enterInKeywordFieldSearches() {
    m_window.dialog->KeywordField()->setText("red");
    QTest::keyClick(m_window.dialog->KeywordField(), Qt::Key_Return);
    WaitUntilIdle();
    // Return starts the search without closing the dialog.
    QVERIFY(m_window.dialog->isVisible());
    QCOMPARE(m_window.dialog->Results()->rowCount(), 3);
    QCOMPARE(m_server->RequestCount(), 1);
}

void TestSearch::emptyKeywordStartsNothing() {
    // Focus is moved away first, so the focus check proves that the empty search puts it back on
    // the keyword field.
    m_window.dialog->Results()->setFocus();
    Search(QString());
    QCOMPARE(m_window.log->messages, QStringList{"Enter Keyword!"});
    QCOMPARE(QApplication::focusWidget(), m_window.dialog->KeywordField());
    QVERIFY(!m_window.dialog->IsBusy());
    QVERIFY(!m_window.dialog->LastWorker());
    // The pause gives any stray request time to reach the server before asserting that none came.
    QTest::qWait(100);
    QCOMPARE(m_server->RequestCount(), 0);
}

void TestSearch::blanksOnlyKeywordSendsEmptyQuery() {
    // A keyword of only blanks and a tab still sends a request, with an empty q value.
    Search("   \t ");
    WaitUntilIdle();
    QCOMPARE(m_server->RequestCount(), 1);
    QCOMPARE(m_server->Requests()[0].target,
             QByteArray("/complete/search?output=toolbar&q=&ie=UTF-8&oe=UTF-8"));
}

void TestSearch::tooShortAnswerEmptiesList() {
    // A ten-byte reply is treated as no data: the message appears and even the pre-filled row is
    // removed.
    m_server->SetDefaultReply(ServerReply::Answer("0123456789"));
    PreFill();
    Search("red");
    WaitUntilIdle();
    QCOMPARE(m_window.log->messages, QStringList{"Server returned zero data"});
    QCOMPARE(m_window.dialog->Results()->rowCount(), 0);
    QVERIFY(!m_window.dialog->IsBusy());
}

void TestSearch::zeroDataMessageShownWhileWorkerHoldsLock() {
    m_server->SetDefaultReply(ServerReply::Answer("short"));
    bool onMainThread = false;
    bool lockHeld = false;
    // Runs inside the message hook. A successful try_lock means the worker did not hold
    // g_lookupLock, so it is released at once to leave the lock as it was.
    m_window.log->onMessage = [&] {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        lockHeld = !g_lookupLock.try_lock();
        if (!lockHeld)
            g_lookupLock.unlock();
    };
    Search("red");
    WaitUntilIdle();
    QCOMPARE(m_window.log->messages.size(), 1);
    QVERIFY(onMainThread);
    QVERIFY(lockHeld);
}

void TestSearch::failureKeepsRows_data() {
    // 0 refused port, 1 status 429, 2 silent, 3 status 503, 4 untrusted certificate
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused connection") << 0 << "Could not reach the suggestion service.";
    QTest::newRow("429 with a body")
        << 1 << "The suggestion service refused the request (HTTP 429).";
    QTest::newRow("503 with suggestions in its body")
        << 3 << "The suggestion service refused the request (HTTP 503).";
    QTest::newRow("no answer") << 2 << "The suggestion service did not answer in time.";
    QTest::newRow("untrusted certificate")
        << 4 << "The connection to the suggestion service is not secure: ";
}

void TestSearch::failureKeepsRows() {
    QFETCH(int, reply);
    QFETCH(QString, message);
    // Created only for the certificate case, and kept alive to the end so its request count can
    // still be read.
    std::unique_ptr<LocalSuggestionServer> tls;
    switch (reply) {
    case 0:
        m_window.dialog->SetServiceBase(RefusingAddress());
        break;
    case 1:
        m_server->SetDefaultReply(ServerReply::Answer("Too many requests, slow down.", 429));
        break;
    case 2:
        m_server->SetDefaultReply(ServerReply::Silent());
        break;
    case 3:
        // The 503 body holds well-formed suggestions, but the status alone decides, so the list
        // keeps its "kept" row.
        m_server->SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"stale", "1"}}), 503));
        break;
    case 4:
        tls = std::make_unique<LocalSuggestionServer>(LocalSuggestionServer::Options{.tls = true});
        tls->SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"unsafe", "1"}})));
        m_window.dialog->SetServiceBase(tls->BaseAddress());
        break;
    }
    PreFill();
    Search("red");
    WaitUntilIdle();
    // The certificate's message goes on with Qt's reason for refusing it.
    QCOMPARE(m_window.log->messages.size(), 1);
    if (reply == 4) {
        QVERIFY2(m_window.log->messages[0].startsWith(message) &&
                     m_window.log->messages[0] != message,
                 qPrintable(m_window.log->messages[0]));
        QCOMPARE(tls->RequestCount(), 0); // nothing was sent over it
    } else {
        QCOMPARE(m_window.log->messages, QStringList{message});
    }
    // Whatever the failure, the pre-filled row survives, the busy state ends and no override
    // cursor is left behind.
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword),
             QStringList{"kept"});
    QVERIFY(!m_window.dialog->IsBusy());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestSearch::busyCursorWhileSearching() {
    // pointAt moves the real pointer to a widget's centre, and waitShown checks that the
    // application-wide override cursor is the wait cursor.
    const auto pointAt = [](const QWidget* widget) {
        QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
    };
    const auto waitShown = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    };
    QWidget elsewhere;
    // This window is placed 20 pixels past the dialog's bottom-right corner, so pointing at it
    // leaves the dialog entirely.
    elsewhere.setGeometry(
        QRect(m_window.dialog->frameGeometry().bottomRight() + QPoint(20, 20), QSize(60, 40)));
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    pointAt(m_window.dialog->Results());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // The answer arrives in two parts with a pause between them, keeping the search running while
    // the cursor is checked over different widgets.
    m_server->SetDefaultReply(ServerReply::Chunks(MakeSuggestionAnswer({{"a", "1"}}), 2, 800));
    Search("red");
    QVERIFY(m_window.dialog->IsBusy());
    // The client area shows the wait cursor; the menu bar and other windows do not.
    QTRY_VERIFY(waitShown());
    pointAt(m_window.dialog->MenuBar());
    QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    pointAt(&elsewhere);
    QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    pointAt(m_window.dialog->Panel());
    QTRY_VERIFY(waitShown());
    // A window blocked by a modal one answers with the arrow.
    QDialog modal(m_window.dialog.get());
    modal.setGeometry(elsewhere.geometry());
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    modal.hide();
    QTRY_VERIFY(waitShown());

    // Every command stays usable while the search runs.
    m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_COMMA_LIST, 0));
    QVERIFY(m_window.dialog->IsBusy());
    WaitUntilIdle();
    QVERIFY(!m_window.dialog->IsBusy());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The one row is the single suggestion in the chunked answer.
    QCOMPARE(m_window.dialog->Results()->rowCount(), 1);
}

void TestSearch::searchDoneNoticeCarriesCommand1025() {
    // The notice is a command like any other: sent by hand it fills the list from the
    // last started worker's table and ends the busy state.
    Search("red");
    WaitUntilIdle();
    // The list is emptied first, so three rows afterwards can only come from the hand-sent
    // command.
    m_window.dialog->Results()->setRowCount(0);
    QVERIFY(m_window.dialog->OnCommand(0x00010401u, 0));
    QCOMPARE(m_window.dialog->Results()->rowCount(), 3);
    QVERIFY(!m_window.dialog->IsBusy());
}

void TestSearch::overlappingSearchesEndWithTheLastOne() {
    // Replies are used in queue order. The first search's answer comes sooner, so its notice
    // arrives while the second search is still waiting.
    m_server->QueueReply(
        ServerReply::Chunks(MakeSuggestionAnswer({{"first", "1"}, {"first b", "1"}}), 2, 300));
    m_server->QueueReply(ServerReply::Chunks(MakeSuggestionAnswer({{"second", "2"}}), 2, 600));
    PreFill();
    Search("first");
    // The second search starts once the first holds the lock, so the order is fixed.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->RequestCount(), 1, 5000);
    Search("second");
    // The first notice reads the second worker's table, still empty while it waits: the
    // list empties and the busy state ends although the second search runs on.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->RequestCount() == 2, 5000);
    // Although the list was pre-filled and the second search is still running, the list is empty
    // and the dialog no longer busy.
    QCOMPARE(m_window.dialog->Results()->rowCount(), 0);
    QVERIFY(!m_window.dialog->IsBusy());
    WaitUntilIdle();
    // Once the second search finishes, only its own suggestion remains.
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword),
             QStringList{"second"});
    QVERIFY(!m_window.dialog->IsBusy());
}

void TestSearch::manySearchesInARow() {
    // Each search gets its own answer: the keyword it asked for.
    m_server->SetResponder([](const ReceivedRequest& request, int) {
        const qsizetype from = request.target.indexOf("&q=") + 3;
        const QByteArray keyword =
            request.target.mid(from, request.target.indexOf('&', from) - from);
        return ServerReply::Answer(MakeSuggestionAnswer({{"for " + keyword, "1"}}));
    });
    // Overlapping searches are what this is about; at the service's 0.3 s each they would
    // take 15 s (the gap itself is tested with the pacer).
    m_window.dialog->SetExpansionPacing(std::chrono::milliseconds(0));
    // The fifty clicks follow one another without waiting, so the searches overlap.
    for (int i = 0; i < 50; ++i)
        Search(QStringLiteral("keyword %1").arg(i));
    WaitUntilIdle();
    QCOMPARE(m_server->RequestCount(), 50);
    // Whichever order the waiting searches took the lock in, the last started one stays.
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword),
             QStringList{"for keyword+49"});
    QVERIFY(!m_window.dialog->IsBusy());
    QVERIFY(m_window.log->messages.isEmpty());
}

void TestSearch::clearAllDuringSearchIsRefilled() {
    m_server->SetDefaultReply(ServerReply::Chunks(MakeSuggestionAnswer({{"a", "1"}}), 2, 300));
    Search("red");
    // Clear All is sent while the answer is still on its way.
    m_window.dialog->OnCommand(res::MakeCommandParam(res::IDC_CLEAR_ALL, 0));
    QVERIFY(m_window.dialog->KeywordField()->text().isEmpty());
    WaitUntilIdle();
    // The running search still fills the list afterwards, while the keyword field and the panel
    // stay cleared.
    QCOMPARE(ColumnTexts(*m_window.dialog->Results(), CKeywordListCtrl::Keyword), QStringList{"a"});
    QVERIFY(m_window.dialog->KeywordField()->text().isEmpty());
    QVERIFY(m_window.dialog->Panel()->toPlainText().isEmpty());
}

// A user scrolled down the last list; the new one is read from its first row.
void TestSearch::newListShowsItsTop() {
    Suggestions phrases;
    for (int i = 0; i < 20; ++i)
        phrases.append({"red apple " + QByteArray::number(i), ""});
    m_server->SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer(phrases)));
    CKeywordListCtrl& list = *m_window.dialog->Results();
    // Two hundred old rows make the list long enough to scroll, which the check on the scroll
    // bar's value confirms.
    for (int i = 0; i < 200; ++i)
        list.AppendRow({QString::number(i + 1), "old " + QString::number(i), ""});
    list.scrollToBottom();
    QVERIFY(list.verticalScrollBar()->value() > 0);
    Search("red apple");
    WaitUntilIdle();
    QCOMPARE(list.rowCount(), 20);
    // After the new list arrives, the scroll bar is back at zero and row 0 is the topmost visible
    // row.
    QCOMPARE(list.verticalScrollBar()->value(), 0);
    QCOMPARE(list.rowAt(0), 0);
}

// QTEST_MAIN creates the application object that the widgets, cursor and focus checks need.
QTEST_MAIN(TestSearch)
#include "test_search.moc"
