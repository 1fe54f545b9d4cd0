/*
 * Checks textout::FindTopics by building TopicRow lists from short strings, running them through
 * it, and comparing each returned topic against the expected lines in order, with each topic
 * rendered as one line of text. The table-driven topics case covers grouping by words, nesting of
 * parts, the introduction, comparison and buying groups, heading choice and topic order.
 * everyRowOnce generates 200 rows and checks two things: each topic's rows are exactly its own
 * rows plus its parts' rows, and every row lands in exactly one topic.
 */
#include "textout/PageTopics.h"

#include <QTest>

using textout::Topic;
using textout::TopicRow;

namespace {

// "Q make home": a question about "make" and "home"; "-" another row, "C" a comparison,
// "B" a buying row, "T" the title's own phrase; nothing after the letter: an empty key.
TopicRow RowOf(const QString& text) {
    TopicRow row;
    // text.at(0) needs a non-empty string; every row string here starts with its marker letter,
    // and "-" or any other letter leaves role as TopicRow sets it by default.
    switch (text.at(0).unicode()) {
    case u'Q':
        row.role = TopicRow::Role::Question;
        break;
    case u'C':
        row.role = TopicRow::Role::Comparison;
        break;
    case u'B':
        row.role = TopicRow::Role::Buying;
        break;
    case u'T':
        row.isTitle = true;
        break;
    default:
        break;
    }
    // Drops the marker and splits on spaces, skipping empty parts, so "- home make" gives ["home",
    // "make"] and "Q" or "-" give an empty key.
    row.key = text.mid(1).split(u' ', Qt::SkipEmptyParts);
    return row;
}

QString RowsText(const QList<int>& rows) {
    QStringList numbers;
    for (const int row : rows)
        numbers.append(QString::number(row));
    return numbers.join(u' ');
}

// "recipe: 0 1 @0 [easy recipe: 1 @1]": key (or kind), rows, heading row, parts.
QString Describe(const Topic& topic) {
    QString name = topic.key.join(u' ');
    // Only Words topics are named by their key; the other kinds print a fixed name and their key
    // is not shown.
    switch (topic.kind) {
    case Topic::Kind::Introduction:
        name = QStringLiteral("introduction");
        break;
    case Topic::Kind::Comparisons:
        name = QStringLiteral("comparisons");
        break;
    case Topic::Kind::Buying:
        name = QStringLiteral("buying");
        break;
    case Topic::Kind::Words:
        break;
    }
    QString text = name + QStringLiteral(": ") + RowsText(topic.rows) + QStringLiteral(" @") +
                   QString::number(topic.heading);
    for (const textout::TopicPart& part : topic.parts) {
        text += QStringLiteral(" [") + part.key.join(u' ') + QStringLiteral(": ") +
                RowsText(part.rows) + QStringLiteral(" @") + QString::number(part.heading) + u']';
    }
    return text;
}

} // namespace

class TestPageTopics : public QObject {
    Q_OBJECT
private slots:
    void topics_data();
    void topics();
    void everyRowOnce();
};

void TestPageTopics::topics_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("topics");

    QTest::newRow("same words, one topic, in any order")
        << QStringList{"Q make home", "- home make"} << QStringList{"home make: 0 1 @0"};
    QTest::newRow("a row holding a topic's words and more sits under it")
        << QStringList{"- recipe", "- recipe easy", "- recipe easy quick"}
        << QStringList{"recipe: 0 1 2 @0 [easy recipe: 1 2 @1]"};
    // Row 2 holds both words; the expectation places it under "calories", which has three rows
    // against the one row of "recipe", and lists "calories" first.
    QTest::newRow("under the heavier of two topics it holds")
        << QStringList{"- recipe", "- calories", "- recipe calories", "- calories"}
        << QStringList{"calories: 1 2 3 @1 [calories recipe: 2 @2]", "recipe: 0 @0"};
    QTest::newRow("nothing left is the introduction, always first")
        << QStringList{"- recipe", "- recipe easy", "Q", "-"}
        << QStringList{"introduction: 2 3 @2", "recipe: 0 1 @0 [easy recipe: 1 @1]"};
    // The title row 0 joins the introduction, but the heading goes to row 1.
    QTest::newRow("the title's own phrase names nothing where another can")
        << QStringList{"T", "-"} << QStringList{"introduction: 0 1 @1"};
    QTest::newRow("comparisons together, whatever their words")
        << QStringList{"C white", "C rye", "- recipe", "C white"}
        << QStringList{"comparisons: 0 1 3 @0 [rye: 1 @1]", "recipe: 2 @2"};
    QTest::newRow("lone buying rows together; with a topic they stay in it")
        << QStringList{"- recipe", "B price", "B cheap", "B best recipe"}
        << QStringList{"recipe: 0 3 @0 [best recipe: 3 @3]", "buying: 1 2 @1 [cheap: 2 @2]"};
    QTest::newRow("buying words that come back are a topic")
        << QStringList{"B price", "- recipe", "B price"}
        << QStringList{"price: 0 2 @0", "recipe: 1 @1"};
    QTest::newRow("a question with exactly the topic's words names it")
        << QStringList{"- make", "Q make home", "Q make", "- make home"}
        << QStringList{"make: 0 1 2 3 @2 [home make: 1 3 @1]"};
    QTest::newRow("else the best-ranked question, whose words are then no part")
        << QStringList{"- make", "Q make home", "- make home"} << QStringList{"make: 0 1 2 @1"};
    // Expects "c", with two rows, ahead of "a" and "b", and "a" before "b" as it comes first.
    QTest::newRow("the first rows weigh most") << QStringList{"- a", "- b", "- c", "- c"}
                                               << QStringList{"c: 2 3 @2", "a: 0 @0", "b: 1 @1"};
    QTest::newRow("stems counted once")
        << QStringList{"- pie pie", "- pie"} << QStringList{"pie: 0 1 @0"};
    QTest::newRow("no row") << QStringList{} << QStringList{};
}

void TestPageTopics::topics() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, topics);
    QList<TopicRow> input;
    for (const QString& row : rows)
        input.append(RowOf(row));
    QStringList found;
    for (const Topic& topic : textout::FindTopics(input))
        found.append(Describe(topic));
    // Comparing the lists checks both the text of each topic and the order FindTopics returns them
    // in.
    QCOMPARE(found, topics);
}

// However the rows fall, each is in one topic, and in a topic's own rows or one part.
void TestPageTopics::everyRowOnce() {
    const QStringList words{"a", "b", "c", "d"};
    QList<TopicRow> rows;
    for (int i = 0; i < 200; ++i) {
        TopicRow row;
        // Roles cycle through the enum values 0 to 3 by row index.
        row.role = static_cast<TopicRow::Role>(i % 4);
        for (int w = 0; w < words.size(); ++w) {
            // Word w goes in when i*7 + w*3 is a multiple of w + 2: row 0 gets "a b" and row 1
            // gets no word at all, so empty keys are covered too.
            if ((i * 7 + w * 3) % (w + 2) == 0)
                row.key.append(words[w]);
        }
        rows.append(row);
    }
    QList<int> seen(rows.size(), 0);
    for (const Topic& topic : textout::FindTopics(rows)) {
        QList<int> inTopic = topic.ownRows;
        for (const textout::TopicPart& part : topic.parts)
            inTopic += part.rows;
        // Own rows and part rows are concatenated unsorted, so sorting comes before the comparison
        // with topic.rows, which this expects in ascending order.
        std::sort(inTopic.begin(), inTopic.end());
        QCOMPARE(inTopic, topic.rows);
        for (const int row : topic.rows)
            ++seen[row];
    }
    // Every index must be counted exactly once: zero means a row was dropped, two means it sat in
    // two topics.
    QCOMPARE(seen, QList<int>(rows.size(), 1));
}

QTEST_APPLESS_MAIN(TestPageTopics)
#include "test_page_topics.moc"
