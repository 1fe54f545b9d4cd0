/*
 * Exercises lookup::FetchAnswer against a LocalSuggestionServer run inside the test, checking
 * outcome, failure kind, HTTP status, body and elapsed time for many server behaviours, plus the
 * request's form, kept-alive connections, TLS certificate checks, DescribeFetchFailure's messages
 * and a network module that will not load. initTestCase records how many threads run before any
 * fetch, init makes a "device not open" warning fail the test, and cleanup waits for the thread
 * count to fall back, so a fetch that leaves a thread behind fails its own test function. Each
 * test function builds its own server, so no server state carries from one row to the next.
 */
#include "lookup/FetchAnswer.h"
#include "lookup/KeywordRequest.h"
#include "support/LocalSuggestionServer.h"
#include "support/ThreadCount.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

// Registering these types lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(ServerReply)
Q_DECLARE_METATYPE(lookup::FetchResult::Outcome)
Q_DECLARE_METATYPE(lookup::FetchResult::Failure)
Q_DECLARE_METATYPE(lookup::FetchResult)

using Outcome = lookup::FetchResult::Outcome;
using Failure = lookup::FetchResult::Failure;

namespace {

// Bytes that differ from one position to the next, so a wrong offset shows.
QByteArray Pattern(qsizetype size) {
    // Uninitialized is enough because the loop writes every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    // For example, i = 0 gives 'a', i = 1 gives 'h' (7), and i = 26 gives (182 + 1) % 26 = 1, so
    // 'b': the i / 26 term shifts each run of 26 so the sequence does not repeat exactly.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return bytes;
}

// Fills only the fields DescribeFetchFailure is tested on; body, contentType and errorText keep
// their defaults.
lookup::FetchResult Fetched(Outcome outcome, Failure failure = Failure::None, int status = 0,
                            QString sslErrors = {}) {
    lookup::FetchResult result;
    result.outcome = outcome;
    result.failure = failure;
    result.httpStatus = status;
    result.sslErrors = std::move(sslErrors);
    return result;
}

} // namespace

class TestFetchAnswer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fetches_data();
    void fetches();
    void refusedPortDoesNotOpen();
    void sendsUserAgentAndAddress();
    void keptAliveServerAnswersEachFetch();
    void programAsksOverTls();
    void verifiesTheCertificate_data();
    void verifiesTheCertificate();
    void describesFailure_data();
    void describesFailure();
    void withoutTheModule_data();
    void withoutTheModule();

private:
    // Thread count before the first test; cleanup compares against it.
    int m_threadsAtStart = 0;
};

void TestFetchAnswer::initTestCase() {
    m_threadsAtStart = ThreadsRunning();
}

void TestFetchAnswer::init() {
    // Qt says so when a reply is read after it was aborted and closed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("device not open")));
}

void TestFetchAnswer::cleanup() {
    // Polls, running the event loop, for up to 10 s until threads left by the fetch have ended.
    QTRY_VERIFY_WITH_TIMEOUT(ThreadsRunning() <= m_threadsAtStart, 10000);
}

void TestFetchAnswer::fetches_data() {
    QTest::addColumn<ServerReply>("reply");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("withinMs");

    // page is 5000 bytes; large is 2 MiB, more than lookup::kReceiveBufferSize, so it tests the
    // cut-off.
    const QByteArray page = Pattern(5000);
    const QByteArray large = Pattern(2 * 1024 * 1024);
    // The explicit length of 24 keeps the embedded zero bytes, which the char-pointer constructor
    // alone would stop at.
    const QByteArray binary("\x00\xFF\xFE<suggestion data=\"\x00\xC3\"/>\x80", 24);

    QTest::newRow("10 bytes") << ServerReply::Answer("0123456789") << Outcome::Answer
                              << Failure::None << 200 << QByteArray("0123456789") << 5000;
    QTest::newRow("11 bytes") << ServerReply::Answer("0123456789A") << Outcome::Answer
                              << Failure::None << 200 << QByteArray("0123456789A") << 5000;
    QTest::newRow("empty body") << ServerReply::Answer({}) << Outcome::Answer << Failure::None
                                << 200 << QByteArray() << 5000;
    QTest::newRow("binary bytes as received")
        << ServerReply::Answer(binary, 200, "application/octet-stream") << Outcome::Answer
        << Failure::None << 200 << binary << 5000;
    // A non-2xx status is still Outcome::Answer with Failure::None and the body as sent;
    // DescribeFetchFailure turns the status into a message.
    QTest::newRow("404 with a body") << ServerReply::Answer(page, 404) << Outcome::Answer
                                     << Failure::None << 404 << page << 5000;
    QTest::newRow("429 with a body")
        << ServerReply::Answer("slow down, please", 429) << Outcome::Answer << Failure::None << 429
        << QByteArray("slow down, please") << 5000;
    QTest::newRow("503 with a body")
        << ServerReply::Answer("<html>down</html>", 503) << Outcome::Answer << Failure::None << 503
        << QByteArray("<html>down</html>") << 5000;
    // A body of exactly kReceiveBufferSize bytes comes back whole, while the next row shows a
    // larger one cut to that many bytes and still counted as an answer.
    QTest::newRow("exactly the buffer")
        << ServerReply::Answer(large.first(lookup::kReceiveBufferSize)) << Outcome::Answer
        << Failure::None << 200 << large.first(lookup::kReceiveBufferSize) << 5000;
    QTest::newRow("2 MB keeps the first 100000 bytes")
        << ServerReply::Answer(large) << Outcome::Answer << Failure::None << 200
        << large.first(lookup::kReceiveBufferSize) << 5000;
    // Three chunks 1.5 s apart take about 3 s; each gap is within the silence time-out, so the
    // whole page arrives inside the 6000 ms budget.
    QTest::newRow("three chunks 1.5 s apart")
        << ServerReply::Chunks(page, 3, 1500) << Outcome::Answer << Failure::None << 200 << page
        << 6000;
    // A close or a reset after 2000 bytes keeps those bytes and is still an answer with status
    // 200.
    QTest::newRow("closed half-way") << ServerReply::CloseHalfway(page, 2000) << Outcome::Answer
                                     << Failure::None << 200 << page.first(2000) << 5000;
    QTest::newRow("reset half-way") << ServerReply::Reset(page, 2000) << Outcome::Answer
                                    << Failure::None << 200 << page.first(2000) << 5000;
    QTest::newRow("closed before the body") << ServerReply::CloseHalfway(page, 0) << Outcome::Answer
                                            << Failure::None << 200 << QByteArray() << 5000;
    // The first of two chunks is 5000 / 2 = 2500 bytes; the 60 s gap before the second outlasts
    // the silence time-out, so the fetch ends well inside 5 s with just those bytes.
    QTest::newRow("silent after some bytes")
        << ServerReply::Chunks(page, 2, 60000) << Outcome::Answer << Failure::None << 200
        << page.first(2500) << 5000;
    // No status line ever arrives, so the address counts as not opened and the status stays 0.
    QTest::newRow("never answers") << ServerReply::Silent() << Outcome::AddressNotOpened
                                   << Failure::TimedOut << 0 << QByteArray() << 5000;
    // The redirect is followed, and the refused connection at its target decides the failure.
    QTest::newRow("redirected to a refusing port")
        << ServerReply::Redirect(RefusingAddress() + "/") << Outcome::AddressNotOpened
        << Failure::ConnectionRefused << 0 << QByteArray() << 5000;
    // Following the loop until the redirect limit needs more time, hence the 10000 ms budget.
    QTest::newRow("redirect loop") << ServerReply::RedirectLoop() << Outcome::AddressNotOpened
                                   << Failure::TooManyRedirects << 0 << QByteArray() << 10000;
}

void TestFetchAnswer::fetches() {
    QFETCH(ServerReply, reply);
    QFETCH(Outcome, outcome);
    QFETCH(Failure, failure);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, withinMs);

    LocalSuggestionServer server;
    server.SetDefaultReply(reply);
    QElapsedTimer clock;
    clock.start();
    const lookup::FetchResult result =
        lookup::FetchAnswer(lookup::BuildRequestAddress("red", server.BaseAddress()));
    // Not a speed test: a time-out that never fired would hang here much longer.
    QCOMPARE_LT(clock.elapsed(), withinMs);

    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.failure, failure);
    QCOMPARE(result.httpStatus, status);
    QCOMPARE(result.body.size(), body.size());
    QCOMPARE(result.body, body);
    // Checked only for answers: the expected content type is the value of the reply's first
    // header, or empty when the reply has no headers.
    if (outcome == Outcome::Answer) {
        const QByteArray contentType =
            reply.headers.isEmpty() ? QByteArray() : reply.headers.front().second;
        QCOMPARE(result.contentType, contentType);
    }
}

void TestFetchAnswer::refusedPortDoesNotOpen() {
    // An address where nothing accepts connections.
    const QByteArray base = RefusingAddress();
    const lookup::FetchResult result =
        lookup::FetchAnswer(lookup::BuildRequestAddress("red", base));
    QCOMPARE(result.outcome, Outcome::AddressNotOpened);
    QCOMPARE(result.failure, Failure::ConnectionRefused);
    QVERIFY(result.body.isEmpty());
    QCOMPARE(result.httpStatus, 0);
}

void TestFetchAnswer::sendsUserAgentAndAddress() {
    LocalSuggestionServer server;
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"red apple", "1200"}})));
    // After NormalizeKeyword and BuildRequestAddress the target shows the outer blanks dropped,
    // inner spaces as '+', '&' as %26, '+' as %2B, the two high bytes as %C3%A9, the tab as %09
    // and '~' left as it is.
    QByteArray keyword = "  salt & c++ caf\xC3\xA9\t~ ";
    lookup::NormalizeKeyword(keyword);
    lookup::FetchAnswer(lookup::BuildRequestAddress(keyword, server.BaseAddress()));

    // Exactly one request reached the server.
    const QList<ReceivedRequest> requests = server.Requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].method, QByteArray("GET"));
    QCOMPARE(requests[0].target, QByteArray("/complete/search?output=toolbar&q=salt+%26+c%2B%2B+"
                                            "caf%C3%A9%09~&ie=UTF-8&oe=UTF-8"));
    QCOMPARE(requests[0].Header("User-Agent"), QByteArray(lookup::kUserAgent));
}

void TestFetchAnswer::keptAliveServerAnswersEachFetch() {
    // The responder's index counts requests from 0, so fetch n expects "answer number n" and both
    // requests can share one kept-alive connection.
    LocalSuggestionServer server({.keepAlive = true});
    server.SetResponder([](const ReceivedRequest&, int index) {
        return ServerReply::Answer("answer number " + QByteArray::number(index));
    });
    for (int fetch = 0; fetch < 2; ++fetch) {
        QElapsedTimer clock;
        clock.start();
        const lookup::FetchResult result =
            lookup::FetchAnswer(lookup::BuildRequestAddress("red", server.BaseAddress()));
        // The body's length ends the answer; a fetch that waited for the close would be
        // ended by the silence time-out instead.
        QCOMPARE_LT(clock.elapsed(), lookup::kReceiveTimeoutMs);
        QCOMPARE(result.outcome, Outcome::Answer);
        QCOMPARE(result.errorText, QString());
        QCOMPARE(result.httpStatus, 200);
        QCOMPARE(result.body, "answer number " + QByteArray::number(fetch));
    }
    QCOMPARE(server.RequestCount(), 2);
}

void TestFetchAnswer::programAsksOverTls() {
    // The real service is asked over HTTPS; without a TLS backend every search would fail.
    QVERIFY(lookup::BuildRequestAddress("red+apple")
                .startsWith("https://www.google.com/complete/search?output=toolbar&q=red+apple"));
    QVERIFY2(QSslSocket::supportsSsl(), "Qt Network has no working TLS backend");
}

void TestFetchAnswer::verifiesTheCertificate_data() {
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("elsewhere"); // the certificate names another host
    // reasons counts the "; "-separated reasons in the insecure message, from 1 for one fault to 2
    // for an untrusted certificate that also names another host.
    QTest::addColumn<int>("reasons");    // 0: the answer arrives

    QTest::newRow("self-signed, not trusted") << false << false << 1;
    QTest::newRow("not trusted, for another name") << false << true << 2;
    QTest::newRow("trusted, for another name") << true << true << 1;
    QTest::newRow("trusted by the client") << true << false << 0;
}

void TestFetchAnswer::verifiesTheCertificate() {
    QFETCH(bool, trusted);
    QFETCH(bool, elsewhere);
    QFETCH(int, reasons);

    // The scope guard restores the saved default configuration on every exit, including a failed
    // QCOMPARE's early return.
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(before); });
    if (trusted) {
        QSslConfiguration trusting = before;
        // The fetch takes its trust from the default configuration, so adding the local server's
        // certificate as a CA there makes it trusted.
        trusting.addCaCertificate(LocalServerCertificate(elsewhere));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    LocalSuggestionServer server({.tls = true, .elsewhere = elsewhere});
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"red apple", "1200"}})));
    const lookup::FetchResult result =
        lookup::FetchAnswer(lookup::BuildRequestAddress("red", server.BaseAddress()));

    // At least one connection reached the server, so a failure comes from checking the certificate
    // and not from connecting.
    QCOMPARE_GE(server.ConnectionCount(), 1);
    if (reasons == 0) {
        QCOMPARE(result.outcome, Outcome::Answer);
        QCOMPARE(result.body, MakeSuggestionAnswer({{"red apple", "1200"}}));
        QCOMPARE(server.RequestCount(), 1);
        QVERIFY(lookup::DescribeFetchFailure(result).isEmpty());
        return;
    }
    QCOMPARE(result.outcome, Outcome::AddressNotOpened);
    QCOMPARE(result.failure, Failure::Insecure);
    QCOMPARE(result.httpStatus, 0);
    QVERIFY(result.body.isEmpty());
    // Not one byte of the request went over the refused connection.
    QCOMPARE(server.RequestCount(), 0);
    const QString prefix = "The connection to the suggestion service is not secure: ";
    const QString message = lookup::DescribeFetchFailure(result);
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    // The reasons follow the prefix and are split on "; "; each one must have text.
    const QStringList given = message.sliced(prefix.size()).split("; ");
    QCOMPARE(given.size(), reasons);
    for (const QString& reason : given)
        QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(message));
}

void TestFetchAnswer::describesFailure_data() {
    QTest::addColumn<lookup::FetchResult>("result");
    QTest::addColumn<QString>("message");

    const QString unreachable = "Could not reach the suggestion service.";
    // Only 2xx statuses give an empty message; 301 is reported like any refusal because the status
    // is what came back.
    QTest::newRow("200") << Fetched(Outcome::Answer, Failure::None, 200) << QString();
    QTest::newRow("204") << Fetched(Outcome::Answer, Failure::None, 204) << QString();
    QTest::newRow("429") << Fetched(Outcome::Answer, Failure::None, 429)
                         << "The suggestion service refused the request (HTTP 429).";
    QTest::newRow("503") << Fetched(Outcome::Answer, Failure::None, 503)
                         << "The suggestion service refused the request (HTTP 503).";
    QTest::newRow("301 not followed") << Fetched(Outcome::Answer, Failure::None, 301)
                                      << "The suggestion service refused the request (HTTP 301).";
    QTest::newRow("refused") << Fetched(Outcome::AddressNotOpened, Failure::ConnectionRefused)
                             << unreachable;
    QTest::newRow("host not found")
        << Fetched(Outcome::AddressNotOpened, Failure::HostNotFound) << unreachable;
    QTest::newRow("other") << Fetched(Outcome::AddressNotOpened, Failure::Other) << unreachable;
    QTest::newRow("timed out") << Fetched(Outcome::AddressNotOpened, Failure::TimedOut)
                               << "The suggestion service did not answer in time.";
    QTest::newRow("redirect loop")
        << Fetched(Outcome::AddressNotOpened, Failure::TooManyRedirects)
        << "The suggestion service redirected the request too many times.";
    // A failed session has its own message even with Failure::None.
    QTest::newRow("no session") << Fetched(Outcome::NoSession)
                                << "Could not open a network session.";
    // The SSL error text is appended to the prefix exactly as stored.
    QTest::newRow("insecure")
        << Fetched(Outcome::AddressNotOpened, Failure::Insecure, 0,
                   "The certificate is self-signed, and untrusted")
        << "The connection to the suggestion service is not secure: The certificate is "
           "self-signed, and untrusted";
}

void TestFetchAnswer::describesFailure() {
    QFETCH(lookup::FetchResult, result);
    QFETCH(QString, message);
    QCOMPARE(lookup::DescribeFetchFailure(result), message);
}

void TestFetchAnswer::withoutTheModule_data() {
    QTest::addColumn<QString>("module"); // a file name in a scratch folder, or a path

    // Relative names are looked up in the scratch folder: the first is never created, text.so is
    // written below as plain text, and the Qt Core library loads but lacks the entry point.
    QTest::newRow("no such file") << "liborvalis_fetch.so";
    QTest::newRow("not a library") << "text.so";
    QTest::newRow("a library without the entry point")
        << QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");
}

// Where the network module cannot be opened no request leaves: a fetch, alone or on a
// run's connection, ends as without network access, which the user is told. Found again,
// the module serves the next fetch.
void TestFetchAnswer::withoutTheModule() {
    QFETCH(QString, module);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QFile text(scratch.filePath(QStringLiteral("text.so")));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a library\n") > 0);
    text.close();
    // An absolute path is used as it is; a missing Qt Core library skips that row rather than
    // failing it.
    const QString path = QDir::isAbsolutePath(module) ? module : scratch.filePath(module);
    if (QDir::isAbsolutePath(module) && !QFile::exists(module))
        QSKIP("Qt Core is not where QLibraryInfo says");

    LocalSuggestionServer server;
    server.SetDefaultReply(ServerReply::Answer(MakeSuggestionAnswer({{"red apple", "1200"}})));
    const QByteArray address = lookup::BuildRequestAddress("red", server.BaseAddress());
    // The guard resets the module choice on any early return, the same reset that the end of the
    // test relies on to load the module again.
    lookup::SetFetchModule(path);
    auto restore = qScopeGuard([] { lookup::SetFetchModule({}); });

    const lookup::FetchResult alone = lookup::FetchAnswer(address);
    QCOMPARE(alone.outcome, Outcome::NoSession);
    QCOMPARE(alone.failure, Failure::None);
    // The reason is kept in errorText even though failure stays None.
    QVERIFY(!alone.errorText.isEmpty());
    QCOMPARE(lookup::DescribeFetchFailure(alone), "Could not open a network session.");
    {
        // A connection made while the module cannot load has no session and a problem text, and a
        // fetch over it still ends as NoSession.
        lookup::FetchConnection connection;
        QCOMPARE(connection.Session(), nullptr);
        QVERIFY(!connection.Problem().isEmpty());
        lookup::FetchOptions options;
        options.connection = &connection;
        QCOMPARE(lookup::FetchAnswer(address, options).outcome, Outcome::NoSession);
    }
    // Neither fetch sent a request to the server.
    QCOMPARE(server.RequestCount(), 0);

    // Dismissed because the reset is now done by hand before the last fetch.
    restore.dismiss();
    lookup::SetFetchModule({});
    const lookup::FetchResult found = lookup::FetchAnswer(address);
    QCOMPARE(found.outcome, Outcome::Answer);
    QCOMPARE(found.httpStatus, 200);
    QCOMPARE(server.RequestCount(), 1);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFetchAnswer)
#include "test_fetch_answer.moc"
