// The pacing of requests per host, shared by every run of the process.
#include "lookup/HostPacer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>

using namespace std::chrono_literals;
using lookup::HostPacer;

namespace {

// Long enough that "waited" and "went at once" cannot be confused on a loaded machine.
constexpr auto kGap = 1500ms;
constexpr qint64 kAtOnceMs = 1000;

// A distinct port per case, so that the process-wide pacer starts fresh for each.
QString FreshHost(const char* host = "127.0.0.1") {
    static int port = 20000;
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(host)).arg(++port);
}

} // namespace

class TestHostPacer : public QObject {
    Q_OBJECT
private slots:
    void hostOf_data();
    void hostOf();
    void secondRequest_data();
    void secondRequest();
    void waitsWhileARequestIsInFlight();
    void cancelEndsTheWait();
    void cancelledBeforeTheWait();
};

void TestHostPacer::hostOf_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("host");
    QTest::newRow("https, default port")
        << QByteArray("https://www.google.com/complete/search?q=a") << "www.google.com:443";
    QTest::newRow("http, default port") << QByteArray("http://Example.ORG/x") << "example.org:80";
    QTest::newRow("a base with a port") << QByteArray("http://127.0.0.1:8123") << "127.0.0.1:8123";
    QTest::newRow("a base with a port and a path")
        << QByteArray("http://127.0.0.1:8123/ac/?q=a") << "127.0.0.1:8123";
}

void TestHostPacer::hostOf() {
    QFETCH(QByteArray, address);
    QFETCH(QString, host);
    QCOMPARE(HostPacer::HostOf(address), host);
}

void TestHostPacer::secondRequest_data() {
    QTest::addColumn<bool>("sameHost");
    QTest::addColumn<bool>("waits");
    QTest::newRow("to the same host waits out the gap") << true << true;
    QTest::newRow("to another host goes at once") << false << false;
}

void TestHostPacer::secondRequest() {
    QFETCH(bool, sameHost);
    QFETCH(bool, waits);
    HostPacer& pacer = HostPacer::Shared();
    const QString first = FreshHost();
    const QString second = sameHost ? first : FreshHost("localhost");
    QElapsedTimer clock;
    clock.start();
    {
        HostPacer::Turn turn = pacer.WaitForTurn(first, kGap);
        QVERIFY(turn);
    }
    QCOMPARE_LT(clock.elapsed(), kAtOnceMs); // a host never asked goes at once
    clock.restart();
    HostPacer::Turn turn = pacer.WaitForTurn(second, kGap);
    QVERIFY(turn);
    if (waits)
        QCOMPARE_GE(clock.elapsed(), kGap.count());
    else
        QCOMPARE_LT(clock.elapsed(), kAtOnceMs);
}

void TestHostPacer::waitsWhileARequestIsInFlight() {
    // A request still running holds the next one to its host; the gap counts from its end.
    HostPacer& pacer = HostPacer::Shared();
    const QString host = FreshHost();
    HostPacer::Turn running = pacer.WaitForTurn(host, 0ms);
    std::atomic<qint64> grantedAfterMs{-1};
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QThread> other(QThread::create([&] {
        HostPacer::Turn turn = pacer.WaitForTurn(host, 0ms);
        grantedAfterMs = clock.elapsed();
    }));
    other->start();
    QTest::qWait(int(kAtOnceMs));
    QCOMPARE(grantedAfterMs.load(), -1);
    running.Release();
    QVERIFY(other->wait(10000));
    QCOMPARE_GE(grantedAfterMs.load(), kAtOnceMs);
}

void TestHostPacer::cancelEndsTheWait() {
    HostPacer& pacer = HostPacer::Shared();
    const QString host = FreshHost();
    pacer.WaitForTurn(host, 0ms).Release();
    std::atomic<bool> cancelled{false};
    std::atomic<bool> granted{true};
    std::atomic<bool> ended{false};
    std::unique_ptr<QThread> waiting(QThread::create([&] {
        granted = bool(pacer.WaitForTurn(host, 60s, &cancelled));
        ended = true;
    }));
    waiting->start();
    QTest::qWait(200);
    QVERIFY(!ended);
    QElapsedTimer clock;
    clock.start();
    cancelled = true;
    pacer.WakeAll();
    QVERIFY(waiting->wait(10000));
    QCOMPARE_LT(clock.elapsed(), kAtOnceMs);
    QVERIFY(!granted);
    // The cancelled wait took nothing: the host's gap still counts from the last request.
    HostPacer::Turn next = pacer.WaitForTurn(host, 0ms);
    QVERIFY(next);
}

void TestHostPacer::cancelledBeforeTheWait() {
    const std::atomic<bool> cancelled{true};
    HostPacer::Turn turn = HostPacer::Shared().WaitForTurn(FreshHost(), 0ms, &cancelled);
    QVERIFY(!turn);
}

QTEST_GUILESS_MAIN(TestHostPacer)
#include "test_host_pacer.moc"
