// The filter bar's count as a screen reader meets it through Qt's interface: named
// "Shown", the count itself in its description. test_filter_count_atspi follows it, and
// its change events, onto the accessibility bus.
#include "controls/CFilterBar.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

class TestFilterCount : public QObject {
    Q_OBJECT
private slots:
    void countIsDescribed();
};

void TestFilterCount::countIsDescribed() {
    CFilterBar bar({QStringLiteral("Questions"), QStringLiteral("Others")});
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QAccessibleInterface* count = QAccessible::queryAccessibleInterface(bar.ShownLabel());
    QVERIFY(count);
    for (const auto& [shown, total] : {std::pair{351, 351}, {48, 351}, {0, 0}}) {
        bar.SetShown(shown, total);
        const QString text = QStringLiteral("%1 of %2 shown").arg(shown).arg(total);
        QCOMPARE(bar.ShownLabel()->text(), text);
        QCOMPARE(count->text(QAccessible::Name), QStringLiteral("Shown"));
        QCOMPARE(count->text(QAccessible::Description), text);
    }
}

QTEST_MAIN(TestFilterCount)
#include "test_filter_count.moc"
