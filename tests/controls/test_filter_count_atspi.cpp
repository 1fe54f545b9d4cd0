// The filter bar's count on the accessibility bus, where a screen reader reads it: Qt's
// AT-SPI bridge on xcb, with a session bus and an AT-SPI bus of the test's own
// (dbus-run-session starts them; the bridge is on with QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
#include "controls/CFilterBar.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTest>

namespace {

constexpr int kWithinMs = 10000;

// An object on the bus: the name of its connection and its path.
struct Node {
    QString service;
    QString path;
};

// A call answered while the event loop runs: the bridge that answers is this process's.
QDBusMessage Call(const QDBusConnection& bus, const Node& node, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    call.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(call, kWithinMs);
    const QDeadlineTimer deadline(kWithinMs);
    while (!pending.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pending.reply();
}

QList<Node> Children(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage reply = Call(bus, node, "org.a11y.atspi.Accessible", "GetChildren");
    QList<Node> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument array = reply.arguments().front().value<QDBusArgument>();
    array.beginArray();
    while (!array.atEnd()) {
        Node child;
        QDBusObjectPath path;
        array.beginStructure();
        array >> child.service >> path;
        array.endStructure();
        child.path = path.path();
        children.append(child);
    }
    array.endArray();
    return children;
}

QString Property(const QDBusConnection& bus, const Node& node, const QString& name) {
    const QDBusMessage reply = Call(bus, node, "org.freedesktop.DBus.Properties", "Get",
                                    {QStringLiteral("org.a11y.atspi.Accessible"), name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().front().value<QDBusVariant>().variant().toString();
}

// The first object named name under node, depth first; an empty node when none is.
Node Find(const QDBusConnection& bus, const Node& node, const QString& name, int depth = 0) {
    if (Property(bus, node, QStringLiteral("Name")) == name)
        return node;
    if (depth < 12) {
        for (const Node& child : Children(bus, node)) {
            if (Node found = Find(bus, child, name, depth + 1); !found.path.isEmpty())
                return found;
        }
    }
    return {};
}

const Node kRegistryRoot{QStringLiteral("org.a11y.atspi.Registry"),
                         QStringLiteral("/org/a11y/atspi/accessible/root")};

} // namespace

// The property changes the bus carried: their kind and the object's path.
class PropertyChanges : public QObject {
    Q_OBJECT
public:
    QList<QPair<QString, QString>> seen;

public slots:
    void Note(const QDBusMessage& message) {
        seen.append({message.arguments().value(0).toString(), message.path()});
    }
};

class TestFilterCountAtspi : public QObject {
    Q_OBJECT
private slots:
    void countIsOnTheBus();
};

void TestFilterCountAtspi::countIsOnTheBus() {
    const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    QVERIFY2(address.type() == QDBusMessage::ReplyMessage, qPrintable(address.errorMessage()));
    QDBusConnection bus = QDBusConnection::connectToBus(address.arguments().front().toString(),
                                                        QStringLiteral("orvalis-screen-reader"));
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));

    // A listener for description changes, as a screen reader registers one.
    PropertyChanges changes;
    QVERIFY(bus.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "PropertyChange",
                        &changes, SLOT(Note(QDBusMessage))));
    const QDBusMessage registered = Call(
        bus, {"org.a11y.atspi.Registry", "/org/a11y/atspi/registry"}, "org.a11y.atspi.Registry",
        "RegisterEvent", {QStringLiteral("object:property-change:accessible-description")});
    QVERIFY2(registered.type() == QDBusMessage::ReplyMessage,
             qPrintable(registered.errorMessage()));

    CFilterBar bar({QStringLiteral("Questions"), QStringLiteral("Others")});
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    bar.SetShown(351, 351);

    Node count;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const Node& application : Children(bus, kRegistryRoot)) {
                count = Find(bus, application, QStringLiteral("Shown"));
                if (!count.path.isEmpty())
                    return true;
            }
            return false;
        }(),
        kWithinMs);
    QCOMPARE(Property(bus, count, QStringLiteral("Description")),
             QStringLiteral("351 of 351 shown"));

    // The bridge learns of the listener in its own time: the count changes until it tells.
    int shown = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            bar.SetShown(++shown, 351);
            return changes.seen.contains({QStringLiteral("accessible-description"), count.path});
        }(),
        kWithinMs);
    QCOMPARE(Property(bus, count, QStringLiteral("Name")), QStringLiteral("Shown"));
    QCOMPARE(Property(bus, count, QStringLiteral("Description")),
             QStringLiteral("%1 of 351 shown").arg(shown));
}

QTEST_MAIN(TestFilterCountAtspi)
#include "test_filter_count_atspi.moc"
