/*
 * Tests the keyword merge and the texts that describe an expansion, all from namespace lookup.
 * Each Answer is turned into a SuggestionTable and added to KeywordMerge as the request at its
 * position. The ranked result is then flattened into Row values for comparison. The ranking puts
 * phrases found by more requests first and breaks ties by first discovery. Phrases match after
 * case folding and normalisation, keep their first spelling and first count, and the list is
 * capped. FoundByText, DescribeExpansionEnd and DescribeEngineStop are checked for one engine and
 * for three, with stops, empty results, cancellation and lists that were added to.
 */
#include "lookup/ExpansionMerge.h"
#include "lookup/ExpansionResult.h"

#include <QTest>

#include <memory>

using Answer = QList<QPair<QByteArray, QByteArray>>; // suggestion, count text
using Answers = QList<Answer>;                       // one per request, in plan order

// A flattened ranked keyword. The defaulted == lets QCOMPARE compare whole lists of rows.
struct Row {
    QByteArray text;
    QByteArray counter;
    QList<int> requests;
    bool operator==(const Row&) const = default;
};
using Rows = QList<Row>;

// These declarations let Rows and ExpansionResult serve as QTest data columns.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(lookup::ExpansionResult)

namespace {

// Writes each suggestion and its count text at index count and then advances count, so the table
// keeps the answer's order. An empty answer adds no entry.
std::unique_ptr<lookup::SuggestionTable> Table(const Answer& answer) {
    auto table = std::make_unique<lookup::SuggestionTable>();
    for (const auto& [text, count] : answer) {
        table->suggestions[table->count] = text;
        table->popularities[table->count] = count;
        ++table->count;
    }
    return table;
}

// Each answer is added as the request numbered by its position, so request indices in Row match
// Answers indices.
lookup::KeywordMerge Merged(const Answers& answers) {
    lookup::KeywordMerge merge;
    for (int request = 0; request < answers.size(); ++request)
        merge.Add(request, *Table(answers[request]));
    return merge;
}

Rows RowsOf(const std::vector<lookup::ExpandedKeyword>& keywords) {
    Rows rows;
    for (const lookup::ExpandedKeyword& keyword : keywords)
        rows.append({keyword.text, keyword.counter, keyword.requests});
    return rows;
}

} // namespace

class TestExpansionMerge : public QObject {
    Q_OBJECT
private slots:
    void merge_data();
    void merge();
    void keepsAtMost1000Rows();
    void foundByText();
    void endMessages_data();
    void endMessages();
    void foundByAcrossEngines_data();
    void foundByAcrossEngines();
    void endMessagesAcrossEngines_data();
    void endMessagesAcrossEngines();
};

void TestExpansionMerge::merge_data() {
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("one answer keeps its order")
        << Answers{{{"a", ""}, {"b", ""}, {"c", ""}}}
        << Rows{{"a", "", {0}}, {"b", "", {0}}, {"c", "", {0}}};
    // b (0, 1) and c (1, 2) each come from two requests, and b is first because request 0 found
    // it. a and d each come from one request, and a is first because it was found at request 0.
    QTest::newRow("more requests first, ties by discovery")
        << Answers{{{"a", ""}, {"b", ""}}, {{"c", ""}, {"b", ""}}, {{"d", ""}, {"c", ""}}}
        << Rows{{"b", "", {0, 1}}, {"c", "", {1, 2}}, {"a", "", {0}}, {"d", "", {2}}};
    // The repeated a still lists request 0 once. b, from two requests, ranks above it.
    QTest::newRow("a phrase twice in one answer counts that request once")
        << Answers{{{"a", ""}, {"a", ""}}, {{"b", ""}}, {{"b", ""}}}
        << Rows{{"b", "", {1, 2}}, {"a", "", {0}}};
    QTest::newRow("case folding, first spelling kept")
        << Answers{{{"Red Apple", ""}}, {{"red apple", ""}}, {{"RED APPLE", ""}}}
        << Rows{{"Red Apple", "", {0, 1, 2}}};
    // é as one code point, as e and a combining acute, and in capitals.
    QTest::newRow("NFC and case folding")
        << Answers{{{"caf\xC3\xA9", ""}}, {{"cafe\xCC\x81", ""}}, {{"CAF\xC3\x89", ""}}}
        << Rows{{"caf\xC3\xA9", "", {0, 1, 2}}};
    QTest::newRow("German sharp s folds as ss") << Answers{{{"stra\xC3\x9F"
                                                             "e",
                                                             ""}},
                                                           {{"STRASSE", ""}}}
                                                << Rows{{"stra\xC3\x9F"
                                                         "e",
                                                         "",
                                                         {0, 1}}};
    // Dotless and dotted i are different letters in Turkish: folding must not meet them
    // through upper case; the capital dotted I folds to i and a combining dot above.
    QTest::newRow("Turkish dotless i stays apart")
        << Answers{{{"k\xC4\xB1l maskesi", ""}}, {{"kil maskesi", ""}}}
        << Rows{{"k\xC4\xB1l maskesi", "", {0}}, {"kil maskesi", "", {1}}};
    QTest::newRow("Turkish capital dotted I meets its folding")
        << Answers{{{"\xC4\xB0stanbul", ""}}, {{"i\xCC\x87stanbul", ""}}}
        << Rows{{"\xC4\xB0stanbul", "", {0, 1}}};
    // The first non-empty count is kept: "" is skipped and "120" beats the later "999".
    QTest::newRow("the first answer that gives a count gives it")
        << Answers{{{"a", ""}}, {{"a", "120"}}, {{"a", "999"}}} << Rows{{"a", "120", {0, 1, 2}}};
    // Empty answers still take request numbers, so a sits at request 1.
    QTest::newRow("an answer with nothing adds nothing")
        << Answers{{}, {{"a", ""}}, {}} << Rows{{"a", "", {1}}};
}

void TestExpansionMerge::merge() {
    QFETCH(Answers, answers);
    QFETCH(Rows, rows);
    const lookup::KeywordMerge merge = Merged(answers);
    QCOMPARE(RowsOf(merge.Ranked()), rows);
    // Count gives the number of distinct phrases, which here equals the ranked rows.
    QCOMPARE(merge.Count(), rows.size());
}

void TestExpansionMerge::keepsAtMost1000Rows() {
    // 1500 phrases in answers of 100; the last 500 found again later, so they rank first.
    Answers answers(20);
    for (int i = 0; i < 1500; ++i)
        answers[i / 100].append({"p" + QByteArray::number(i), ""});
    // The capital-P copies of p1000 to p1499 fold onto the lower-case phrases, so each of those
    // has two requests.
    for (int i = 1000; i < 1500; ++i)
        answers[15 + (i - 1000) / 100].append({"P" + QByteArray::number(i), ""});
    const std::vector<lookup::ExpandedKeyword> ranked = Merged(answers).Ranked();
    QCOMPARE(ranked.size(), std::size_t(lookup::kMostExpandedRows));
    QCOMPARE(ranked.front().text, QByteArray("p1000"));
    // The two-request phrases p1000 to p1499 take places 0 to 499. Single-request ties follow in
    // discovery order, so p0 to p499 fill places 500 to 999 and p500 to p999 fall past the cap.
    // The first, lower-case spelling is kept.
    QCOMPARE(ranked[499].text, QByteArray("p1499"));
    QCOMPARE(ranked[500].text, QByteArray("p0"));
    QCOMPARE(ranked.back().text, QByteArray("p499"));
}

void TestExpansionMerge::foundByText() {
    const QStringList plan{"red apple", "red apple a", "red apple c", "how red apple",
                           "red apple for"};
    const lookup::ExpandedKeyword keyword{"red apple pie", "", {1, 2, 3, 4}};
    // Request numbers index the plan texts. The total after "of" is the third argument, not the
    // plan size, and it reads "request" in the singular when that total is 1.
    QCOMPARE(lookup::FoundByText(keyword, plan, 59),
             QStringLiteral("Found by 4 of 59 requests: red apple a, red apple c, how red apple, "
                            "red apple for"));
    QCOMPARE(lookup::FoundByText({"x", "", {0}}, {"x"}, 1),
             QStringLiteral("Found by 1 of 1 request: x"));
}

void TestExpansionMerge::endMessages_data() {
    using End = lookup::ExpansionResult::End;
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("keywords");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("message");
    // Done or Cancelled with keywords found produce no message.
    QTest::newRow("done") << int(End::Done) << 0 << 0 << 500 << false << QString();
    QTest::newRow("cancelled") << int(End::Cancelled) << 0 << 0 << 87 << false << QString();
    // The request number and HTTP status appear as given.
    QTest::newRow("blocked at request 9")
        << int(End::Blocked) << 9 << 429 << 18 << false
        << "The suggestion service refused request 9 of 59 (HTTP 429). The list holds the 18 "
           "keywords found before it.";
    QTest::newRow("blocked at the first request")
        << int(End::Blocked) << 1 << 503 << 0 << false
        << "The suggestion service refused request 1 of 59 (HTTP 503). No keyword was found; "
           "the list was kept.";
    QTest::newRow("three silent in a row")
        << int(End::Silent) << 0 << 0 << 41 << false
        << "The suggestion service did not answer 3 requests in a row. The list holds the 41 "
           "keywords found before.";
    QTest::newRow("silent from the start")
        << int(End::Silent) << 0 << 0 << 0 << false
        << "The suggestion service did not answer 3 requests in a row. No keyword was found; "
           "the list was kept.";
    QTest::newRow("done with nothing found")
        << int(End::Done) << 0 << 0 << 0 << false
        << "The expansion found no keywords; the list was kept.";
    // The person pressed Cancel and knows; the list is kept all the same.
    QTest::newRow("cancelled before anything was found")
        << int(End::Cancelled) << 0 << 0 << 0 << false << QString();
    // The Insecure message quotes result.failure and names no request.
    QTest::newRow("a certificate refused at request 5")
        << int(End::Insecure) << 0 << 0 << 8 << false
        << "The connection to the suggestion service is not secure: The certificate has "
           "expired. The list holds the 8 keywords found before it.";
    QTest::newRow("a page instead of suggestions at the first request")
        << int(End::NotSuggestions) << 1 << 200 << 0 << false
        << "The suggestion service answered request 1 of 59 with a page instead of "
           "suggestions. No keyword was found; the list was kept.";
    QTest::newRow("a page instead of suggestions later")
        << int(End::NotSuggestions) << 12 << 200 << 22 << false
        << "The suggestion service answered request 12 of 59 with a page instead of "
           "suggestions. The list holds the 22 keywords found before it.";
    // One keyword is written in the singular.
    QTest::newRow("one keyword") << int(End::Silent) << 0 << 0 << 1 << false
                                 << "The suggestion service did not answer 3 requests in a row. "
                                    "The list holds the 1 keyword found before.";
    // AddedTo turns "holds" into "now also holds". With nothing found, the wording matches that
    // for a filled list.
    QTest::newRow("added to a list, blocked at request 9")
        << int(End::Blocked) << 9 << 429 << 18 << true
        << "The suggestion service refused request 9 of 59 (HTTP 429). The list now also holds "
           "the 18 keywords found before it.";
    QTest::newRow("added to a list, silent from the start")
        << int(End::Silent) << 0 << 0 << 0 << true
        << "The suggestion service did not answer 3 requests in a row. No keyword was found; "
           "the list was kept.";
}

void TestExpansionMerge::endMessages() {
    QFETCH(int, end);
    QFETCH(int, request);
    QFETCH(int, status);
    QFETCH(int, keywords);
    QFETCH(bool, added);
    QFETCH(QString, message);
    lookup::ExpansionResult result;
    result.end = static_cast<lookup::ExpansionResult::End>(end);
    // 59 supplies "of 59". failure is set for every row but appears only in the Insecure message.
    result.planSize = 59;
    result.blockedRequest = request;
    result.httpStatus = status;
    result.failure = QStringLiteral("The connection to the suggestion service is not secure: "
                                    "The certificate has expired");
    // Only the number of keywords is given, as default-made entries.
    result.keywords.resize(static_cast<std::size_t>(keywords));
    QCOMPARE(lookup::DescribeExpansionEnd(result, added ? lookup::ListUse::AddedTo
                                                        : lookup::ListUse::Filled),
             message);
}

namespace {

using Run = lookup::ExpansionResult::EngineRun;

// A run of all three engines on a plan of four texts.
lookup::ExpansionResult ThreeEngines(Run google, Run bing, Run duckDuckGo) {
    // The engine fields set here overwrite whatever the runs carried, so callers pass only stop
    // details. This order makes engines[1] the Bing run.
    lookup::ExpansionResult result;
    result.planSize = 4;
    google.engine = lookup::Engine::Google;
    bing.engine = lookup::Engine::Bing;
    duckDuckGo.engine = lookup::Engine::DuckDuckGo;
    result.engines = {google, bing, duckDuckGo};
    return result;
}

} // namespace

void TestExpansionMerge::foundByAcrossEngines_data() {
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<QString>("text");
    // Requests 0-3 are Google's, 4-7 Bing's, 8-11 DuckDuckGo's.
    QTest::newRow("two engines")
        << QList<int>{0, 2, 4} << "Found by: Google (heat pump a, heat pump c), Bing (heat pump a)";
    QTest::newRow("one engine of three") << QList<int>{9} << "Found by: DuckDuckGo (heat pump b)";
    QTest::newRow("all three") << QList<int>{3, 7, 8, 11}
                               << "Found by: Google (heat pump d), Bing (heat pump d), DuckDuckGo "
                                  "(heat pump a, heat pump d)";
}

void TestExpansionMerge::foundByAcrossEngines() {
    QFETCH(QList<int>, requests);
    QFETCH(QString, text);
    const QStringList plan{"heat pump a", "heat pump b", "heat pump c", "heat pump d"};
    const lookup::ExpandedKeyword keyword{"heat pump cost", "", requests};
    // Three default runs, so no engine stopped.
    QCOMPARE(lookup::FoundByText(keyword, plan, ThreeEngines({}, {}, {})), text);
    // With one engine, the line it always had.
    lookup::ExpansionResult one;
    one.planSize = 4;
    // With no engines listed, the total comes from requestsSent.
    one.requestsSent = 4;
    QCOMPARE(lookup::FoundByText({"heat pump cost", "", {0, 2}}, plan, one),
             QStringLiteral("Found by 2 of 4 requests: heat pump a, heat pump c"));
}

void TestExpansionMerge::endMessagesAcrossEngines_data() {
    using End = lookup::ExpansionResult::End;
    QTest::addColumn<lookup::ExpansionResult>("result");
    QTest::addColumn<int>("keywords");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("bingStop");

    // A default Run has no stop text, as the every-engine-done rows show.
    const Run done;
    Run refused;
    refused.end = End::Blocked;
    // Reported as "request 3 of 4", so blockedRequest is shown unchanged.
    refused.blockedRequest = 3;
    refused.httpStatus = 429;
    Run page;
    page.end = End::NotSuggestions;
    page.blockedRequest = 1;
    page.httpStatus = 200;
    Run silent;
    silent.end = End::Silent;
    Run insecure;
    insecure.end = End::Insecure;
    insecure.failure = "The connection to the suggestion service is not secure: expired";

    QTest::newRow("every engine done")
        << ThreeEngines(done, done, done) << 7 << QString() << QString();
    QTest::newRow("every engine done, nothing found")
        << ThreeEngines(done, done, done) << 0
        << "The expansion found no keywords; the list was kept." << QString();
    // One sentence per stopped engine, in engine order, then the keyword count. It ends in
    // "found." while some engine finished.
    QTest::newRow("Bing refused")
        << ThreeEngines(done, refused, done) << 7
        << "Bing refused request 3 of 4 (HTTP 429). The list holds the 7 keywords found."
        << "Bing refused request 3 of 4 (HTTP 429).";
    QTest::newRow("DuckDuckGo silent, Bing a page")
        << ThreeEngines(done, page, silent) << 0
        << "Bing answered request 1 of 4 with a page instead of suggestions. DuckDuckGo did not "
           "answer 3 requests in a row. No keyword was found; the list was kept."
        << "Bing answered request 1 of 4 with a page instead of suggestions.";
    // An insecure stop reads "engine: failure.", with the failure text quoted as it stands.
    QTest::newRow("Google's certificate")
        << ThreeEngines(insecure, done, silent) << 2
        << "Google: The connection to the suggestion service is not secure: expired. "
           "DuckDuckGo did not answer 3 requests in a row. The list holds the 2 keywords found."
        << QString();
    // Only when every engine stopped were the phrases all found before the stops.
    QTest::newRow("every engine stopped")
        << ThreeEngines(refused, silent, page) << 5
        << "Google refused request 3 of 4 (HTTP 429). Bing did not answer 3 requests in a row. "
           "DuckDuckGo answered request 1 of 4 with a page instead of suggestions. The list holds "
           "the 5 keywords found before it."
        << "Bing did not answer 3 requests in a row.";
    // The stops are the Bing-refused case, but the whole run is marked Cancelled.
    lookup::ExpansionResult cancelled = ThreeEngines(done, refused, done);
    cancelled.end = End::Cancelled;
    // Cancelled: no message, though the engine's own stop is still named for the progress.
    QTest::newRow("cancelled: no message for a stop")
        << cancelled << 3 << QString() << "Bing refused request 3 of 4 (HTTP 429).";
}

void TestExpansionMerge::endMessagesAcrossEngines() {
    QFETCH(lookup::ExpansionResult, result);
    QFETCH(int, keywords);
    QFETCH(QString, message);
    QFETCH(QString, bingStop);
    result.keywords.resize(static_cast<std::size_t>(keywords));
    QCOMPARE(lookup::DescribeExpansionEnd(result), message);
    // Describes the Bing run on its own. It gives an empty text for a finished run.
    QCOMPARE(lookup::DescribeEngineStop(result.engines[1], result.planSize), bingStop);
}

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestExpansionMerge)
#include "test_expansion_merge.moc"
