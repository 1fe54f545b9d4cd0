/*
 * Checks how PhraseGrouper sorts a suggested phrase into Questions, Comparisons, Buying,
 * Prepositions or Others, and how a phrase filter is parsed and matched. A grouper is built from
 * WordLists that come from a language's built-in lists, from hand-made lists or from
 * ParseWordLists text, and may be given a keyword with SetKeyword before grouping. Every grouping
 * case is checked twice by CheckGroup, once on the raw phrase and once on the phrase folded by
 * FoldForCompare, and both must agree. The rows show that groups are tried in a fixed order, with
 * questions first, then comparisons, buying and prepositions, and the tests compare PhraseGroup
 * values with <= on that order. ParsePhraseFilter turns filter text into folded required and
 * excluded words, and Matches tests them against a phrase folded by an Analyzer.
 */
#include "lookup/PhraseGroups.h"

#include "platform/TextFold.h"

#include <QTest>

// Registers both types so they can be used as QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(lookup::WordLists)
Q_DECLARE_METATYPE(lookup::PhraseGroup)

using lookup::PhraseGroup;

namespace {

// Short aliases keep the long tables of rows readable.
constexpr PhraseGroup Q = PhraseGroup::Questions;
constexpr PhraseGroup C = PhraseGroup::Comparisons;
constexpr PhraseGroup B = PhraseGroup::Buying;
constexpr PhraseGroup P = PhraseGroup::Prepositions;
constexpr PhraseGroup O = PhraseGroup::Others;

// Adds a row named "language: phrase" whose values follow the column order language, phrase,
// group. The phrase is read as UTF-8 because the rows hold non-ASCII and decomposed byte
// sequences.
void Row(const char* language, const char* phrase, PhraseGroup group) {
    QTest::addRow("%s: %s", language, phrase)
        << QString::fromLatin1(language) << QString::fromUtf8(phrase) << group;
}

// Compares both ways in: as shown, and folded first as the list keeps its phrases.
void CheckGroup(const lookup::PhraseGrouper& grouper, const QString& phrase, PhraseGroup group) {
    // Compares group names rather than enum values, so a failure prints readable names.
    QCOMPARE(lookup::PhraseGroupName(grouper.GroupOf(phrase)), lookup::PhraseGroupName(group));
    // GroupOfFolded expects a phrase that has already been folded, so it must reach the same group
    // as GroupOf does on the raw text.
    QCOMPARE(lookup::PhraseGroupName(grouper.GroupOfFolded(platform::FoldForCompare(phrase))),
             lookup::PhraseGroupName(group));
}

} // namespace

class TestPhraseGroups : public QObject {
    Q_OBJECT
private slots:
    void groupsInLanguages_data();
    void groupsInLanguages();
    void keywordGroupsNothing_data();
    void keywordGroupsNothing();
    void groupsOfHandMadeLists_data();
    void groupsOfHandMadeLists();
    void everyGroupWordFindsItsGroup_data();
    void everyGroupWordFindsItsGroup();
    void withoutGroupWordsTheTemplatesGroup();
    void everyTemplateFindsItsGroup_data();
    void everyTemplateFindsItsGroup();
    void readsGroupWordLines();
    void parsesFilter_data();
    void parsesFilter();
    void filterMatches_data();
    void filterMatches();
    void filterFoldsAsTheLanguage_data();
    void filterFoldsAsTheLanguage();
};

void TestPhraseGroups::groupsInLanguages_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<PhraseGroup>("group");

    Row("en", "how to plant an orchard", Q);
    Row("en", "what is a red apple", Q);
    // Capitals fold away before matching, so the all-caps form groups the same as the lower-case
    // one.
    Row("en", "HOW TO PLANT AN ORCHARD", Q);
    Row("en", "apple is red", O);        // "is ~" must begin the phrase
    Row("en", "orchard how", Q);         // a question word after the keyword asks too
    Row("en", "price of apples", B);     // as does a buying word before it
    Row("en", "show apples", O);         // "how" inside a longer word
    Row("en", "however apples grow", O); // the phrase begins with "how", not with the word
    Row("en", "apple orchard", O);       // "or" inside "orchard"
    Row("en", "red apple vs green apple", C);
    // "or" as a whole word compares, unlike the "or" inside "orchard" above.
    Row("en", "apples or pears", C);
    Row("en", "best apples for pies", B); // buying before prepositions
    Row("en", "red apple price", B);
    Row("en", "apples for pies", P);
    Row("en", "apple trees near me", P);
    Row("en", "how to choose apples vs pears", Q); // questions before comparisons
    Row("en", "apples vs pears for pies", C);      // comparisons before prepositions
    // Digits around "vs" still leave it a separate word.
    Row("en", "iphone 15 vs 14", C);

    Row("de", "wie pflanzt man äpfel", Q);
    // The capitalised and all-caps forms, including "Ä", must fold to the same question.
    Row("de", "Wie pflanzt man Äpfel", Q);
    Row("de", "WIE PFLANZT MAN ÄPFEL", Q);
    Row("de", "ist apfel gesund", Q);
    Row("de", "apfel ist rot", O);
    Row("de", "woher kommen äpfel", Q);
    Row("de", "wiese mit äpfeln", P); // no "wie" in "wiese"; "mit" is a preposition
    Row("de", "äpfel oder birnen", C);
    Row("de", "äpfel und birnen für kuchen", P); // "and" compares nothing
    Row("de", "beste äpfel für kuchen", B);
    Row("de", "äpfel für kuchen", P);
    Row("de", "äpfel IN DER NÄHE", P);
    // The decomposed form must fold to the same text as the precomposed "ä" in the row above.
    Row("de", "äpfel in der na\xcc\x88he", P); // "ä" as "a" and a combining diaeresis

    Row("fr", "comment planter un pommier", Q);
    // The apostrophe and hyphen in "Qu'est-ce" must not stop the question from being found.
    Row("fr", "Qu'est-ce que la pomme", Q);
    Row("fr", "où acheter des pommes", Q);
    Row("fr", "ou acheter des pommes", Q); // "où" typed without its accent
    Row("fr", "commentaire pomme", O);
    Row("fr", "pommes ou poires", C);
    Row("fr", "pomme comme dessert", O);
    Row("fr", "meilleur pommier", B);
    Row("fr", "prix pomme golden", B);
    Row("fr", "pommier près de chez moi", P);
    Row("fr", "pommier PRÈS DE paris", P);
    Row("fr", "pommier pre\xcc\x80s de paris", P);
    Row("fr", "pommier pres de paris", P);

    // Japanese is written without blanks, so "とは" is found with or without a blank before it.
    Row("ja", "りんご とは", Q);
    Row("ja", "りんごとは", Q);
    Row("ja", "りんごの意味", Q);
    Row("ja", "\xf0\xa9\xb8\xbdとは", Q); // a first character outside the BMP
    Row("ja", "とは 何", Q);
    Row("ja", "りんご 値段", B);
    Row("ja", "りんごの値段", B);
    Row("ja", "アップル 口コミ", B);
    Row("ja", "りんご 近く", P);
    Row("ja", "りんご 違い", C);
    Row("ja", "りんご 値段 比較", C);

    // Chinese has no blanks either, so the question words are found at the end, the start or
    // inside the phrase.
    Row("zh-CN", "苹果是什么", Q);
    Row("zh-CN", "如何种苹果", Q);
    Row("zh-CN", "是什么苹果", Q);
    // "和" (and) puts the phrase in no group.
    Row("zh-CN", "苹果和梨", O);
    Row("zh-CN", "苹果 vs 梨", C);
    Row("zh-CN", "苹果vs梨", C); // Han on either side bounds a Latin word
    Row("zh-CN", "苹果多少钱", Q);
    Row("zh-CN", "苹果附近", P);

    Row("ru", "как посадить яблоню", Q);
    Row("ru", "КАК ПОСАДИТЬ ЯБЛОНЮ", Q);
    Row("ru", "что такое яблоко", Q);
    Row("ru", "яблоки или груши", C);
    // Russian "и" (and) compares nothing, while "или" (or) above does.
    Row("ru", "яблоко и груша", O);
    Row("ru", "лучший сорт яблок", B);
    Row("ru", "сколько стоит яблоко", Q);
    Row("ru", "яблоки для детей", P);
    Row("ru", "яблоки с медом", P);
    Row("ru", "яблочный сок", O); // "с" inside "сок"

    Row("ar", "كيف تزرع التفاح", Q);
    Row("ar", "ما هو التفاح", Q);
    Row("ar", "كيفية زراعة التفاح", Q);
    // An Arabic question word after the keyword still makes a question.
    Row("ar", "التفاح هل", Q);
    Row("ar", "التفاح أو البرتقال", C);
    // The conjunction "و" standing alone compares nothing.
    Row("ar", "تفاح و موز", O);
    Row("ar", "أفضل تفاح", B);
    Row("ar", "تفاح مع عسل", P);

    // A vowel sign is part of its word: "कब" does not end before "ू", "या" does not begin
    // after "ि".
    Row("hi", "सेब कब लगाएं", Q);
    Row("hi", "सेब कबूतर", O);
    Row("hi", "सेब या नाशपाती", C);
    Row("hi", "सेब बढ़िया", O);
    // Hindi typed in Latin letters is also listed as a question.
    Row("hi", "सेब kya hai", Q);

    Row("vi", "táo là gì", Q);
    // Vietnamese with decomposed tone marks folds to the same question as the precomposed form
    // above.
    Row("vi", "ta\xcc\x81o la\xcc\x80 gi\xcc\x80", Q);
    Row("vi", "cách trồng táo", Q);
    Row("vi", "cach trong tao", Q); // tones typed or not
    Row("vi", "táo hay lê", O);     // "hay" is also "good": only "hay là" compares
    Row("vi", "táo hay là lê", C);
    Row("vi", "giá táo", O); // "giá" folds to "gia" (family), so it counts only in sequences
    Row("vi", "bảng giá táo", B);
    Row("vi", "táo cho trẻ em", P);

    Row("tr", "elma nasıl", Q);
    // Title-cased Turkish, including the dotless "ı" in "Nasıl", still folds to the listed word.
    Row("tr", "Elma Nasıl yetiştirilir", Q);
    Row("tr", "elma nasil", Q); // listed as typed without the dotless i
    Row("tr", "en iyi elma", B);
    Row("tr", "elma ve armut", O);
    Row("tr", "elma veya armut", C);

    Row("es", "¿cómo plantar manzanas?", Q); // the phrase begins at its first letter
    Row("es", "CÓMO plantar manzanas", Q);

    // How people type: without accents, the question word after the keyword, inflected
    // forms; "and" compares nothing; stems that would collide do not meet.
    Row("en", "sourdough bread how to make", Q);
    Row("en", "sourdough bread and diabetes", O);
    Row("en", "is sourdough bread healthy", Q);
    Row("en", "sourdough bread prices", B);
    Row("en", "heart rate monitor", O); // "rating" shares its stem with "rate"
    Row("en", "alternator replacement", O);
    Row("de", "wärmepumpe was kostet", Q);
    Row("de", "wärmepumpe und photovoltaik", O);
    Row("de", "günstigen wärmepumpen", B); // a form of "günstige"
    Row("de", "warmepumpe kosten", B);
    Row("de", "kost und logis", O); // "kosten" is not "Kost"
    Row("de", "wanne kaufen", B);   // "wann" is not "Wanne"
    Row("en", "summer tops", O);    // "top" is not "tops"
    Row("es", "como calcular hipoteca", Q);
    Row("es", "que es una hipoteca", Q);
    Row("es", "cuanto cuesta una hipoteca", Q);
    Row("es", "hipoteca como funciona", Q);
    Row("es", "comida para perros", P); // "cómo" is not "comida"
    Row("es", "viaje a costa rica", P); // "costo" is not "costa"
    Row("es", "precios hipotecas", B);
    Row("ru", "ипотека что это", Q);
    Row("ru", "какая ипотека лучше", Q);
    Row("ru", "лучшая ипотека", B);
    Row("ru", "ипотека и развод", O);
    Row("ru", "скидку на ипотеку", B); // a form of "скидка"
    Row("ja", "間違い 探し", O);       // "違い" is not in "間違い"
    Row("ja", "間違いやすい漢字", O);
    Row("ja", "化粧水 おすすめ", B);
    Row("ja", "化粧水と乳液の違い", C);
    Row("sv", "bil och husvagn", O); // "billig" is not "bil"
    // The dotted capital "İ" at the start must fold without breaking the buying word that follows.
    Row("tr", "İzmir otelleri fiyatları", B);
}

void TestPhraseGroups::groupsInLanguages() {
    QFETCH(QString, language);
    QFETCH(QString, phrase);
    QFETCH(PhraseGroup, group);
    // Uses the language's built-in lists with no keyword set.
    CheckGroup(lookup::PhraseGrouper(lookup::WordListsFor(language)), phrase, group);
}

// Words that belong to the keyword do not place the phrase in a group; only the words around it
// do. For example, the "à" inside "pompe à chaleur" is not read as a preposition, even when typed
// without its accent.
void TestPhraseGroups::keywordGroupsNothing_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<PhraseGroup>("group");

    const auto row = [](const char* language, const char* keyword, const char* phrase,
                        PhraseGroup group) {
        // The row is named after the phrase alone; the keyword is a separate column.
        QTest::addRow("%s: %s", language, phrase) << language << keyword << phrase << group;
    };
    row("fr", "pompe à chaleur", "pompe a chaleur bruit", O);
    row("fr", "pompe à chaleur", "prix pompe à chaleur", B);
    row("fr", "pompe à chaleur", "pompe à chaleur pour piscine", P);
    row("en", "how to train your dragon", "how to train your dragon cast", O);
    row("en", "how to train your dragon", "how many how to train your dragon movies", Q);
    row("en", "best buy", "best buy near me", P);
    // A phrase that is nothing but the keyword stays in Others.
    row("en", "best buy", "best buy", O);
    // Where the phrase starts still counts: the keyword stands first, "is" after it.
    row("en", "sourdough bread", "sourdough bread is healthy", O);
    row("en", "sourdough bread", "is sourdough bread healthy", Q);
    // Words of the keyword elsewhere in the phrase still count.
    row("en", "pie for dinner", "pie for dinner for two", P);
    // The keyword is compared after folding, so the unaccented "como" is still recognised as the
    // keyword "cómo".
    row("es", "cómo", "como hacer", O);
}

void TestPhraseGroups::keywordGroupsNothing() {
    QFETCH(QString, language);
    QFETCH(QString, keyword);
    QFETCH(QString, phrase);
    QFETCH(PhraseGroup, group);
    lookup::PhraseGrouper grouper(lookup::WordListsFor(language));
    // The keyword is set before CheckGroup, so both the raw and the folded paths see it.
    grouper.SetKeyword(keyword);
    CheckGroup(grouper, phrase, group);
}

void TestPhraseGroups::groupsOfHandMadeLists_data() {
    QTest::addColumn<lookup::WordLists>("lists");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<PhraseGroup>("group");

    // With every list empty, any phrase falls into Others.
    QTest::newRow("no lists") << lookup::WordLists{} << "how to plant" << O;
    // A template listed in two groups puts the phrase in the earlier group, Questions.
    QTest::newRow("one word in two groups")
        << lookup::WordLists{.questions = {"how ~"}, .prepositions = {"how ~"}} << "how to plant"
        << Q;
    // Both "~ price" and "~ vs" match, and Comparisons wins even though "price" comes first in the
    // phrase, so the order of groups decides and not the position in the phrase.
    QTest::newRow("the first group wins, not the first word")
        << lookup::WordLists{.buying = {"~ price"}, .comparisons = {"~ vs"}}
        << "apple price vs pear price" << C;
    // In a template, "~" marks where the keyword stands; the words before it must begin the phrase
    // and end on a whole word, so "isn't" does not count as "is".
    const lookup::WordLists whatIs{.questions = {"what is ~"}};
    QTest::newRow("words before the keyword") << whatIs << "what is it" << Q;
    QTest::newRow("their last word whole") << whatIs << "what isn't it" << O;
    // The place taken by "~" may be empty: "what is" alone still matches.
    QTest::newRow("the phrase is the word") << whatIs << "what is" << Q;
    // The words before and after "~" must all be present for the template to match.
    const lookup::WordLists around{.questions = {"how ~ works"}};
    QTest::newRow("words on both sides") << around << "how an orchard works" << Q;
    QTest::newRow("words on both sides, one missing") << around << "how an orchard grows" << O;
    QTest::newRow("words on both sides, the other missing") << around << "orchard works" << O;
    const lookup::WordLists vs{.comparisons = {"~ VS"}};
    QTest::newRow("templates are folded too") << vs << "apples Vs pears" << C;
    QTest::newRow("digits are part of a word") << vs << "model vs2" << O;
    QTest::newRow("punctuation bounds a word") << vs << "apples (vs) pears" << C;
    QTest::newRow("kana bound a Latin word") << vs << QString::fromUtf8("りんごvsみかん") << C;
    // Thai is written without blanks, so "คือ" is found inside the text. The template needs
    // something in front of it, so a phrase that begins with the word does not match.
    const lookup::WordLists thai{.questions = {QString::fromUtf8("~ คือ")}};
    QTest::newRow("Thai has no blanks") << thai << QString::fromUtf8("แอปเปิ้ลคืออะไร") << Q;
    QTest::newRow("Thai, the word first") << thai << QString::fromUtf8("คืออะไร") << O;
}

void TestPhraseGroups::groupsOfHandMadeLists() {
    QFETCH(lookup::WordLists, lists);
    QFETCH(QString, phrase);
    QFETCH(PhraseGroup, group);
    CheckGroup(lookup::PhraseGrouper(lists), phrase, group);
}

// Each group word puts a phrase holding it in its group, or in an earlier one that holds the
// same words, in every language: an entry that ICU splits or folds into nothing would not.
void TestPhraseGroups::everyGroupWordFindsItsGroup_data() {
    QTest::addColumn<QString>("language");
    // Adds one row per language that has built-in lists.
    for (const QString& language : lookup::WordListLanguages())
        QTest::newRow(qPrintable(language)) << language;
}

void TestPhraseGroups::everyGroupWordFindsItsGroup() {
    QFETCH(QString, language);
    const lookup::WordLists lists = lookup::WordListsFor(language);
    const lookup::PhraseGrouper grouper(lists);
    // Pairs each group-word list with its group, in the order the groups are tried.
    const std::pair<const QStringList*, PhraseGroup> lines[] = {{&lists.questionWords, Q},
                                                                {&lists.comparisonWords, C},
                                                                {&lists.buyingWords, B},
                                                                {&lists.prepositionWords, P}};
    for (const auto& [entries, group] : lines) {
        // Every language must have at least one word for every group; the failure message names
        // the empty group.
        QVERIFY2(!entries->isEmpty(), qPrintable(lookup::PhraseGroupName(group)));
        for (const QString& entry : *entries) {
            // An entry starting with "^" must begin the phrase, so it is put first, followed by a
            // filler word. Any other entry gets a filler on both sides so it stands inside a
            // longer phrase. For example, "^is" becomes "is qqq" and "vs" becomes "qqq vs qqq".
            const QString phrase =
                entry.startsWith(u'^') ? entry.sliced(1) + " qqq" : "qqq " + entry + " qqq";
            const PhraseGroup got = grouper.GroupOf(phrase);
            // "<=" accepts an earlier group, since an entry also held by an earlier group is
            // caught there first.
            QVERIFY2(got <= group,
                     qPrintable(phrase + " is one of the " + lookup::PhraseGroupName(got)));
        }
    }
}

// A language without group words keeps grouping by its templates.
void TestPhraseGroups::withoutGroupWordsTheTemplatesGroup() {
    // With its group words, the English grouper leaves "apples and pears" in Others.
    lookup::WordLists lists = lookup::WordListsFor(QStringLiteral("en"));
    const QString phrase = QStringLiteral("apples and pears");
    QCOMPARE(lookup::PhraseGroupName(lookup::PhraseGrouper(lists).GroupOf(phrase)),
             QStringLiteral("Others"));
    // Once all four word lists are empty, the grouper falls back to the templates.
    lists.questionWords.clear();
    lists.comparisonWords.clear();
    lists.buyingWords.clear();
    lists.prepositionWords.clear();
    QCOMPARE(lookup::PhraseGroupName(lookup::PhraseGrouper(lists).GroupOf(phrase)),
             QStringLiteral("Comparisons")); // "~ and"
}

// Without group words, what the expansion asks for is a phrase of the group whose line the
// template is on, or of an earlier one that shares the word, in every language.
void TestPhraseGroups::everyTemplateFindsItsGroup_data() {
    // Uses the same one-row-per-language set as the group-word test.
    everyGroupWordFindsItsGroup_data();
}

void TestPhraseGroups::everyTemplateFindsItsGroup() {
    QFETCH(QString, language);
    lookup::WordLists lists = lookup::WordListsFor(language);
    // Clearing the group words makes the templates alone decide the group, as the previous test
    // shows.
    lists.questionWords.clear();
    lists.comparisonWords.clear();
    lists.buyingWords.clear();
    lists.prepositionWords.clear();
    const lookup::PhraseGrouper grouper(lists);
    const std::pair<const QStringList*, PhraseGroup> lines[] = {{&lists.questions, Q},
                                                                {&lists.comparisons, C},
                                                                {&lists.buying, B},
                                                                {&lists.prepositions, P}};
    for (const auto& [templates, group] : lines) {
        // "asked" is taken by value, so replacing "~" changes only the copy and not the lists.
        for (QString asked : *templates) {
            // The filler stands where the keyword would; for example, "how ~" becomes "how qqq".
            asked.replace(u'~', QStringLiteral("qqq"));
            const PhraseGroup got = grouper.GroupOf(asked);
            QVERIFY2(got <= group,
                     qPrintable(asked + " is one of the " + lookup::PhraseGroupName(got)));
        }
    }
}

// The group lines are read as written, apart from the templates that steer the expansion.
void TestPhraseGroups::readsGroupWordLines() {
    // Entries are split at "|" and trimmed. The blank entry and the second "what" are dropped,
    // while the "^" marker is kept. The question-mark and title-case lines are stored whole as
    // written, so "¿ ?" keeps its inner blank.
    const lookup::WordLists lists =
        lookup::ParseWordLists("questions = how ~\n"
                               "question words = what |  ^is | how to |  | what\n"
                               "comparison words = vs\n"
                               "buying words = best | for sale\n"
                               "preposition words = near me\n"
                               "question mark = \xc2\xbf ?\n"
                               "title case = first word only\n");
    QCOMPARE(lists.questions, QStringList{"how ~"});
    QCOMPARE(lists.questionWords, (QStringList{"what", "^is", "how to"}));
    QCOMPARE(lists.comparisonWords, QStringList{"vs"});
    QCOMPARE(lists.buyingWords, (QStringList{"best", "for sale"}));
    QCOMPARE(lists.prepositionWords, QStringList{"near me"});
    QCOMPARE(lists.questionMark, QString::fromUtf8("¿ ?"));
    QCOMPARE(lists.titleCase, QStringLiteral("first word only"));
    // Parsed text carries no language; only WordListsFor fills it in, from its argument.
    QVERIFY(lists.language.isEmpty());
    QCOMPARE(lookup::WordListsFor(QStringLiteral("es")).language, QStringLiteral("es"));
}

// Filter words are split at any blank, including tab and the ideographic space. A leading minus
// excludes a word, and quotes join several words into one. Words are folded with full case folding
// and with accents removed.
void TestPhraseGroups::parsesFilter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<QStringList>("excluded");

    QTest::newRow("empty field") << "" << QStringList{} << QStringList{};
    QTest::newRow("blanks only") << "  \t " << QStringList{} << QStringList{};
    QTest::newRow("plain words") << "apple tree" << QStringList{"apple", "tree"} << QStringList{};
    QTest::newRow("several blanks")
        << "  apple   tree  " << QStringList{"apple", "tree"} << QStringList{};
    QTest::newRow("tab and ideographic space")
        << "apple\ttree\xe3\x80\x80pie" << QStringList{"apple", "tree", "pie"} << QStringList{};
    QTest::newRow("minus") << "apple -recipe -pie" << QStringList{"apple"}
                           << QStringList{"recipe", "pie"};
    QTest::newRow("a lone minus is no word")
        << "apple - -" << QStringList{"apple"} << QStringList{};
    QTest::newRow("a minus inside a word") << "t-shirt" << QStringList{"t-shirt"} << QStringList{};
    // Only the first minus marks exclusion, so "--x" excludes the word "-x".
    QTest::newRow("a second minus is part of the word")
        << "--x" << QStringList{} << QStringList{"-x"};
    QTest::newRow("quoted") << "\"near me\" apple" << QStringList{"near me", "apple"}
                            << QStringList{};
    QTest::newRow("quoted, minus") << "-\"near me\"" << QStringList{} << QStringList{"near me"};
    QTest::newRow("blanks in quotes made single")
        << "\" near   me \"" << QStringList{"near me"} << QStringList{};
    // Empty quotes add no word, with or without a minus in front.
    QTest::newRow("empty quotes are no word") << "\"\" -\"\"" << QStringList{} << QStringList{};
    QTest::newRow("an unclosed quote runs to the end")
        << "apple \"near me" << QStringList{"apple", "near me"} << QStringList{};
    QTest::newRow("a closing quote ends the word")
        << "\"near me\"apple" << QStringList{"near me", "apple"} << QStringList{};
    QTest::newRow("case") << "Apple -NEAR" << QStringList{"apple"} << QStringList{"near"};
    QTest::newRow("full case folding") << "Straße" << QStringList{"strasse"} << QStringList{};
    // Both the decomposed and the precomposed "è" fold to "pres".
    QTest::newRow("accents dropped")
        << "pre\xcc\x80s PRÈS" << QStringList{"pres", "pres"} << QStringList{};
}

void TestPhraseGroups::parsesFilter() {
    QFETCH(QString, text);
    QFETCH(QStringList, required);
    QFETCH(QStringList, excluded);
    const lookup::PhraseFilter filter = lookup::ParsePhraseFilter(text);
    QCOMPARE(filter.required, required);
    QCOMPARE(filter.excluded, excluded);
}

// The rows show that a filter word matches anywhere inside the phrase, even within a longer word.
// Unquoted words may come in any order, while a quoted group must appear as one run in order. An
// excluded word hides the phrase wherever it occurs, even as part of a word.
void TestPhraseGroups::filterMatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("shown");

    QTest::newRow("part of a word") << "nutri"
                                    << "apple nutrition facts" << true;
    QTest::newRow("empty field") << ""
                                 << "apple" << true;
    QTest::newRow("a lone minus") << "-"
                                  << "apple" << true;
    QTest::newRow("every word, in any order") << "pie apple"
                                              << "apple pie recipe" << true;
    QTest::newRow("every word, one missing") << "apple tart"
                                             << "apple pie recipe" << false;
    QTest::newRow("minus hides") << "apple -recipe"
                                 << "apple pie recipe" << false;
    QTest::newRow("minus, not held") << "apple -recipe"
                                     << "apple tree" << true;
    QTest::newRow("minus, part of a word") << "-rec"
                                           << "apple pie recipe" << false;
    QTest::newRow("quoted") << "\"near me\""
                            << "orchard near me" << true;
    QTest::newRow("quoted, words apart") << "\"near me\""
                                         << "me near orchard" << false;
    QTest::newRow("unquoted, words apart") << "near me"
                                           << "me near orchard" << true;
    QTest::newRow("quoted, minus") << "-\"near me\""
                                   << "orchard near me" << false;
    QTest::newRow("quoted, minus, words apart") << "-\"near me\""
                                                << "near orchard me" << true;
    QTest::newRow("unclosed quote") << "\"near me"
                                    << "apple near me" << true;
    QTest::newRow("case") << "NUTRI"
                          << "Apple Nutrition" << true;
    QTest::newRow("accents, folded") << "PRÈS"
                                     << "pommier près de paris" << true;
    QTest::newRow("accents, decomposed") << "pre\xcc\x80s"
                                         << "pommier PRÈS" << true;
    QTest::newRow("accents are dropped") << "pres"
                                         << "pommier près de paris" << true;
    QTest::newRow("umlaut typed without") << "warme"
                                          << "Wärmepumpe kosten" << true;
    QTest::newRow("question word without accent") << "como"
                                                  << "¿Cómo calcular?" << true;
    QTest::newRow("full case folding") << "strasse"
                                       << "Hauptstraße" << true;
    // The default fold keeps "ı" apart from "i", so "nasil" does not find "nasıl".
    QTest::newRow("dotless i") << "nasil"
                               << "elma nasıl" << false;
    // Matching finds text anywhere, so "りんご" is found inside "青森りんご" with no blank around it.
    QTest::newRow("no blanks") << "りんご"
                               << "青森りんご 値段" << true;
}

void TestPhraseGroups::filterMatches() {
    QFETCH(QString, text);
    QFETCH(QString, phrase);
    QFETCH(bool, shown);
    // The phrase is folded by a default Analyzer before Matches compares it with the filter's
    // words.
    QCOMPARE(lookup::ParsePhraseFilter(text).Matches(analysis::Analyzer().Fold(phrase)), shown);
}

// The filter folds as the list's language does: Turkish "İ" and "I" are "i" and "ı".
void TestPhraseGroups::filterFoldsAsTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("shown");
    QTest::newRow("tr dotted capital") << "tr"
                                       << "İzmir"
                                       << "izmir otel" << true;
    QTest::newRow("tr dotless capital") << "tr"
                                        << "IRMAK"
                                        << "ırmak kenarı" << true;
    // With Turkish rules, "I" folds to "ı" and not "i", so "IZMIR" misses "izmir".
    QTest::newRow("tr dotless is not dotted") << "tr"
                                              << "IZMIR"
                                              << "izmir otel" << false;
    // With English rules, "I" folds to "i", so the same filter finds "izmir".
    QTest::newRow("en dotless capital") << "en"
                                        << "IZMIR"
                                        << "izmir hotels" << true;
    // The filter matches text and not stems: "prices" does not find "price", although grouping
    // earlier put "prices" among the buying words.
    QTest::newRow("not stemmed") << "en"
                                 << "prices"
                                 << "apple price" << false;
}

void TestPhraseGroups::filterFoldsAsTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, phrase);
    QFETCH(bool, shown);
    // The same analyzer folds both the filter and the phrase, so both follow one language's
    // casing.
    const analysis::Analyzer analyzer(language);
    QCOMPARE(lookup::ParsePhraseFilter(text, analyzer).Matches(analyzer.Fold(phrase)), shown);
}

QTEST_GUILESS_MAIN(TestPhraseGroups)
#include "test_phrase_groups.moc"
