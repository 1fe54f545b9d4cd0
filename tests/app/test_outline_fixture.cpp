// The page outline of realistic expansions, grouped by the program's own word lists: the
// sections a writer would take over, every row accounted for, no question twice.
#include "OutlineFixtures.h"
#include "analysis/Analyzer.h"
#include "app/OutlineSource.h"
#include "lookup/PhraseGroups.h"
#include "textout/PageOutline.h"

#include <QSet>
#include <QTest>

namespace {

// Groups each phrase separately, in input order, so groups[i] belongs to phrases[i] when both
// lists and the title go to MakeOutlineSource.
textout::OutlineSource SourceOf(const QString& language, const QString& title,
                                const QStringList& phrases) {
    const lookup::WordLists lists = lookup::WordListsFor(language);
    const lookup::PhraseGrouper grouper(lists);
    QList<lookup::PhraseGroup> groups;
    for (const QString& phrase : phrases)
        groups.append(grouper.GroupOf(phrase));
    return app::MakeOutlineSource(phrases, groups, title, language, lists);
}

// Collects only top-level headings, in outline order; subsection headings are left out.
QStringList SectionHeadings(const textout::PageOutline& outline) {
    QStringList headings;
    for (const textout::OutlineSection& section : outline.sections)
        headings.append(section.heading.text);
    return headings;
}

// The words a heading is about: its stems less the title's and the shaping words.
QString WordsOf(const QString& heading, const textout::OutlineSource& source) {
    const analysis::Analyzer analyzer(source.language);
    QSet<QString> dropped;
    for (const QString& text : source.notTopic + QStringList{source.title}) {
        for (const analysis::Word& word : analyzer.Words(text))
            dropped.insert(word.stem);
    }
    QStringList words;
    for (const analysis::Word& word : analyzer.Words(heading)) {
        if (!dropped.contains(word.stem))
            words.append(word.stem);
    }
    // Sorting and removing repeats turns the stems into an order-free key, so two headings built
    // from the same leftover stems in any order produce the same key and collide in the uniqueness
    // check.
    words.sort();
    words.removeDuplicates();
    return words.join(u' ');
}

} // namespace

// Data-driven test that builds the outline from each fixture's phrases and checks its shape: a
// section limit, each row covered exactly once, unique heading words, questions first in the
// closing list, the top-20 share, and expected placements.
class TestOutlineFixture : public QObject {
    Q_OBJECT
private slots:
    void outline_data();
    void outline();
};

void TestOutlineFixture::outline_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("phrases");
    // The expected opening section headings in order, compared as a prefix; the outline may
    // contain further sections after them.
    QTest::addColumn<QStringList>("sections");
    // A section's heading, a subsection's heading and a row it covers.
    QTest::addColumn<QList<QStringList>>("covered");

    // An empty middle entry in a covered triple means the row must be in the section's own covers.
    // For example, "how to make sour dough bread" must be covered directly by "How to make
    // sourdough bread?".
    QTest::newRow("en sourdough bread")
        << "en"
        << "sourdough bread" << fixture::kSourdoughBread
        << QStringList{"What is sourdough bread?",
                       "Sourdough bread recipe",
                       "How to make sourdough bread?",
                       "How many calories in sourdough bread?",
                       "Best sourdough bread",
                       "Sourdough bread vs white bread",
                       "Does sourdough bread have gluten?",
                       "Sourdough bread benefits",
                       "Is sourdough bread healthy?",
                       "Sourdough bread machine"}
        << QList<QStringList>{
               {"Sourdough bread recipe", "", "sourdough bread recipe for beginners"},
               {"Sourdough bread recipe", "Sourdough bread recipe with starter",
                "sourdough bread starter recipe"},
               {"How to make sourdough bread?", "", "how to make sour dough bread"},
               {"How to make sourdough bread?", "", "how to make sourdough bread at home"},
               {"How many calories in sourdough bread?", "", "sourdough bread calories per slice"},
               {"Does sourdough bread have gluten?", "Is sourdough bread gluten free?",
                "sourdough bread gluten free"},
               {"Sourdough bread vs white bread", "", "sourdough bread vs rye"},
               {"Best sourdough bread", "", "cheap sourdough bread"},
               {"Best sourdough bread", "", "sourdough bread price"}};
    // The two entries below the four expected headings name sections further down the outline. The
    // bare title phrase "wärmepumpe" is expected under "Lohnt sich eine Wärmepumpe?".
    QTest::newRow("de wärmepumpe")
        << "de"
        << "wärmepumpe" << fixture::kWaermepumpe
        << QStringList{"Lohnt sich eine Wärmepumpe?", "Wärmepumpe Förderung", "Wärmepumpe kaufen",
                       "Wärmepumpe kosten"}
        << QList<QStringList>{
               {"Lohnt sich eine Wärmepumpe?", "", "wärmepumpe"},
               {"Wärmepumpe Förderung", "", "wärmepumpe förderung kfw"},
               {"Wärmepumpe kaufen", "", "wärmepumpe testsieger"},
               {"Wärmepumpe kosten", "", "wärmepumpe kosten einfamilienhaus"},
               {"Wärmepumpe mit Photovoltaik", "", "wärmepumpe und photovoltaik"},
               {"Lohnt sich eine Wärmepumpe im Altbau?", "", "wärmepumpe altbau erfahrungen"}};
}

void TestOutlineFixture::outline() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, phrases);
    QFETCH(QStringList, sections);
    QFETCH(QList<QStringList>, covered);
    const textout::OutlineSource source = SourceOf(language, title, phrases);
    const textout::PageOutline outline = textout::BuildPageOutline(source);
    // When the environment variable is set, the Markdown is printed with LF line ends to stdout;
    // this output has no effect on the checks.
    if (qEnvironmentVariableIsSet("ORVALIS_PRINT_OUTLINE")) {
        QByteArray markdown = textout::MakeMarkdownOutline(outline);
        markdown.replace("\r\n", "\n");
        fwrite(markdown.constData(), 1, static_cast<size_t>(markdown.size()), stdout);
    }

    const QStringList headings = SectionHeadings(outline);
    QCOMPARE(headings.mid(0, sections.size()), sections);
    // Checks that the section count stays within kMostSections.
    QVERIFY(outline.sections.size() <= textout::kMostSections);

    // Every row once: under a heading or in the closing list.
    QStringList accounted = outline.title.covers + outline.alsoSearched;
    QSet<QString> headingWords;
    QStringList allHeadings;
    // The sorted union of the title's covers, the closing list and every heading's covers must
    // equal the sorted phrases. A row placed twice, or left out, changes the size or the content,
    // so the comparison fails.
    for (const textout::OutlineSection& section : outline.sections) {
        QVERIFY(section.subsections.size() <= textout::kMostSubsections);
        accounted += section.heading.covers;
        allHeadings.append(section.heading.text);
        for (const textout::OutlineHeading& subsection : section.subsections) {
            accounted += subsection.covers;
            allHeadings.append(subsection.text);
        }
    }
    // A heading key seen twice fails, and QVERIFY2 reports the second heading that produced it.
    for (const QString& heading : allHeadings) {
        const QString words = WordsOf(heading, source);
        QVERIFY2(!headingWords.contains(words), qPrintable(heading));
        headingWords.insert(words);
    }
    QStringList sortedAccounted = accounted;
    QStringList sortedPhrases = phrases;
    sortedAccounted.sort();
    sortedPhrases.sort();
    QCOMPARE(sortedAccounted, sortedPhrases);

    // The closing list: questions first.
    const lookup::PhraseGrouper grouper(lookup::WordListsFor(language));
    // The flag turns on at the first non-question and never turns off. In an order of question,
    // question, other, question, the fourth item fails.
    bool pastQuestions = false;
    for (const QString& phrase : outline.alsoSearched) {
        const bool question = grouper.GroupOf(phrase) == lookup::PhraseGroup::Questions;
        QVERIFY2(!(question && pastQuestions), qPrintable(phrase));
        pastQuestions = pastQuestions || !question;
    }

    // Most of the twenty best-ranked searches have a section of their own to answer them.
    int inSections = 0;
    // Counts how many of the first 20 phrases (fewer if the list is shorter) are not in the
    // closing list, meaning the title or a section heading covers them.
    for (const QString& phrase : phrases.mid(0, 20))
        inSections += outline.alsoSearched.contains(phrase) ? 0 : 1;
    // At least 14 of those 20 must be covered outside the closing list; the actual count is
    // printed on failure.
    QVERIFY2(inSections >= 14, qPrintable(QString::number(inSections)));

    for (const QStringList& expected : covered) {
        const auto section = std::find_if(outline.sections.cbegin(), outline.sections.cend(),
                                          [&expected](const textout::OutlineSection& candidate) {
                                              return candidate.heading.text == expected[0];
                                          });
        QVERIFY2(section != outline.sections.cend(), qPrintable(expected[0]));
        // Each triple holds a section heading, an optional subsection heading and a covered row.
        // Both headings are found by exact text.
        if (expected[1].isEmpty()) {
            QVERIFY2(section->heading.covers.contains(expected[2]), qPrintable(expected[2]));
            continue;
        }
        const auto subsection =
            std::find_if(section->subsections.cbegin(), section->subsections.cend(),
                         [&expected](const textout::OutlineHeading& candidate) {
                             return candidate.text == expected[1];
                         });
        QVERIFY2(subsection != section->subsections.cend(), qPrintable(expected[1]));
        QVERIFY2(subsection->covers.contains(expected[2]), qPrintable(expected[2]));
    }
}

QTEST_APPLESS_MAIN(TestOutlineFixture)
#include "test_outline_fixture.moc"
