// Expansions against the local stand-in for the suggestion service: what is asked, how
// often, over how many connections, and how each kind of end comes about.
#include "lookup/CExpandThread.h"
#include "lookup/CMyThread.h"
#include "lookup/ExpansionPlan.h"
#include "lookup/FetchAnswer.h"
#include "support/AnswerBuilder.h"
#include "support/ExpansionReplies.h"
#include "support/LocalSuggestionServer.h"
#include "support/StallWatch.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;
using End = lookup::ExpansionResult::End;

// Registers the responder and reply types so they can be used as QTest data columns.
Q_DECLARE_METATYPE(LocalSuggestionServer::Responder)
Q_DECLARE_METATYPE(ServerReply)

namespace {

// Upper bound for each wait on a run. The QTRY macros poll, so a run that ends sooner returns
// early.
constexpr int kEndWithinMs = 30000;

QStringList EnglishPlan(const QString& keyword) {
    // Unlike the plan test's hand-written copy, this uses the real builder, so received requests
    // can be compared to the plan index by index.
    return lookup::BuildExpansionPlan(keyword, lookup::WordListsFor(QStringLiteral("en")));
}

// One expansion run to its end, with what the main window would have seen.
struct Run {
    // Set by the host's ended callback; it stays empty until the run ends.
    std::optional<lookup::ExpansionResult> result;
    QList<QPair<int, int>> progress; // requests done, keywords
    // QPointer becomes null once the thread object is deleted, and Ended relies on that.
    QPointer<CExpandThread> thread;
    QElapsedTimer clock;
    // Stays -1 until the end. It then holds the milliseconds from Start to the ended callback,
    // used to time how fast Cancel takes effect.
    qint64 endedAtMs = -1;

    QStringList stops; // engines of several that stopped, and why

    // Single-engine form: only Google gets a base address, and a default locale is passed.
    Run(const QStringList& plan, const QByteArray& base, std::chrono::milliseconds pacing) {
        lookup::ServiceBases bases;
        bases[lookup::Engine::Google] = base;
        Start(plan, bases, pacing, {});
    }
    Run(const QStringList& plan, const lookup::ServiceBases& bases,
        std::chrono::milliseconds pacing, const lookup::QueryLocale& locale) {
        Start(plan, bases, pacing, locale);
    }
    void Start(const QStringList& plan, const lookup::ServiceBases& bases,
               std::chrono::milliseconds pacing, const lookup::QueryLocale& locale) {
        CExpandThread::Host host;
        // Keeps a copy of the result and stamps the clock at the moment of the end.
        host.ended = [this](const lookup::ExpansionResult& ended) {
            result = ended;
            endedAtMs = clock.elapsed();
        };
        thread = new CExpandThread(std::move(host), plan, bases, pacing, locale);
        // The thread is the context object, so Qt drops these connections when the thread object
        // is deleted.
        QObject::connect(thread, &CExpandThread::progressed, thread,
                         [this](int done, int keywords) {
                             progress.append({done, keywords});
                         });
        QObject::connect(thread, &CExpandThread::engineStopped, thread,
                         [this](const QString& reason) { stops.append(reason); });
        // The clock starts before start(), so endedAtMs and a test's cancel time share one origin.
        clock.start();
        thread->start();
    }
    // A run counts as ended only once there is a result and the thread object is gone, so a test
    // cannot move on while the thread is still winding down.
    bool Ended() const { return result.has_value() && thread.isNull(); }
};

} // namespace

class TestExpansionWorker : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void doneOverOneConnection();
    void stops_data();
    void stops();
    void cancelledMidway();
    void refusedCertificateStopsAtOnce();
    void withoutTheNetworkModuleStopsAtOnce();
    void cancelWhileASearchHoldsTheLock();
    void pacedAtLeast300msApart();
    void searchAndExpansionAtOnceKeepTheGap();
    void allEnginesSideBySide();
    void oneEngineStopsTheOthersGoOn_data();
    void oneEngineStopsTheOthersGoOn();
    void keywordWithNonAsciiLetters();
    void neverMoreThan60Requests();
};

void TestExpansionWorker::cleanup() {
    // After each test, waits for every lookup thread to finish, then checks that g_lookupLock is
    // free. A test that leaves a thread or the lock behind fails here instead of disturbing the
    // next one.
    QTRY_COMPARE_WITH_TIMEOUT(CLookupThread::RunningCount(), 0, kEndWithinMs);
    QVERIFY(g_lookupLock.try_lock());
    g_lookupLock.unlock();
}

void TestExpansionWorker::doneOverOneConnection() {
    // keepAlive lets requests share one connection, which ConnectionCount checks at the end.
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    const QStringList plan = EnglishPlan(QStringLiteral("red apple"));
    // Zero pacing keeps the run quick; pacing has its own tests.
    Run run(plan, server.BaseAddress(), 0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(result.end, End::Done);
    QCOMPARE(result.requestsSent, 60);
    // Each exactly the request a search sends for that text, in plan order.
    const QList<ReceivedRequest> requests = server.Requests();
    QCOMPARE(requests.size(), 60);
    // Shows the exact target: the keyword in q with "+" for the blank, plus fixed output and
    // encoding parameters.
    QCOMPARE(requests[0].target,
             QByteArray("/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8"));
    // Index 37 is the first question: 1 keyword + 26 letters + 10 digits = 37 lines come before
    // it.
    QCOMPARE(requests[37].target,
             QByteArray("/complete/search?output=toolbar&q=how+red+apple&ie=UTF-8&oe=UTF-8"));
    for (int i = 0; i < requests.size(); ++i)
        QCOMPARE(requests[i].Query(), plan[i]);
    // The request carries the same User-Agent that lookup::kUserAgent defines.
    QCOMPARE(requests[0].Header("User-Agent"), QByteArray(lookup::kUserAgent));
    QCOMPARE(server.ConnectionCount(), 1);

    // "red apple" came with every answer; then the phrases in the order they were found.
    QCOMPARE(result.keywords.size(), std::size_t(1 + 2 * 60));
    QCOMPARE(result.keywords[0].text, QByteArray("red apple"));
    QCOMPARE(result.keywords[0].requests.size(), 60);
    QCOMPARE(result.keywords[1].text, QByteArray("red apple pie"));
    // One progress signal per request. The last one carries 60 done and the final keyword count.
    QCOMPARE(run.progress.size(), 60);
    QCOMPARE(run.progress.back(), qMakePair(60, int(result.keywords.size())));
}

void TestExpansionWorker::stops_data() {
    QTest::addColumn<LocalSuggestionServer::Responder>("responder");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("requestsSeen");
    QTest::addColumn<int>("blockedRequest");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("keywords");

    for (const int status : {429, 403, 503}) {
        // For 429, 403 and 503 alike, blockedRequest and requestsSeen are both 9, so the refused
        // request is the last one sent.
        QTest::addRow("HTTP %d at request 9", status)
            << LocalSuggestionServer::Responder(
                   EighteenPhrasesThen(ServerReply::Answer("Slow down!", status)))
            << int(End::Blocked) << 9 << 9 << status << 18;
    }
    // A 301 to the block page ends the run as Blocked with status 301. stops checks that the
    // redirect is never followed.
    QTest::newRow("a redirect to the block page")
        << LocalSuggestionServer::Responder(EighteenPhrasesThen(
               ServerReply::Redirect("/sorry/index?continue=%2Fcomplete%2Fsearch")))
        << int(End::Blocked) << 9 << 9 << 301 << 18;

    // A consent or CAPTCHA page comes with 200: it is a refusal, not an empty answer.
    QTest::newRow("a consent page at request 9")
        << LocalSuggestionServer::Responder(EighteenPhrasesThen(ServerReply::Answer(
               "<!DOCTYPE html><html><body><form action=\"/consent\">Before you continue"
               "</form></body></html>",
               200, "text/html; charset=UTF-8")))
        << int(End::NotSuggestions) << 9 << 9 << 200 << 18;
    // For this engine a JSON body also counts as not suggestions, so the run ends at the first
    // request with no keywords.
    QTest::newRow("JSON at the first request")
        << LocalSuggestionServer::Responder([](const ReceivedRequest&, int) {
               return ServerReply::Answer("[\"red apple\",[\"red apple pie\"]]", 200,
                                          "application/json");
           })
        << int(End::NotSuggestions) << 1 << 1 << 200 << 0;

    // Maps the n-th listed index to a failure kind by n mod 3: a 404, a too-short body, or no
    // reply. indexOf gives -1 for any other index, and -1 % 3 is -1 in C++, so those reach default
    // and get a normal answer.
    const auto silentAt = [](QList<int> silent) {
        return [silent](const ReceivedRequest& request, int index) {
            switch (silent.indexOf(index) % 3) {
            case 0:
                return ServerReply::Answer("<h1>Not here</h1>", 404);
            case 1:
                return ServerReply::Answer("0123456789"); // 10 bytes: too short
            case 2:
                return ServerReply::Silent(); // the 2 s time-out
            default:
                return TypicalExpansionAnswer(request);
            }
        };
    };
    // Indices 4, 5 and 6 fail in a row, so the run ends as Silent after 7 requests and keeps the 4
    // good answers: 1 + 2 * 4 keywords.
    QTest::newRow("three silent in a row") << LocalSuggestionServer::Responder(silentAt({4, 5, 6}))
                                           << int(End::Silent) << 7 << 0 << 0 << 1 + 2 * 4;
    // Failures at 2, 4 and 40 are never consecutive, so all 60 requests go out and 57 answers
    // count.
    QTest::newRow("silent ones apart from each other")
        << LocalSuggestionServer::Responder(silentAt({2, 4, 40})) << int(End::Done) << 60 << 0 << 0
        << 1 + 2 * 57;
    // The oversized answer at index 5 still counts: its two entries are kept alongside the 59
    // normal answers.
    QTest::newRow("a 2 MB answer in the middle")
        << LocalSuggestionServer::Responder([](const ReceivedRequest& request, int index) {
               if (index != 5)
                   return TypicalExpansionAnswer(request);
               QByteArray huge =
                   kAnswerHead + CountlessEntry("huge one") + CountlessEntry("huge two");
               // Padded with blanks to exactly 2 MiB.
               huge += QByteArray(2 * 1024 * 1024 - huge.size(), ' ');
               return ServerReply::Answer(huge);
           })
        << int(End::Done) << 60 << 0 << 0 << 1 + 2 * 59 + 2;
}

void TestExpansionWorker::stops() {
    QFETCH(LocalSuggestionServer::Responder, responder);
    QFETCH(int, end);
    QFETCH(int, requestsSeen);
    QFETCH(int, blockedRequest);
    QFETCH(int, status);
    QFETCH(int, keywords);

    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(responder);
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), 0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(int(result.end), end);
    QCOMPARE(result.blockedRequest, blockedRequest);
    QCOMPARE(result.httpStatus, status);
    QCOMPARE(int(result.keywords.size()), keywords);
    // No retry, nothing after the end, and never the block page itself.
    QCOMPARE(server.RequestCount(), requestsSeen);
    for (const ReceivedRequest& request : server.Requests())
        QVERIFY(request.target.startsWith("/complete/search?"));
}

void TestExpansionWorker::cancelledMidway() {
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder([](const ReceivedRequest& request, int) {
        ServerReply reply = TypicalExpansionAnswer(request);
        // A 150 ms delay per answer keeps a request in flight when Cancel arrives.
        reply.delayMs = 150;
        return reply;
    });
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), 0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.progress.size() >= 3, kEndWithinMs);
    const qint64 cancelledAt = run.clock.elapsed();
    run.thread->Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    // The request in flight is abandoned at once; what came before stays.
    QCOMPARE_LT(run.endedAtMs - cancelledAt, kFreezeMs);
    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(result.end, End::Cancelled);
    // Progress had reached at least 3, and one more answer may land before Cancel takes effect,
    // hence 3 or 4.
    QVERIFY(result.requestsSent >= 3 && result.requestsSent <= 4);
    // Every finished answer keeps its two phrases, plus the keyword itself.
    QCOMPARE(int(result.keywords.size()), 1 + 2 * result.requestsSent);
    // The server may also have seen the abandoned request, so it may count one more than was sent.
    QVERIFY(server.RequestCount() <= result.requestsSent + 1);
}

void TestExpansionWorker::refusedCertificateStopsAtOnce() {
    // Every further request would meet the same certificate: no retries, Search's words.
    LocalSuggestionServer server({.tls = true, .keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), 0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(result.end, End::Insecure);
    QVERIFY2(result.failure.startsWith("The connection to the suggestion service is not secure: "),
             qPrintable(result.failure));
    QVERIFY(result.keywords.empty());
    // The TLS handshake fails on the single connection, so no HTTP request reaches the server and
    // no progress is reported.
    QCOMPARE(server.RequestCount(), 0);
    QCOMPARE(server.ConnectionCount(), 1);
    QVERIFY(run.progress.isEmpty());
}

void TestExpansionWorker::withoutTheNetworkModuleStopsAtOnce() {
    // No request could ever be sent: Search's words, not three silences, and the list kept.
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    // Points the fetch module at a file in an empty temporary directory, so loading it fails.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    lookup::SetFetchModule(scratch.filePath(QStringLiteral("liborvalis_fetch.so")));
    // The guard restores the default module path even when a check returns early.
    const auto restore = qScopeGuard([] { lookup::SetFetchModule({}); });
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), 0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(result.end, End::NoSession);
    QCOMPARE(result.failure, QStringLiteral("Could not open a network session."));
    QCOMPARE(result.requestsSent, 0);
    QVERIFY(result.keywords.empty());
    QVERIFY(run.progress.isEmpty());
    QCOMPARE(server.RequestCount(), 0);
    // With ListUse::Filled, the message adds that the existing list was kept.
    QCOMPARE(lookup::DescribeExpansionEnd(result, lookup::ListUse::Filled),
             QStringLiteral("Could not open a network session. No keyword was found; the list "
                            "was kept."));
}

void TestExpansionWorker::cancelWhileASearchHoldsTheLock() {
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    std::unique_lock searching(g_lookupLock); // as a search holds it for its transfer
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), 0ms);
    // After 100 ms, the run must still be waiting on the lock this slot holds.
    QTest::qWait(100);
    QVERIFY(!run.result);
    const qint64 cancelledAt = run.clock.elapsed();
    run.thread->Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    // Cancel must end the run promptly even while it waits for the lock.
    QCOMPARE_LT(run.endedAtMs - cancelledAt, kFreezeMs);
    QCOMPARE(run.result->end, End::Cancelled);
    QCOMPARE(run.result->requestsSent, 0);
    QVERIFY(run.result->keywords.empty());
    // searching releases the lock only when this slot returns, before cleanup's try_lock.
    QCOMPARE(server.RequestCount(), 0);
}

void TestExpansionWorker::pacedAtLeast300msApart() {
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    // Uses the real CExpandThread::kPacing. Five requests give four gaps to measure.
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), CExpandThread::kPacing);
    QTRY_VERIFY_WITH_TIMEOUT(server.RequestCount() >= 5, kEndWithinMs);
    run.thread->Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const QList<ReceivedRequest> requests = server.Requests();
    // Gaps are measured between the server's receive times.
    for (qsizetype i = 1; i < requests.size(); ++i) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(
            requests[i].received - requests[i - 1].received);
        QVERIFY2(gap >= 300ms,
                 qPrintable(QStringLiteral("request %1 came %2 ms after the one before")
                                .arg(i + 1)
                                .arg(gap.count())));
    }
}

void TestExpansionWorker::searchAndExpansionAtOnceKeepTheGap() {
    // A Search and then Ctrl+E at once: the gap holds between the two runs as well.
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    // A CMyThread search starts on the same server just before the expansion.
    auto* search = new CMyThread({}, server.BaseAddress());
    search->m_keyword = "red apple";
    search->start();
    Run run(EnglishPlan(QStringLiteral("red apple")), server.BaseAddress(), CExpandThread::kPacing);
    QTRY_VERIFY_WITH_TIMEOUT(server.RequestCount() >= 4, kEndWithinMs);
    run.thread->Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);
    // The search, had it waited for the expansion, asks once the expansion is over.
    QTRY_COMPARE_WITH_TIMEOUT(CLookupThread::RunningCount(), 0, kEndWithinMs);

    const QList<ReceivedRequest> requests = server.Requests();
    // Exactly one request more than the expansion sent: the search's own.
    QCOMPARE(requests.size(), run.result->requestsSent + 1);
    // The gap is checked across all requests in arrival order, whichever run sent them.
    for (qsizetype i = 1; i < requests.size(); ++i) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(
            requests[i].received - requests[i - 1].received);
        QVERIFY2(gap >= 300ms, qPrintable(QStringLiteral("request %1 (%2) came %3 ms after the "
                                                         "one before")
                                              .arg(i + 1)
                                              .arg(requests[i].Query())
                                              .arg(gap.count())));
    }
}

namespace {

// A stand-in for each engine's host, each answering in its engine's form.
struct EngineServers {
    // One server per engine, indexed by the engine's enum value.
    std::array<std::unique_ptr<LocalSuggestionServer>, lookup::kEngineCount> servers;
    lookup::ServiceBases bases;

    // Google's server answers in its toolbar form and the other engines' servers in the OpenSearch
    // form, each after delayMs.
    explicit EngineServers(int delayMs = 0) {
        for (int engine = 0; engine < lookup::kEngineCount; ++engine) {
            auto& server = servers[std::size_t(engine)];
            server = std::make_unique<LocalSuggestionServer>(
                LocalSuggestionServer::Options{.keepAlive = true});
            if (lookup::Engine(engine) == lookup::Engine::Google)
                server->SetResponder(TypicalExpansionResponder(delayMs));
            else
                server->SetResponder([delayMs](const ReceivedRequest& request, int) {
                    return OpenSearchExpansionAnswer(request, delayMs);
                });
            // Each engine's base address points at its own server, so requests can be counted per
            // engine.
            bases[lookup::Engine(engine)] = server->BaseAddress();
        }
    }
    LocalSuggestionServer& operator[](lookup::Engine engine) {
        return *servers[std::size_t(engine)];
    }
};

// A locale that asks every web engine at once; its first two fields are left default.
const lookup::QueryLocale kAllEngines{{}, {}, lookup::SuggestionSource::AllWeb};

} // namespace

void TestExpansionWorker::allEnginesSideBySide() {
    // A 50 ms delay per answer makes the order of arrivals meaningful.
    EngineServers servers(50);
    const QStringList plan = EnglishPlan(QStringLiteral("red apple"));
    Run run(plan, servers.bases, 0ms, kAllEngines);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(result.end, End::Done);
    // Each of the three engines sends the whole 60-line plan.
    QCOMPARE(result.requestsSent, 3 * 60);
    QCOMPARE(int(result.engines.size()), 3);
    QCOMPARE(run.progress.size(), 3 * 60);
    QCOMPARE(run.progress.back(), qMakePair(3 * 60, int(result.keywords.size())));
    QVERIFY(run.stops.isEmpty());
    // Side by side: every engine's first request came before any engine's third.
    std::chrono::steady_clock::time_point lastFirst{};
    std::chrono::steady_clock::time_point earliestThird =
        std::chrono::steady_clock::time_point::max();
    for (int engine = 0; engine < lookup::kEngineCount; ++engine) {
        const QList<ReceivedRequest> requests = servers[lookup::Engine(engine)].Requests();
        QCOMPARE(requests.size(), 60);
        QCOMPARE(servers[lookup::Engine(engine)].ConnectionCount(), 1);
        lastFirst = std::max(lastFirst, requests[0].received);
        earliestThird = std::min(earliestThird, requests[2].received);
    }
    // Had the engines run one after another, one engine's third request would have come before
    // another engine's first.
    QVERIFY(lastFirst < earliestThird);
    // Each request's phrases were found by all three engines; the keyword by all 180.
    QCOMPARE(result.keywords.size(), std::size_t(1 + 2 * 60));
    QCOMPARE(result.keywords[0].text, QByteArray("red apple"));
    QCOMPARE(result.keywords[0].requests.size(), 180);
    QCOMPARE(result.keywords[1].text, QByteArray("red apple pie"));
    // Request numbers run per engine in blocks of 60, so the same plan line on the three engines
    // gives 0, 60 and 120.
    QCOMPARE(result.keywords[1].requests, (QList<int>{0, 60, 120}));
}

void TestExpansionWorker::oneEngineStopsTheOthersGoOn_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<ServerReply>("reply");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("stop");
    // The stopping server refuses from index 4, the fifth request. The message counts from 1 and
    // names the engine.
    QTest::newRow("Bing refused") << int(lookup::Engine::Bing)
                                  << ServerReply::Answer("Slow down", 429) << int(End::Blocked)
                                  << "Bing refused request 5 of 60 (HTTP 429).";
    QTest::newRow("DuckDuckGo answered a page")
        << int(lookup::Engine::DuckDuckGo)
        << ServerReply::Answer("<html><body>Are you a robot?</body></html>", 200, "text/html")
        << int(End::NotSuggestions)
        << "DuckDuckGo answered request 5 of 60 with a page instead of suggestions.";
    QTest::newRow("Google's block page")
        << int(lookup::Engine::Google) << ServerReply::Redirect("/sorry/index") << int(End::Blocked)
        << "Google refused request 5 of 60 (HTTP 301).";
}

void TestExpansionWorker::oneEngineStopsTheOthersGoOn() {
    QFETCH(int, engine);
    QFETCH(ServerReply, reply);
    QFETCH(int, end);
    QFETCH(QString, stop);
    EngineServers servers;
    LocalSuggestionServer& stopping = servers[lookup::Engine(engine)];
    // The non-Google engines answer in the OpenSearch form and Google in its own, matching
    // EngineServers.
    const bool json = lookup::Engine(engine) != lookup::Engine::Google;
    stopping.SetResponder([reply, json](const ReceivedRequest& request, int index) {
        if (index >= 4)
            return reply;
        return json ? OpenSearchExpansionAnswer(request) : TypicalExpansionAnswer(request);
    });
    Run run(EnglishPlan(QStringLiteral("red apple")), servers.bases, 0ms, kAllEngines);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    const lookup::ExpansionResult& result = *run.result;
    // The whole run still ends as Done because the other engines finish.
    QCOMPARE(result.end, End::Done);
    QCOMPARE(run.stops, QStringList{stop});
    for (int other = 0; other < lookup::kEngineCount; ++other) {
        const lookup::ExpansionResult::EngineRun& engineRun = result.engines[std::size_t(other)];
        QCOMPARE(int(engineRun.engine), other);
        // No retry and nothing after the refusal; the others asked their whole plan.
        const int asked = other == engine ? 5 : 60;
        QCOMPARE(engineRun.requestsSent, asked);
        QCOMPARE(servers[lookup::Engine(other)].RequestCount(), asked);
        QCOMPARE(int(engineRun.end), other == engine ? end : int(End::Done));
    }
    // Two full engines plus five requests from the stopped one.
    QCOMPARE(result.requestsSent, 2 * 60 + 5);
    // The overall description opens with the same sentence as the stop signal, before any text
    // about the list.
    QCOMPARE(lookup::DescribeExpansionEnd(result).section(" The list", 0, 0), stop);
}

void TestExpansionWorker::keywordWithNonAsciiLetters() {
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    const QString keyword = QString::fromUtf8("café crème");
    Run run(EnglishPlan(keyword), server.BaseAddress(), 0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);

    // Non-ASCII letters are percent-encoded as UTF-8, and the blank becomes "+".
    QCOMPARE(
        server.Requests().front().target,
        QByteArray("/complete/search?output=toolbar&q=caf%C3%A9+cr%C3%A8me&ie=UTF-8&oe=UTF-8"));
    const lookup::ExpansionResult& result = *run.result;
    QCOMPARE(result.end, End::Done);
    // Found phrases are kept as UTF-8 bytes.
    QCOMPARE(result.keywords[1].text, QByteArray("caf\xC3\xA9 cr\xC3\xA8me pie"));
}

void TestExpansionWorker::neverMoreThan60Requests() {
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder(TypicalExpansionResponder());
    lookup::WordLists lists = lookup::WordListsFor(QStringLiteral("en"));
    // Ten extra letters push the plan past the cap. BuildExpansionPlan trims it, and the worker
    // sends exactly the capped count.
    lists.letters += QStringList{"0a", "0b", "0c", "0d", "0e", "0f", "0g", "0h", "0i", "0j"};
    Run run(lookup::BuildExpansionPlan(QStringLiteral("red apple"), lists), server.BaseAddress(),
            0ms);
    QTRY_VERIFY_WITH_TIMEOUT(run.Ended(), kEndWithinMs);
    QCOMPARE(server.RequestCount(), lookup::kMostExpansionRequests);
    QCOMPARE(run.result->requestsSent, lookup::kMostExpansionRequests);
}

// Runs the slots under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestExpansionWorker)
#include "test_expansion_worker.moc"
