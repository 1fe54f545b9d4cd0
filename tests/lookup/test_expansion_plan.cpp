/*
 * Checks how expansion plans are built: the ordered list of texts that one keyword is asked with,
 * made from a language's word lists. Data-driven slots pair a keyword and a hand-made WordLists
 * with the exact plan expected from BuildExpansionPlan. Other slots check how word-list file text
 * is parsed, which letters a keyword's script picks, which language is chosen from a chosen code
 * and a system locale, and that every shipped list fits under kMostExpansionRequests. The local
 * helpers build the expected lists by hand, so an expected plan never comes from the code under
 * test.
 */
#include "lookup/ExpansionPlan.h"

#include <QSet>
#include <QTest>

#include <algorithm>

// Registers WordLists with Qt's meta-type system, so QTest::addColumn and QFETCH can carry it as a
// data column.
Q_DECLARE_METATYPE(lookup::WordLists)

namespace {

// The English plan, written out from how it is meant to read, not from the data file.
QStringList EnglishPlan(const QString& keyword) {
    // Order counts: the keyword alone, 26 letters, 10 digits, 13 questions, 2 buying phrases, then
    // 8 words after the keyword, giving 1 + 26 + 10 + 13 + 2 + 8 = 60 entries.
    QStringList plan{keyword};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        plan << keyword + ' ' + QChar(letter);
    for (char digit = '0'; digit <= '9'; ++digit)
        plan << keyword + ' ' + QChar(digit);
    // Questions go before the keyword, as in "how red apple". The buying pair and the words below
    // split between before and after, as in "best red apple" and "red apple for".
    for (const char* question : {"how", "what", "what is", "how to", "why", "where", "when", "who",
                                 "which", "can", "is", "are", "does"})
        plan << QString::fromLatin1(question) + ' ' + keyword;
    plan << "best " + keyword << keyword + " price";
    for (const char* after : {"for", "with", "without", "near", "to", "vs", "or", "and"})
        plan << keyword + ' ' + QString::fromLatin1(after);
    return plan;
}

// Yields prefix1 up to prefixcount, e.g. Numbered("l", 3) gives l1, l2, l3. A count of 0 or less
// gives an empty list.
QStringList Numbered(const QString& prefix, int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << prefix + QString::number(i);
    return texts;
}

// Puts prefix in front of each text, keeping the order. It is used both to build expected plan
// lines ("k " + letter) and to turn numbered names into templates ("~ " + "q1").
QStringList Prefixed(const QString& prefix, const QStringList& texts) {
    QStringList out;
    for (const QString& text : texts)
        out << prefix + text;
    return out;
}

} // namespace

// Qt Test runs each private slot in turn; a slot ending in _data fills the rows that its namesake
// reads with QFETCH.
class TestExpansionPlan : public QObject {
    Q_OBJECT
private slots:
    void englishPlan();
    void plan_data();
    void plan();
    void lettersByScript_data();
    void lettersByScript();
    void parsesWordLists_data();
    void parsesWordLists();
    void languageWithoutList();
    void expansionLanguage_data();
    void expansionLanguage();
    void everyLanguageList_data();
    void everyLanguageList();
    void hindiLettersFollowTheKeyword_data();
    void hindiLettersFollowTheKeyword();
};

// Uses the shipped English lists through WordListsFor, so a change in their order or count fails
// against the hand-written plan. This plan fills exactly 60 requests.
void TestExpansionPlan::englishPlan() {
    const QStringList plan =
        lookup::BuildExpansionPlan(QStringLiteral("red apple"), lookup::WordListsFor("en"));
    QCOMPARE(plan.size(), 60);
    QCOMPARE(plan, EnglishPlan(QStringLiteral("red apple")));
}

void TestExpansionPlan::plan_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<lookup::WordLists>("lists");
    QTest::addColumn<QStringList>("plan");

    // Every expected plan holds the ten digit lines, even rows whose WordLists has no letters. So
    // the digits come from the plan builder, not from the lists.
    const auto withDigits = [](const QString& keyword) {
        return Prefixed(keyword + ' ', {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    };
    // Only the outer blanks are trimmed; the blank inside the keyword stays. In templates "~"
    // marks where the keyword goes.
    QTest::newRow("blanks around the keyword are trimmed")
        << "  red apple "
        << lookup::WordLists{.letters = {"a"}, .questions = {"how ~"}, .prepositions = {"~ for"}}
        << (QStringList{"red apple", "red apple a"} + withDigits("red apple") +
            QStringList{"how red apple", "red apple for"});
    const QString ringo = QString::fromUtf8("りんご");
    // A template may put the keyword first and the word after it. With no letters, the plan goes
    // straight from the keyword to its digits.
    QTest::newRow("a word after the keyword, in its own script")
        << ringo << lookup::WordLists{.questions = {QString::fromUtf8("~ とは")}}
        << (QStringList{ringo} + withDigits(ringo) +
            QStringList{ringo + QString::fromUtf8(" とは")});
    // Fixes the order of the later lines: questions, buying, prepositions, then comparisons, each
    // in list order.
    QTest::newRow("questions, buying, prepositions, comparisons")
        << "k"
        << lookup::WordLists{.letters = {"a"},
                             .questions = {"how ~"},
                             .buying = {"best ~", "~ price"},
                             .prepositions = {"~ for"},
                             .comparisons = {"~ vs"}}
        << (QStringList{"k", "k a"} + withDigits("k") +
            QStringList{"how k", "best k", "k price", "k for", "k vs"});
    // The common list adds no request of its own. "a" is both a common word and a letter here, yet
    // "k a" still appears.
    QTest::newRow("common words are never asked for")
        << "k" << lookup::WordLists{.letters = {"a"}, .common = {"the", "of", "a"}}
        << (QStringList{"k", "k a"} + withDigits("k"));
    // An "and" that is also a letter ("e" in Italian) is asked once.
    QTest::newRow("a text asked twice is asked once")
        << "k"
        << lookup::WordLists{.letters = {"e"},
                             .questions = {"~ e"},
                             .prepositions = {"~ con"},
                             .comparisons = {"~ e", "~ con"}}
        << (QStringList{"k", "k e"} + withDigits("k") + QStringList{"k con"});
    // Letters are whole strings, so a digraph such as "ch" yields one line of its own, in list
    // order.
    QTest::newRow("letters of more than one character")
        << "k" << lookup::WordLists{.letters = {"c", "ch", "sz"}}
        << (QStringList{"k", "k c", "k ch", "k sz"} + withDigits("k"));
    // 1 + 40 letters + 10 digits leave 9 requests.
    QTest::newRow("a long alphabet trims the last line first")
        << "k"
        << lookup::WordLists{.letters = Numbered("l", 40),
                             .questions = Prefixed("~ ", Numbered("q", 4)),
                             .buying = {"~ b1", "~ b2"},
                             .prepositions = {"~ p1", "~ p2", "~ p3"},
                             .comparisons = {"~ c1"}}
        << (QStringList{"k"} + Prefixed("k ", Numbered("l", 40)) + withDigits("k") +
            Prefixed("k ", Numbered("q", 4)) + QStringList{"k b1", "k b2", "k p1", "k p2", "k p3"});
    // The same 51 fixed lines leave 9 slots for 15 entries. The expected plan drops comparisons,
    // prepositions and buying entirely, then keeps only the first 9 of the 12 questions.
    QTest::newRow("a long alphabet trims the other lines, then questions")
        << "k"
        << lookup::WordLists{.letters = Numbered("l", 40),
                             .questions = Prefixed("~ ", Numbered("q", 12)),
                             .buying = {"~ b"},
                             .prepositions = {"~ p"},
                             .comparisons = {"~ c"}}
        << (QStringList{"k"} + Prefixed("k ", Numbered("l", 40)) + withDigits("k") +
            Prefixed("k ", Numbered("q", 9)));
    // Letters alone overflow the cap: 1 + 70 > 60. Only the first 59 letters fit, so even the
    // digits and all later lines are dropped.
    QTest::newRow("never more than 60, letters first")
        << "k"
        << lookup::WordLists{.letters = Numbered("l", 70),
                             .questions = {"how ~"},
                             .buying = {"best ~"},
                             .prepositions = {"~ for"},
                             .comparisons = {"~ vs"}}
        << (QStringList{"k"} + Prefixed("k ", Numbered("l", 59)));
}

// Besides the exact plan, this also checks the cap on its own, so a row whose expected plan is too
// long still fails.
void TestExpansionPlan::plan() {
    QFETCH(QString, keyword);
    QFETCH(lookup::WordLists, lists);
    QFETCH(QStringList, plan);
    const QStringList built = lookup::BuildExpansionPlan(keyword, lists);
    QCOMPARE(built, plan);
    QVERIFY(built.size() <= lookup::kMostExpansionRequests);
}

void TestExpansionPlan::lettersByScript_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("letters");
    QTest::newRow("a Latin keyword") << "red apple" << QStringList{"a", "b"};
    QTest::newRow("a Cyrillic keyword") << "яблоко" << QStringList{"б", "в"};
    // Digits and quote signs before the first letter are skipped, so the Greek letter picks the
    // Greek set.
    QTest::newRow("digits and signs before the first letter") << "2 «μήλο»" << QStringList{"α"};
    // Only the first letter counts: it is Latin here, so the Cyrillic word later on does not pick
    // the Cyrillic set.
    QTest::newRow("the first letter decides") << "iPhone чехол" << QStringList{"a", "b"};
    // A script with no entry in scriptLetters falls back to the plain letters.
    QTest::newRow("a script without letters of its own") << "りんご" << QStringList{"a", "b"};
    // With no letter at all, the plain letters are used.
    QTest::newRow("digits alone") << "2024" << QStringList{"a", "b"};
}

// The letters a keyword is asked with follow its script, as the Hindi list needs.
void TestExpansionPlan::lettersByScript() {
    QFETCH(QString, keyword);
    QFETCH(QStringList, letters);
    // The plain letters "a" and "b" are the default. The table adds Cyrillic and Greek sets but no
    // Japanese one, which is what the rows rely on.
    const lookup::WordLists lists{
        .letters = {"a", "b"},
        .scriptLetters = {{QChar::Script_Cyrillic, {"б", "в"}}, {QChar::Script_Greek, {"α"}}}};
    QCOMPARE(lookup::LettersFor(keyword, lists), letters);
    const QStringList plan = lookup::BuildExpansionPlan(keyword, lists);
    // The chosen letters must sit right after the keyword. These lists hold no templates, so the
    // plan is the keyword, the letters and 10 digits, and the size check shows nothing else was
    // added.
    QCOMPARE(plan.mid(1, letters.size()), Prefixed(keyword + ' ', letters));
    QCOMPARE(plan.size(), 1 + letters.size() + 10);
}

void TestExpansionPlan::parsesWordLists_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<lookup::WordLists>("lists");
    // A whole file. A "#" line is a comment, letters and common are split on blanks, the four
    // template lines are split on "|", and the bytes are read as UTF-8.
    QTest::newRow("every line")
        << QByteArray("# Deutsch (de)\nletters = a b \xC3\xA4\nquestions = wie ~ | was ist ~\n"
                      "buying = beste ~ | ~ preis\n"
                      "prepositions = ~ f\xC3\xBCr | ~ in der n\xC3\xA4he\n"
                      "comparisons = ~ vs | ~ oder\ncommon = der die das\n")
        << lookup::WordLists{
               .letters = {"a", "b", QString::fromUtf8("ä")},
               .questions = {"wie ~", "was ist ~"},
               .buying = {"beste ~", "~ preis"},
               .prepositions = {QString::fromUtf8("~ für"), QString::fromUtf8("~ in der nähe")},
               .comparisons = {"~ vs", "~ oder"},
               .common = {"der", "die", "das"}};
    // Blanks around "=" are optional and CR LF ends a line. Runs of blanks inside an entry become
    // one blank, so "how  ~" becomes "how ~".
    QTest::newRow("blank lines, CR LF, runs of blanks")
        << QByteArray("\r\n letters =  a   b \r\n\r\nquestions=how  ~|  what ~\r\n")
        << lookup::WordLists{.letters = {"a", "b"}, .questions = {"how ~", "what ~"}};
    // Per the expected lists, empty entries between "||" are dropped, and so are entries that are
    // "~" alone, have no "~" ("what") or have two ("~ and ~"). Repeats keep only their first
    // place.
    QTest::newRow("empty, repeated and broken entries are left out")
        << QByteArray("letters = a a b\nquestions = how ~ || how ~ | ~ | what | ~ and ~\n"
                      "common = the  the of\n")
        << lookup::WordLists{
               .letters = {"a", "b"}, .questions = {"how ~"}, .common = {"the", "of"}};
    // Unknown keys and lines without "=" are ignored without error, so only the prepositions line
    // survives.
    QTest::newRow("unknown keys and lines without a key")
        << QByteArray("alphabet = x y\njust words\nconnectors = ~ with\nprepositions = ~ for\n")
        << lookup::WordLists{.prepositions = {"~ for"}};
    // Letters of several characters are kept as written, not split.
    QTest::newRow("letters of more than one character")
        << QByteArray("letters = c cs d dz dzs\n")
        << lookup::WordLists{.letters = {"c", "cs", "d", "dz", "dzs"}};
    // A "letters." key with a script suffix fills scriptLetters for that script, separate from the
    // plain letters.
    QTest::newRow("letters for a keyword in another script")
        << QByteArray("letters = a b\nletters.deva = \xE0\xA4\x95 \xE0\xA4\x96\n")
        << lookup::WordLists{.letters = {"a", "b"},
                             .scriptLetters = {{QChar::Script_Devanagari,
                                                {QString::fromUtf8("क"), QString::fromUtf8("ख")}}}};
    // Such letters could never be chosen by a keyword's script.
    QTest::newRow("letters of mixed scripts are left out")
        << QByteArray("letters.deva = a \xE0\xA4\x95\nletters.none = 1 2\n") << lookup::WordLists{};
}

// Each field gets its own QCOMPARE, so a failure names the list that differs. scriptLetters
// entries are matched by position, so their order counts.
void TestExpansionPlan::parsesWordLists() {
    QFETCH(QByteArray, file);
    QFETCH(lookup::WordLists, lists);
    const lookup::WordLists parsed = lookup::ParseWordLists(file);
    QCOMPARE(parsed.letters, lists.letters);
    QCOMPARE(parsed.questions, lists.questions);
    QCOMPARE(parsed.buying, lists.buying);
    QCOMPARE(parsed.prepositions, lists.prepositions);
    QCOMPARE(parsed.comparisons, lists.comparisons);
    QCOMPARE(parsed.common, lists.common);
    QCOMPARE(parsed.scriptLetters.size(), lists.scriptLetters.size());
    for (qsizetype i = 0; i < lists.scriptLetters.size(); ++i) {
        QCOMPARE(parsed.scriptLetters[i].script, lists.scriptLetters[i].script);
        QCOMPARE(parsed.scriptLetters[i].letters, lists.scriptLetters[i].letters);
    }
}

// An unknown code falls back to 26 letters starting at "a" and empty template lists, so its plan
// is just the keyword, the letters and the digits.
void TestExpansionPlan::languageWithoutList() {
    const lookup::WordLists lists = lookup::WordListsFor(QStringLiteral("xx"));
    QCOMPARE(lists.letters.size(), 26);
    QCOMPARE(lists.letters.front(), QStringLiteral("a"));
    QVERIFY(lists.questions.isEmpty() && lists.buying.isEmpty() && lists.prepositions.isEmpty() &&
            lists.comparisons.isEmpty() && lists.scriptLetters.isEmpty());
    // A code is a name, not a path into the program's data.
    QVERIFY(lookup::WordListsFor(QStringLiteral("../help/index")).questions.isEmpty());
}

void TestExpansionPlan::expansionLanguage_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("used");
    // A chosen code wins over the system locale, even when no list exists for it, as the "hy" row
    // shows.
    QTest::newRow("the chosen one") << "de"
                                    << "fr_FR.UTF-8"
                                    << "de";
    QTest::newRow("chosen, without a list") << "hy"
                                            << "de_DE"
                                            << "hy";
    // With nothing chosen, the language part of the locale name is used, and the country and
    // encoding are dropped.
    QTest::newRow("the system's language") << QString() << "fr_CA.UTF-8"
                                           << "fr";
    // For zh_CN the country is kept, written with a hyphen as "zh-CN".
    QTest::newRow("the system's language with its country") << QString() << "zh_CN"
                                                            << "zh-CN";
    // Both Norwegian written forms map to the one "no" list.
    QTest::newRow("Norwegian Bokmål") << QString() << "nb_NO.UTF-8"
                                      << "no";
    QTest::newRow("Norwegian Nynorsk") << QString() << "nn_NO"
                                       << "no";
    // A system language without a list falls back to "en", unlike a chosen one. So does the C
    // locale.
    QTest::newRow("a system language without a list") << QString() << "hy_AM"
                                                      << "en";
    QTest::newRow("the C locale") << QString() << "C"
                                  << "en";
}

void TestExpansionPlan::expansionLanguage() {
    QFETCH(QString, chosen);
    QFETCH(QString, system);
    QFETCH(QString, used);
    // The available codes come from WordListLanguages, so these rows also need the fr, de, zh-CN
    // and no lists to exist.
    QCOMPARE(lookup::ExpansionLanguage(chosen, system, lookup::WordListLanguages()), used);
}

void TestExpansionPlan::everyLanguageList_data() {
    QTest::addColumn<QString>("language");
    const QStringList languages = lookup::WordListLanguages();
    // Without this check, an empty list of languages would leave the test with no rows and nothing
    // failing.
    QVERIFY(languages.contains("en") && languages.contains("de") && languages.contains("ja"));
    for (const QString& language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

void TestExpansionPlan::everyLanguageList() {
    QFETCH(QString, language);
    const lookup::WordLists lists = lookup::WordListsFor(language);
    // The plain letters join as a set tagged Script_Unknown, so one loop checks them and each
    // script's set alike.
    QList<lookup::ScriptLetters> letterSets{{QChar::Script_Unknown, lists.letters}};
    letterSets += lists.scriptLetters;
    for (const lookup::ScriptLetters& set : letterSets) {
        const QStringList& letters = set.letters;
        QVERIFY(!letters.isEmpty());
        // At most 40 letters per set. With the keyword and 10 digits that leaves 9 of 60 requests
        // for the other lines.
        QVERIFY2(letters.size() <= 40, qPrintable(letters.join(' ')));
        // The sizes match only if no letter is repeated.
        QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
        for (const QString& letter : letters) {
            // A letter may hold only letter characters or combining marks, and must already be
            // lower case.
            const bool lettersOnly = std::all_of(
                letter.begin(), letter.end(), [](QChar c) { return c.isLetter() || c.isMark(); });
            QVERIFY2(lettersOnly && letter == letter.toLower(), qPrintable(letter));
        }
    }

    const QStringList words =
        lists.questions + lists.buying + lists.prepositions + lists.comparisons;
    QVERIFY(!lists.questions.isEmpty() && !lists.buying.isEmpty() &&
            !lists.prepositions.isEmpty() && !lists.comparisons.isEmpty());
    // No template may appear twice across the four lines.
    QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), words.size());

    // A common list has between 30 and 60 words, all lower case and without "~", since they are
    // not templates.
    QVERIFY2(lists.common.size() >= 30 && lists.common.size() <= 60,
             qPrintable(QString::number(lists.common.size())));
    for (const QString& word : lists.common)
        QVERIFY2(word == word.toLower() && !word.contains(u'~'), qPrintable(word));

    // With the letters of each script, every word of the four lines is asked.
    for (const lookup::ScriptLetters& set : letterSets) {
        // For a script set, the keyword is the set's first and last letters joined, so it starts
        // with a letter of that script. The plain set gets a Latin keyword.
        const QString keyword = set.script == QChar::Script_Unknown
                                    ? QStringLiteral("red apple")
                                    : set.letters.front() + set.letters.back();
        // Confirms that this keyword really picks the set under test.
        QCOMPARE(lookup::LettersFor(keyword, lists), set.letters);
        const QStringList plan = lookup::BuildExpansionPlan(keyword, lists);
        QVERIFY(plan.size() <= lookup::kMostExpansionRequests);
        // The plan must hold no text twice.
        QCOMPARE(QSet<QString>(plan.begin(), plan.end()).size(), plan.size());
        QStringList cut;
        // Each template, with "~" replaced by the keyword, must appear in the plan. Any that is
        // missing was cut by the cap and is named in the failure message along with its file.
        for (const QString& word : words) {
            if (!plan.contains(QString(word).replace(u'~', keyword)))
                cut.append(word);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("res/expansion/%1.txt, keyword \"%2\": "
                                                          "the limit of %3 requests cuts %4")
                                               .arg(language, keyword)
                                               .arg(lookup::kMostExpansionRequests)
                                               .arg(cut.join(u", "))));
    }
}

void TestExpansionPlan::hindiLettersFollowTheKeyword_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("letters");
    QStringList latin;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        latin << QString(QChar(letter));
    // A Latin keyword gets the 26 plain letters, while a Devanagari one gets the Devanagari set in
    // the order of the shipped list.
    QTest::newRow("Latin (Hinglish)") << "red apple" << latin;
    QTest::newRow("Devanagari")
        << QString::fromUtf8("लाल सेब")
        << QString::fromUtf8("क ख ग च ज त द न प ब भ म र ल व स ह अ आ इ उ ए").split(u' ');
}

void TestExpansionPlan::hindiLettersFollowTheKeyword() {
    QFETCH(QString, keyword);
    QFETCH(QStringList, letters);
    const QStringList plan = lookup::BuildExpansionPlan(keyword, lookup::WordListsFor("hi"));
    QCOMPARE(plan.mid(1, letters.size()), Prefixed(keyword + ' ', letters));
    // The first digit line must come right after the letters, which proves the letter list is
    // exactly this one with nothing in between.
    QCOMPARE(plan.value(1 + letters.size()), keyword + " 0");
}

// Runs the slots under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestExpansionPlan)
#include "test_expansion_plan.moc"
