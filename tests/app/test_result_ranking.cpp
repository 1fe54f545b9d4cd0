/*
 * Table-driven Qt tests for three result helpers. ParseCount reads the number at the front of a
 * count text. RankSuggestions turns a suggestion table into numbered rows and may slip in one row
 * for the user's own keyword. AddToList merges phrases found by an expansion run into an existing
 * list. Each `_data` method declares columns and named rows, and the matching slot fetches one row
 * and compares the helper's output with it. MakeTable builds the lookup table from plain
 * byte-array lists, so each ranking row states only texts.
 */
#include "app/ListAddition.h"
#include "app/ResultRanking.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <optional>

using Rows = std::vector<app::ResultRow>;
using Texts = QList<QByteArray>;
// QTest columns can only hold types registered with the meta-type system, so both column types are
// declared here.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Copies suggestion and count texts by index. counts.value(i) yields an empty array when counts is
// shorter, and the ranking reads that as a count without a number.
lookup::SuggestionTable MakeTable(const Texts& suggestions, const Texts& counts,
                                  const QByteArray& ownKeyword, const QByteArray& ownCount) {
    lookup::SuggestionTable table;
    for (int i = 0; i < suggestions.size(); ++i) {
        table.suggestions[i] = suggestions[i];
        table.popularities[i] = counts.value(i);
    }
    table.count = static_cast<int>(suggestions.size());
    table.ownKeyword = ownKeyword;
    table.ownPopularity = ownCount;
    return table;
}

} // namespace

class TestResultRanking : public QObject {
    Q_OBJECT
private slots:
    void parseCount_data();
    void parseCount();
    void parseCountIgnoresLocale();
    void ranking_data();
    void ranking();
    void addToList_data();
    void addToList();
};

void TestResultRanking::parseCount_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<double>>("value");
    QTest::newRow("digits") << QByteArray("1200") << std::optional<double>(1200);
    QTest::newRow("leading blanks and tab") << QByteArray(" \t 42") << std::optional<double>(42);
    QTest::newRow("fraction") << QByteArray("2.5") << std::optional<double>(2.5);
    QTest::newRow("exponent") << QByteArray("1e3") << std::optional<double>(1000);
    QTest::newRow("sign") << QByteArray("-7") << std::optional<double>(-7);
    QTest::newRow("plus sign") << QByteArray("+7") << std::optional<double>(7);
    QTest::newRow("trailing text ignored")
        << QByteArray("300 queries") << std::optional<double>(300);
    // An empty text and text with no leading number both give no value rather than zero.
    QTest::newRow("empty") << QByteArray() << std::optional<double>();
    QTest::newRow("no number") << QByteArray("many") << std::optional<double>();
    // Only one sign may lead, so "+-1" reads as no number at all.
    QTest::newRow("two signs") << QByteArray("+-1") << std::optional<double>();
    // Reading stops at the comma, so "2,5" keeps only its leading 2.
    QTest::newRow("comma is no decimal point") << QByteArray("2,5") << std::optional<double>(2);
}

void TestResultRanking::parseCount() {
    QFETCH(QByteArray, text);
    QFETCH(std::optional<double>, value);
    QCOMPARE(app::ParseCount(text), value);
}

void TestResultRanking::parseCountIgnoresLocale() {
    // A German locale's decimal comma must not change how counts read. The locale is
    // compiled into a folder of the test's own, so it needs no system-wide install.
    QTemporaryDir locales;
    const QString name = QStringLiteral("de_DE.UTF-8");
    // localedef exits non-zero when it or the locale source is missing, and the test is skipped
    // rather than failed.
    if (QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8", locales.filePath(name)}) != 0)
        QSKIP("localedef or the de_DE source (Debian package locales) is missing");
    // LOCPATH makes the C library look for locales in the temporary folder, and it must be set
    // before setlocale asks for the name.
    qputenv("LOCPATH", locales.path().toLocal8Bit());
    QVERIFY(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
    // The platform's own reading is taken under the German locale to prove the locale really took
    // effect.
    const double platformReading = std::strtod("2.5", nullptr);
    const std::optional<double> value = app::ParseCount("2.5");
    // The locale and LOCPATH are restored before any QCOMPARE, since a failing compare returns
    // from the slot and would leave them set for later tests.
    std::setlocale(LC_NUMERIC, "C");
    qunsetenv("LOCPATH");
    QCOMPARE(platformReading, 2.0); // the locale is in force: the C library stops at '.'
    QCOMPARE(value, std::optional<double>(2.5));
}

void TestResultRanking::ranking_data() {
    QTest::addColumn<Texts>("suggestions");
    QTest::addColumn<Texts>("counts");
    QTest::addColumn<QByteArray>("ownKeyword");
    QTest::addColumn<QByteArray>("ownCount");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("empty table") << Texts{} << Texts{} << QByteArray() << QByteArray() << Rows{};
    QTest::newRow("no own count: answer order")
        << Texts{"a", "b", "c"} << Texts{"30", "20", "10"} << QByteArray() << QByteArray()
        << Rows{{"1", "a", "30"}, {"2", "b", "20"}, {"3", "c", "10"}};
    // The own count 500 equals b's 500, which is not smaller, so the own row goes after b and
    // before c's 300, and the ranks are renumbered 1 to 4.
    QTest::newRow("own row before the first smaller count")
        << Texts{"a", "b", "c"} << Texts{"900", "500", "300"} << QByteArray("own")
        << QByteArray("500")
        << Rows{{"1", "a", "900"}, {"2", "b", "500"}, {"3", "own", "500"}, {"4", "c", "300"}};
    // Every listed count is above the own count of 100, so no place is found and no own row
    // appears.
    QTest::newRow("no smaller count: no own row")
        << Texts{"a", "b", "c"} << Texts{"900", "500", "300"} << QByteArray("own")
        << QByteArray("100") << Rows{{"1", "a", "900"}, {"2", "b", "500"}, {"3", "c", "300"}};
    // The own count 10 exceeds a's 5, so the own row takes rank 1.
    QTest::newRow("own row first")
        << Texts{"a", "b"} << Texts{"5", "1"} << QByteArray("own") << QByteArray("10")
        << Rows{{"1", "own", "10"}, {"2", "a", "5"}, {"3", "b", "1"}};
    // b's empty count is compared as a's 900, which is not below 800. The own row therefore lands
    // before c, while b keeps its empty counter text.
    QTest::newRow("count without a number takes the previous one")
        << Texts{"a", "b", "c"} << Texts{"900", "", "300"} << QByteArray("own") << QByteArray("800")
        << Rows{{"1", "a", "900"}, {"2", "b", ""}, {"3", "own", "800"}, {"4", "c", "300"}};
    // With no earlier number to borrow, "n/a" is not smaller than 10. b's 5 is, so the own row
    // goes second.
    QTest::newRow("first count without a number compares as none")
        << Texts{"a", "b"} << Texts{"n/a", "5"} << QByteArray("own") << QByteArray("10")
        << Rows{{"1", "a", "n/a"}, {"2", "own", "10"}, {"3", "b", "5"}};
    // An own count that does not parse puts no own row anywhere.
    QTest::newRow("own count without a number places no own row")
        << Texts{"a", "b"} << Texts{"5", "1"} << QByteArray("own") << QByteArray("lots")
        << Rows{{"1", "a", "5"}, {"2", "b", "1"}};
    // Every count is below 4, yet only one own row appears, at the first place found.
    QTest::newRow("at most one own row")
        << Texts{"a", "b", "c"} << Texts{"3", "2", "1"} << QByteArray("own") << QByteArray("4")
        << Rows{{"1", "own", "4"}, {"2", "a", "3"}, {"3", "b", "2"}, {"4", "c", "1"}};
}

void TestResultRanking::ranking() {
    QFETCH(Texts, suggestions);
    QFETCH(Texts, counts);
    QFETCH(QByteArray, ownKeyword);
    QFETCH(QByteArray, ownCount);
    QFETCH(Rows, rows);
    const Rows actual = app::RankSuggestions(MakeTable(suggestions, counts, ownKeyword, ownCount));
    // The sizes are compared first so the index loop below stays within both vectors. Each field
    // is then checked alone so a failure names the field that differs.
    QCOMPARE(actual.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(actual[i].rank, rows[i].rank);
        QCOMPARE(actual[i].keyword, rows[i].keyword);
        QCOMPARE(actual[i].counter, rows[i].counter);
    }
}

using Found = QList<QPair<QByteArray, QList<int>>>; // phrase, requests that found it
using Again = QList<QPair<int, QString>>;
using Table = QList<QStringList>;
// Found pairs a phrase with the indexes of the requests that found it, and Again pairs a row index
// of the present list with its message.
Q_DECLARE_METATYPE(Found)
Q_DECLARE_METATYPE(Again)

void TestResultRanking::addToList_data() {
    QTest::addColumn<Table>("present");
    QTest::addColumn<Found>("found");
    QTest::addColumn<Again>("again");
    QTest::addColumn<Table>("added");
    // The present ranks are 2, 1 and 7. New rows are numbered on from the highest, 7, not from the
    // row count.
    const Table list{{"2", "red apple pie", ""}, {"1", "red apple", "900"}, {"7", "Apfel", ""}};
    QTest::newRow("nothing found adds nothing") << list << Found{} << Again{} << Table{};
    // "red apple" sits at index 1 of the list, and requests 0 and 1 are named a and b, hence the
    // message.
    QTest::newRow("a phrase the list holds keeps its row")
        << list << Found{{"red apple", {0, 1}}} << Again{{1, "Found by 2 of 3 requests: a, b"}}
        << Table{};
    // "red apple pie" is already row 0 and is reported again, while the two new phrases get ranks
    // 8 and 9 in the order found.
    QTest::newRow("new ones numbered on from the highest rank, in the run's order")
        << list << Found{{"pie crust", {0, 2}}, {"red apple pie", {1}}, {"tree", {2}}}
        << Again{{0, "Found by 1 of 3 requests: b"}}
        << Table{{"8", "pie crust", ""}, {"9", "tree", ""}};
    // The merge's sameness: case, normalisation and full folding.
    QTest::newRow("the same phrase in capitals or decomposed")
        << Table{{"1", "caf\u00E9 stra\u00DFe", ""}} << Found{{"CAFE\xCC\x81 STRASSE", {0}}}
        << Again{{0, "Found by 1 of 3 requests: a"}} << Table{};
    // With no ranks present, numbering starts at 1.
    QTest::newRow("an empty list starts at 1") << Table{} << Found{{"x", {0}}, {"y", {0}}}
                                               << Again{} << Table{{"1", "x", ""}, {"2", "y", ""}};
}

void TestResultRanking::addToList() {
    QFETCH(Table, present);
    QFETCH(Found, found);
    QFETCH(Again, again);
    QFETCH(Table, added);
    // Three requests are sent and named a, b and c. Each found phrase becomes a keyword with an
    // empty middle field and its request indexes.
    lookup::ExpansionResult result;
    result.requestsSent = 3;
    for (const auto& [text, requests] : found)
        result.keywords.push_back({text, {}, requests});
    const app::ListAddition addition = app::AddToList(present, result, {"a", "b", "c"});
    QCOMPARE(addition.foundAgain, again);
    QCOMPARE(addition.rows, added);
    // foundBy is checked to hold one entry per added row.
    QCOMPARE(addition.foundBy.size(), added.size());
}

// No QApplication is created, since these tests touch no widgets.
QTEST_APPLESS_MAIN(TestResultRanking)
#include "test_result_ranking.moc"
