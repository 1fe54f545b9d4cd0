/*
 * Tests the search worker CMyThread against a local suggestion server, watching each worker
 * through a Host whose callbacks record what a main window would see. StartWorker builds the Host,
 * creates and starts the worker, and routes searchEnded to the main thread; each test then waits
 * for the worker's QPointer to go null. Host calls must arrive on the main thread while the worker
 * is still running and the global lookup lock is held. cleanup runs after every test and requires
 * that no worker is still running and the lock is free.
 */
#include "lookup/CMyThread.h"
#include "lookup/FetchAnswer.h"
#include "support/LocalSuggestionServer.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Needed so ServerReply can be a QTest data column.
Q_DECLARE_METATYPE(ServerReply)

using Texts = QList<QByteArray>;

namespace {

// Shared timeout for every QTRY wait on a worker's end.
constexpr int kEndWithinMs = 20000;

// Probes the lock by trying it: a failed try_lock means someone holds it, and a successful one is
// undone at once.
bool LookupLockHeld() {
    if (!g_lookupLock.try_lock())
        return true;
    g_lookupLock.unlock();
    return false;
}

// What the main window would have seen of one worker.
struct Observed {
    // Each Host call in order, e.g. "done" or "failed: ..." text.
    QStringList calls;
    // Starts true and is ANDed on every call, so one call off the main thread makes it false for
    // good.
    bool onMainThread = true;
    // Also ANDed per call: at each call the worker thread must still be running and the lookup
    // lock must be taken.
    bool workerBlockedHoldingLock = true;
    Texts suggestionsDuringNotice;
    // -2 is never a real exit code, so a missing searchEnded fails the exit code comparison.
    int exitCode = -2; // until the worker's thread ends
};

// Only the first count entries are filled; count must not exceed the array's size.
Texts Suggestions(const lookup::SuggestionTable& table) {
    return Texts(table.suggestions.begin(), table.suggestions.begin() + table.count);
}

// A worker whose host records every call into observed; started at once.
CMyThread* StartWorker(const QByteArray& keyword, const QByteArray& base, Observed& observed,
                       const std::function<void()>& duringNotice = {}) {
    // The lambdas are built before the worker exists, so they share a cell that is filled in after
    // construction.
    auto worker = std::make_shared<CMyThread*>(nullptr);
    // Captures observed by reference: the caller's Observed must outlive the worker.
    const auto record = [&observed, worker](const QString& call) {
        observed.calls.append(call);
        observed.onMainThread = observed.onMainThread && QThread::currentThread() == qApp->thread();
        observed.workerBlockedHoldingLock =
            observed.workerBlockedHoldingLock && (*worker)->isRunning() && LookupLockHeld();
    };
    CMyThread::Host host;
    // Any other command is only recorded; the completion notice also snapshots the worker's table
    // while the notice runs.
    host.sendCommand = [&observed, worker, record, duringNotice](unsigned param, qintptr extra) {
        // The completion notice: command 1025 with notification code 1, and 0.
        if (param != 0x00010401u || extra != 0) {
            record(QStringLiteral("command %1, %2").arg(param, 0, 16).arg(extra));
            return;
        }
        record(QStringLiteral("done"));
        observed.suggestionsDuringNotice = Suggestions(*(*worker)->Table());
        if (duringNotice)
            duringNotice();
    };
    host.showMessage = [record](const QString& text) { record("message: " + text); };
    host.searchFailed = [record](const QString& text) { record("failed: " + text); };

    *worker = new CMyThread(std::move(host), base);
    (*worker)->m_keyword = keyword;
    // With qApp as context the slot runs on the main thread even when the signal comes from the
    // worker's thread.
    QObject::connect(*worker, &CMyThread::searchEnded, qApp,
                     [&observed](int code) { observed.exitCode = code; });
    (*worker)->start();
    return *worker;
}

} // namespace

class TestSearchWorker : public QObject {
    Q_OBJECT
private slots:
    void runsOneSearch_data();
    void runsOneSearch();
    void emptyHostIsSkipped();
    void noticeReadsWaitingWorkersEmptyTable();
    void manyWorkersBackToBack();
    void withoutTheNetworkModule();
    void cleanup();
};

// Waits up to kEndWithinMs for every worker to end, so a slow worker cannot leak into the next
// test.
void TestSearchWorker::cleanup() {
    QTRY_COMPARE_WITH_TIMEOUT(CMyThread::RunningCount(), 0, kEndWithinMs);
    QVERIFY(!LookupLockHeld());
}

void TestSearchWorker::runsOneSearch_data() {
    QTest::addColumn<ServerReply>("reply");
    QTest::addColumn<bool>("refusedPort");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Texts>("suggestions");

    // The rows pin the size boundary: the 11-byte "<toplevel/>" gives no message, while the
    // 10-byte "<toplevel>", the empty answer and the 10-byte "<h1>no</h1" all do, even with status
    // 200.
    const QString zeroData = QStringLiteral("message: Server returned zero data");
    const ServerReply none;
    QTest::newRow("suggestions") << ServerReply::Answer(MakeSuggestionAnswer(
                                        {{"red apple", "1200"}, {"red apples", "300"}}))
                                 << false << QStringList{"done"} << 0
                                 << Texts{"red apple", "red apples"};
    // The body's byte in the declared ISO-8859-1 must reach the table re-encoded as two UTF-8
    // bytes.
    QTest::newRow("Latin-1 answer")
        << ServerReply::Answer(MakeSuggestionAnswer({{"cr\xE8me", "5"}}), 200,
                               "text/xml; charset=ISO-8859-1")
        << false << QStringList{"done"} << 0 << Texts{"cr\xC3\xA8me"};
    QTest::newRow("11 bytes without a marker")
        << ServerReply::Answer("<toplevel/>") << false << QStringList{"done"} << 0 << Texts{};
    QTest::newRow("10 bytes") << ServerReply::Answer("<toplevel>") << false
                              << QStringList{zeroData, "done"} << 0 << Texts{};
    QTest::newRow("empty answer") << ServerReply::Answer({}) << false
                                  << QStringList{zeroData, "done"} << 0 << Texts{};
    QTest::newRow("10 bytes of an error page") << ServerReply::Answer("<h1>no</h1", 200) << false
                                               << QStringList{zeroData, "done"} << 0 << Texts{};
    // A refused request yields exit code 12 and no notice; a timeout and an unreachable port both
    // yield 11.
    QTest::newRow("429") << ServerReply::Answer(MakeSuggestionAnswer({{"a", "1"}}), 429) << false
                         << QStringList{"failed: The suggestion service refused the request "
                                        "(HTTP 429)."}
                         << 12 << Texts{};
    QTest::newRow("never answers")
        << ServerReply::Silent() << false
        << QStringList{"failed: The suggestion service did not answer in time."} << 11 << Texts{};
    QTest::newRow("refused") << none << true
                             << QStringList{"failed: Could not reach the suggestion service."} << 11
                             << Texts{};
}

void TestSearchWorker::runsOneSearch() {
    QFETCH(ServerReply, reply);
    QFETCH(bool, refusedPort);
    QFETCH(QStringList, calls);
    QFETCH(int, exitCode);
    QFETCH(Texts, suggestions);

    LocalSuggestionServer server;
    server.SetDefaultReply(reply);
    // A refused port never reaches the server, so the request checks at the end are skipped for
    // that row.
    const QByteArray base = refusedPort ? RefusingAddress() : server.BaseAddress();
    Observed observed;
    // The padded keyword must be sent with its spaces trimmed and collapsed, checked below as
    // "&q=red+apple&".
    QPointer<CMyThread> worker = StartWorker("  red   apple ", base, observed);
    // Taken before the worker deletes itself; the shared pointer keeps the table readable
    // afterwards.
    const std::shared_ptr<const lookup::SuggestionTable> table = worker->Table();

    QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), kEndWithinMs); // deleted itself
    QCOMPARE(observed.calls, calls);
    QVERIFY(observed.onMainThread);
    QVERIFY(observed.workerBlockedHoldingLock);
    QCOMPARE(observed.exitCode, exitCode);
    QCOMPARE(Suggestions(*table), suggestions);
    // Only a row ending in the notice had a table snapshot taken during it.
    if (calls.endsWith("done"))
        QCOMPARE(observed.suggestionsDuringNotice, suggestions);
    if (!refusedPort) {
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY(server.Requests()[0].target.contains("&q=red+apple&"));
    }
}

// A default-constructed Host has no callbacks; with an empty answer, which would otherwise trigger
// a message, the worker must still end with 0.
void TestSearchWorker::emptyHostIsSkipped() {
    LocalSuggestionServer server;
    server.SetDefaultReply(ServerReply::Answer({}));
    int exitCode = -2;
    QPointer<CMyThread> worker = new CMyThread({}, server.BaseAddress());
    worker->m_keyword = "red";
    connect(worker, &CMyThread::searchEnded, this, [&exitCode](int code) { exitCode = code; });
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), kEndWithinMs);
    QCOMPARE(exitCode, 0);
}

// While the first worker's notice runs, the second has already started but must see an empty
// table, as it has not filled one yet.
void TestSearchWorker::noticeReadsWaitingWorkersEmptyTable() {
    LocalSuggestionServer server;
    // The first search answers slowly, so the second is started while it holds the lock.
    server.QueueReply(ServerReply::Chunks(MakeSuggestionAnswer({{"red apple", "1200"}}), 2, 300));
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"blue", "7"}})));

    Observed first;
    Observed second;
    QPointer<CMyThread> later;
    // Preset to a non-empty value so a notice that never calls back fails the empty comparison.
    Texts laterDuringFirstNotice{"not read"};
    QPointer<CMyThread> earlier = StartWorker("red", server.BaseAddress(), first, [&] {
        // QVERIFY here only returns from the lambda; a failure is still recorded by QTest.
        QVERIFY(later);
        laterDuringFirstNotice = Suggestions(*later->Table());
    });
    // Waits until the first request has reached the server before starting the second worker.
    QTRY_COMPARE_WITH_TIMEOUT(server.RequestCount(), 1, kEndWithinMs);
    later = StartWorker("blue", server.BaseAddress(), second);

    QTRY_VERIFY_WITH_TIMEOUT(earlier.isNull() && later.isNull(), kEndWithinMs);
    QCOMPARE(first.suggestionsDuringNotice, Texts{"red apple"});
    QCOMPARE(laterDuringFirstNotice, Texts{});
    QCOMPARE(second.suggestionsDuringNotice, Texts{"blue"});
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(second.exitCode, 0);
}

void TestSearchWorker::manyWorkersBackToBack() {
    // Fifty workers started at once, each sending one request; the wait below allows 60 s instead
    // of kEndWithinMs.
    constexpr int kWorkers = 50;
    LocalSuggestionServer server;
    server.SetDefaultReply(
        ServerReply::Answer(MakeSuggestionAnswer({{"red apple", "1200"}, {"red apples", "300"}})));

    std::vector<Observed> observed(kWorkers);
    std::vector<QPointer<CMyThread>> workers;
    for (int i = 0; i < kWorkers; ++i)
        workers.emplace_back(StartWorker("red " + QByteArray::number(i), server.BaseAddress(),
                                         observed[static_cast<std::size_t>(i)]));

    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(workers.begin(), workers.end(),
                                         [](const QPointer<CMyThread>& w) { return w.isNull(); }),
                             60000);
    QCOMPARE(server.RequestCount(), kWorkers);
    for (const Observed& one : observed) {
        // Each worker must report only its own notice, with its own full table.
        QCOMPARE(one.calls, QStringList{"done"});
        QVERIFY(one.workerBlockedHoldingLock);
        QCOMPARE(one.suggestionsDuringNotice, (Texts{"red apple", "red apples"}));
        QCOMPARE(one.exitCode, 0);
    }
}

// A search that cannot open the network module fails as one without network access: the
// user is told, no request is sent and the table stays empty.
void TestSearchWorker::withoutTheNetworkModule() {
    LocalSuggestionServer server;
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"red apple", "1200"}})));
    // A fresh empty directory, so the module path names a file that does not exist.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    lookup::SetFetchModule(scratch.filePath(QStringLiteral("liborvalis_fetch.so")));
    // Restores the default module even when a QVERIFY returns early.
    const auto restore = qScopeGuard([] { lookup::SetFetchModule({}); });

    Observed observed;
    QPointer<CMyThread> worker = StartWorker("red apple", server.BaseAddress(), observed);
    const std::shared_ptr<const lookup::SuggestionTable> table = worker->Table();
    QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), kEndWithinMs);
    QCOMPARE(observed.calls, QStringList{"failed: Could not open a network session."});
    QVERIFY(observed.onMainThread);
    QCOMPARE(observed.exitCode, int(CMyThread::kExitNoSession));
    QCOMPARE(Suggestions(*table), Texts{});
    QCOMPARE(server.RequestCount(), 0);
}

// Runs under a QCoreApplication, so qApp has no widgets.
QTEST_GUILESS_MAIN(TestSearchWorker)
#include "test_search_worker.moc"
