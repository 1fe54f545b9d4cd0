// Bing's and DuckDuckGo's answers: good ones, and whatever a hostile or broken service
// could send instead.
#include "lookup/OpenSearchAnswer.h"

#include <QTest>

using Texts = QList<QByteArray>;

namespace {

// Returns only the filled slots, the first table.count suggestions, so slots past the count never
// enter a comparison.
Texts Stored(const lookup::SuggestionTable& table) {
    return Texts(table.suggestions.begin(), table.suggestions.begin() + table.count);
}

// Builds an answer of the form ["a",["a 0","a 1",...]] holding count phrases; for example, count 2
// gives ["a",["a 0","a 1"]].
QByteArray ManyPhrases(int count) {
    QByteArray answer = "[\"a\",[";
    for (int i = 0; i < count; ++i)
        answer += (i ? ",\"a " : "\"a ") + QByteArray::number(i) + '"';
    return answer + "]]";
}

} // namespace

class TestOpenSearchAnswer : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void keepsAtMost200Phrases();
    void notAnswers_data();
    void notAnswers();
};

void TestOpenSearchAnswer::answers_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Texts>("phrases");

    QTest::newRow("Bing's form")
        << QByteArray("[\"heat pump\",[\"heat pump cost\",\"heat pump vs furnace\"]]")
        << Texts{"heat pump cost", "heat pump vs furnace"};
    // Only the first two elements are read; the empty-string list and the link list after the
    // phrases must not make the answer fail.
    QTest::newRow("DuckDuckGo's list form, with more elements after the phrases")
        << QByteArray("[\"heat pump\",[\"heat pump cost\"],[\"\"],[\"https://x\"]]")
        << Texts{"heat pump cost"};
    QTest::newRow("no phrases") << QByteArray("[\"zzqx\",[]]") << Texts{};
    QTest::newRow("white space around the JSON")
        << QByteArray(" \r\n[\"a\" , [ \"a b\" ] ]\n") << Texts{"a b"};
    QTest::newRow("escapes and non-ASCII")
        << QByteArray("[\"k\",[\"caf\\u00e9 \\\"cr\\u00e8me\\\"\",\"\xE3\x82\x8A\xE3\x82\x93\"]]")
        << Texts{"caf\xC3\xA9 \"cr\xC3\xA8me\"", "\xE3\x82\x8A\xE3\x82\x93"};
    // Besides tab, NUL, CR and LF, U+0085 and U+007F also turn into blanks, and blanks left at
    // either end are cut, so "\nred\r" becomes "red".
    QTest::newRow("control characters blanked, then trimmed")
        << QByteArray("[\"k\",[\"red\\tapple\\u0000pie\",\"\\nred\\r\",\"a\\u0085b\\u007f\"]]")
        << Texts{"red apple pie", "red", "a b"};
    QTest::newRow("empty and blank phrases dropped")
        << QByteArray("[\"k\",[\"\",\"   \",\"\\u0001\",\"kept\"]]") << Texts{"kept"};
    QTest::newRow("markup stays text")
        << QByteArray("[\"k\",[\"<b>bold</b> &amp; co\"]]") << Texts{"<b>bold</b> &amp; co"};
}

// Each good answer must parse, store exactly the expected phrases in order, and leave the
// popularity of every filled slot empty, since these answers carry none.
void TestOpenSearchAnswer::answers() {
    QFETCH(QByteArray, answer);
    QFETCH(Texts, phrases);
    lookup::SuggestionTable table;
    QVERIFY(lookup::ParseOpenSearchAnswer(answer, table));
    QCOMPARE(Stored(table), phrases);
    for (int slot = 0; slot < table.count; ++slot)
        QVERIFY(table.popularities[slot].isEmpty());
}

// With 5000 phrases the count stops at kSlotCount; the first slot holds "a 0" and the last "a
// 199", so the earliest phrases are kept in answer order and the rest are dropped.
void TestOpenSearchAnswer::keepsAtMost200Phrases() {
    lookup::SuggestionTable table;
    QVERIFY(lookup::ParseOpenSearchAnswer(ManyPhrases(5000), table));
    QCOMPARE(table.count, lookup::SuggestionTable::kSlotCount);
    QCOMPARE(table.suggestions.front(), QByteArray("a 0"));
    QCOMPARE(table.suggestions.back(), QByteArray("a 199"));
}

void TestOpenSearchAnswer::notAnswers_data() {
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a page") << QByteArray(
        "<!DOCTYPE html><html><body>Before you continue</body></html>");
    QTest::newRow("Google's XML") << QByteArray(
        "<?xml version=\"1.0\"?><toplevel><CompleteSuggestion><suggestion "
        "data=\"a\"/></CompleteSuggestion></toplevel>");
    QTest::newRow("cut off") << QByteArray("[\"heat pump\",[\"heat pump co");
    QTest::newRow("trailing garbage") << QByteArray("[\"k\",[\"a\"]]<html>");
    QTest::newRow("an object") << QByteArray("{\"query\":\"k\",\"suggestions\":[\"a\"]}");
    QTest::newRow("a string") << QByteArray("\"k\"");
    QTest::newRow("only the query") << QByteArray("[\"k\"]");
    QTest::newRow("second element a string") << QByteArray("[\"k\",\"a\"]");
    QTest::newRow("second element an object") << QByteArray("[\"k\",{\"a\":1}]");
    QTest::newRow("a number among the phrases") << QByteArray("[\"k\",[\"a\",42]]");
    QTest::newRow("null among the phrases") << QByteArray("[\"k\",[\"a\",null]]");
    QTest::newRow("nested arrays") << QByteArray("[\"k\",[[\"a\"],[\"b\"]]]");
    // Nesting far deeper than any real answer must still be refused.
    QTest::newRow("nested 100000 deep")
        << QByteArray("[\"k\",") + QByteArray(100000, '[') + QByteArray(100000, ']') + "]";
    QTest::newRow("invalid UTF-8") << QByteArray("[\"k\",[\"a\xFF\xFE\"]]");
}

// A refused answer must leave the table empty, even where good phrases come before the fault, as
// in "cut off" or "a number among the phrases", so no partial list survives a failure.
void TestOpenSearchAnswer::notAnswers() {
    QFETCH(QByteArray, answer);
    lookup::SuggestionTable table;
    QVERIFY(!lookup::ParseOpenSearchAnswer(answer, table));
    QCOMPARE(table.count, 0);
    QVERIFY(table.suggestions.front().isEmpty());
}

QTEST_GUILESS_MAIN(TestOpenSearchAnswer)
#include "test_open_search_answer.moc"
