/*
 * Tests analysis::Analyzer through its public calls: Fold, Words, Stem, HasStemmer and Language.
 * Each slot ending in _data builds a table of rows, and QtTest runs the slot of the same name
 * without the suffix once per row, reading the columns back by name with QFETCH. Render turns the
 * output of Words into one string, so a whole phrase is checked with one comparison. The cases
 * cover folding per language, folding twice, splitting a phrase into words with offsets into the
 * original text, stems shared by forms of one word, which tags get a stemmer, and four threads
 * reading through one const Analyzer.
 */
#include "analysis/Analyzer.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// "folded|stem folded|stem ...": the words of a phrase as one line, to compare in a table.
QString Render(const std::vector<analysis::Word>& words) {
    // An empty vector joins to an empty string, which the "only signs" row expects; a word whose
    // stem equals its fold still shows both, as "how|how".
    QStringList parts;
    for (const analysis::Word& word : words)
        parts << word.folded + u'|' + word.stem;
    return parts.join(u' ');
}

} // namespace

class TestAnalyzer : public QObject {
    Q_OBJECT

private slots:
    void Fold_data();
    void Fold();
    void FoldIsStable_data();
    void FoldIsStable();
    void Words_data();
    void Words();
    void WordsKeepTheirPlaceInThePhrase();
    void KnownPiecesKeepTheirPlaceInANewPhrase();
    void StemsJoinFormsOfAWord_data();
    void StemsJoinFormsOfAWord();
    void LanguagesWithAStemmer_data();
    void LanguagesWithAStemmer();
    void ThreadsReadAtOnce();
};

// Latin, Greek and Cyrillic rows expect accents and marks dropped, but kana, Devanagari and Arabic
// rows expect them kept; Turkic mappings are expected only under "tr" and "az".
void TestAnalyzer::Fold_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");

    QTest::newRow("ascii case") << "en"
                                << "Sourdough BREAD"
                                << "sourdough bread";
    QTest::newRow("spanish accents") << "es"
                                     << "¿Cómo CUÁNTO?"
                                     << "¿como cuanto?";
    QTest::newRow("german umlaut") << "de"
                                   << "Wärmepumpe Größe"
                                   << "warmepumpe grosse";
    // The letter a followed by a combining diaeresis must fold to the same "warme" as the
    // precomposed "ä" in the row above.
    QTest::newRow("decomposed input") << "de" << QString::fromUtf8("wa\u0308rme") << "warme";
    QTest::newRow("typographic apostrophe") << "en"
                                            << "What’s"
                                            << "what's";
    QTest::newRow("opening quote") << "en"
                                   << "‘quoted’"
                                   << "'quoted'";
    // Both the capital and the final sigma come out as "σ", and the tonos is dropped: "ΤΙΜΈΣ"
    // gives "τιμεσ".
    QTest::newRow("greek tonos and final sigma") << "el"
                                                 << "Πώς ΤΙΜΈΣ"
                                                 << "πωσ τιμεσ";
    QTest::newRow("cyrillic yo and short i") << "ru"
                                             << "Ёлка Какой"
                                             << "елка какои";
    QTest::newRow("polish stroke") << "pl"
                                   << "Łódź"
                                   << "lodz";
    QTest::newRow("japanese voiced kana stay") << "ja"
                                               << "がで"
                                               << "がで";
    QTest::newRow("katakana voiced stays") << "ja"
                                           << "ガイド"
                                           << "ガイド";
    QTest::newRow("devanagari signs stay") << "hi"
                                           << "कहाँ में"
                                           << "कहाँ में";
    QTest::newRow("arabic stays") << "ar"
                                  << "كيف"
                                  << "كيف";
    // "İ" folds to "i" under every tag, while "I" folds to dotless "ı" only under "tr" and "az";
    // an existing "ı" is left alone.
    QTest::newRow("turkish dotted capital") << "tr"
                                            << "İzmir"
                                            << "izmir";
    QTest::newRow("turkish dotless capital") << "tr"
                                             << "ISPARTA" << QString::fromUtf8("ısparta");
    QTest::newRow("azerbaijani like turkish") << "az"
                                              << "Iİ" << QString::fromUtf8("ıi");
    QTest::newRow("dotted capital elsewhere") << "en"
                                              << "İzmir"
                                              << "izmir";
    QTest::newRow("dotless i kept") << "tr"
                                    << "kılavuz" << QString::fromUtf8("kılavuz");
    // An empty tag still folds and strips accents.
    QTest::newRow("untagged") << ""
                              << "Cómo"
                              << "como";
    QTest::newRow("empty") << "en"
                           << ""
                           << "";
}

void TestAnalyzer::Fold() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, folded);
    // A new Analyzer is built from each row's tag.
    QCOMPARE(analysis::Analyzer(language).Fold(text), folded);
}

// Rows use characters whose fold grows or whose composed form can shift: capital sharp s, dotted
// and dotless I, Greek letters with both dialytika and tonos, voiced kana, and Vietnamese letters
// with stacked marks.
void TestAnalyzer::FoldIsStable_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("german") << "de"
                            << "STRAẞE Grüße";
    QTest::newRow("turkish") << "tr"
                             << "İSTANBUL Işık";
    QTest::newRow("greek") << "el"
                           << "ΐΰ Ϊ";
    QTest::newRow("japanese") << "ja"
                              << "ガソリン代 が";
    QTest::newRow("vietnamese") << "vi"
                                << "Đà Nẵng giá rẻ";
}

// A filter folds its words and the phrases apart; folding a folded text must not change it.
void TestAnalyzer::FoldIsStable() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    const analysis::Analyzer analyzer(language);
    const QString once = analyzer.Fold(text);
    QCOMPARE(analyzer.Fold(once), once);
}

// Expected values are in Render's form; "iphone" stems to "iphon" under "en" while digits stay as
// they are, and under "pl" each stem equals its fold.
void TestAnalyzer::Words_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("words");

    // The hyphen and colon split "how-to" into two words, and the leading and trailing blanks give
    // no word.
    QTest::newRow("punctuation and blanks dropped") << "en"
                                                    << "  how-to: bake, bread?! "
                                                    << "how|how to|to bake|bake bread|bread";
    // The curly apostrophe becomes a straight one and keeps "what's" a single word.
    QTest::newRow("apostrophe inside a word") << "en"
                                              << "what’s up"
                                              << "what's|what up|up";
    QTest::newRow("digits are words") << "en"
                                      << "iphone 15 2024"
                                      << "iphone|iphon 15|15 2024|2024";
    // Folding comes before stemming: "Cómo" becomes "como", then the stem "com".
    QTest::newRow("spanish folded then stemmed") << "es"
                                                 << "¿Cómo calcular hipotecas?"
                                                 << "como|com calcular|calcul hipotecas|hipotec";
    QTest::newRow("german") << "de"
                            << "Wärmepumpen Kosten"
                            << "warmepumpen|warmepump kosten|kost";
    QTest::newRow("russian inflection")
        << "ru"
        << "Лучшая ипотека" << QString::fromUtf8("лучшая|лучш ипотека|ипотек");
    // The dictionary keeps "間違い" as one word rather than splitting off its tail "違い".
    QTest::newRow("japanese split by the dictionary")
        << "ja"
        << "間違い 違い" << QString::fromUtf8("間違い|間違い 違い|違い");
    QTest::newRow("no stemmer: the word") << "pl"
                                          << "Najlepszy kredyt"
                                          << "najlepszy|najlepszy kredyt|kredyt";
    QTest::newRow("only signs") << "en"
                                << " ?! - "
                                << "";
}

void TestAnalyzer::Words() {
    QFETCH(QString, language);
    QFETCH(QString, phrase);
    QFETCH(QString, words);
    QCOMPARE(Render(analysis::Analyzer(language).Words(phrase)), words);
}

// Callers mark or cut the phrase as shown, so a word's place is in the text as given, even
// where folding changes the length ("ß" is "ss").
void TestAnalyzer::WordsKeepTheirPlaceInThePhrase() {
    // The "¿" is dropped, so words[0] must start at 1 with length 5; "Straße" is 6 units long in
    // the phrase but folds to the 7 of "strasse".
    const QString phrase = QStringLiteral("¿Größe der Straße?");
    const std::vector<analysis::Word> words =
        analysis::Analyzer(QStringLiteral("de")).Words(phrase);
    QCOMPARE(words.size(), std::size_t(3));
    QCOMPARE(phrase.sliced(words[0].start, words[0].length), QStringLiteral("Größe"));
    QCOMPARE(phrase.sliced(words[2].start, words[2].length), QStringLiteral("Straße"));
    QCOMPARE(words[2].folded, QStringLiteral("strasse"));
}

// Pieces between blanks are read once per thread: read again in another phrase, each word
// takes its place there, and a blank in a run of blanks or an ideographic one moves it too.
void TestAnalyzer::KnownPiecesKeepTheirPlaceInANewPhrase() {
    const analysis::Analyzer analyzer(QStringLiteral("de"));
    // Result thrown away: this call only has the pieces "¿Größe", "der" and "Straße?" read once on
    // this thread.
    analyzer.Words(QStringLiteral("¿Größe der Straße?"));
    // Worked offsets: "Straße?" takes 0 to 6, two spaces, "der" at 9, U+3000 at 12, "¿" at 13, so
    // "Größe" must start at 14.
    const QString phrase = QStringLiteral("Straße?  der\u3000¿Größe");
    const std::vector<analysis::Word> words = analyzer.Words(phrase);
    QCOMPARE(words.size(), std::size_t(3));
    QCOMPARE(phrase.sliced(words[0].start, words[0].length), QStringLiteral("Straße"));
    QCOMPARE(phrase.sliced(words[1].start, words[1].length), QStringLiteral("der"));
    QCOMPARE(phrase.sliced(words[2].start, words[2].length), QStringLiteral("Größe"));
    // A piece reused from the earlier call still carries the expanded fold.
    QCOMPARE(words[2].folded, QStringLiteral("grosse"));
}

// Each row pairs two forms that one language's stemmer must bring to the same stem once folded.
void TestAnalyzer::StemsJoinFormsOfAWord_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::newRow("en prices") << "en"
                               << "price"
                               << "prices";
    QTest::newRow("de günstig") << "de"
                                << "günstige"
                                << "günstigen";
    QTest::newRow("es precio without accent") << "es"
                                              << "precios"
                                              << "precio";
    QTest::newRow("ru лучший") << "ru"
                               << "лучший"
                               << "лучшая";
    QTest::newRow("fr comparaison") << "fr"
                                    << "comparaisons"
                                    << "comparaison";
    QTest::newRow("tr fiyat") << "tr"
                              << "fiyatları"
                              << "fiyatlar";
}

void TestAnalyzer::StemsJoinFormsOfAWord() {
    QFETCH(QString, language);
    QFETCH(QString, one);
    QFETCH(QString, other);
    const analysis::Analyzer analyzer(language);
    // Checked first, so a row without a stemmer fails here with its own message rather than as a
    // stem mismatch.
    QVERIFY(analyzer.HasStemmer());
    QCOMPARE(analyzer.Stem(analyzer.Fold(one)), analyzer.Stem(analyzer.Fold(other)));
}

void TestAnalyzer::LanguagesWithAStemmer_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("stems");
    // "pt-BR" with a region and upper-case "EN" are expected to get a stemmer just like "pt" and
    // "en".
    for (const char* tag : {"ar", "da", "de", "el", "en", "es", "fi", "fr", "hi",    "hu", "id",
                            "it", "nl", "no", "pt", "ro", "ru", "sv", "tr", "pt-BR", "EN"})
        QTest::newRow(tag) << QString::fromLatin1(tag) << true;
    for (const char* tag : {"ja", "zh-CN", "ko", "pl", "cs", "uk", "vi", "", "xx"})
        QTest::newRow(*tag ? tag : "untagged") << QString::fromLatin1(tag) << false;
}

// Every language that claims a stemmer gets one that works: a misspelt algorithm name
// would leave each word as it is.
void TestAnalyzer::LanguagesWithAStemmer() {
    QFETCH(QString, language);
    QFETCH(bool, stems);
    const analysis::Analyzer analyzer(language);
    QCOMPARE(analyzer.HasStemmer(), stems);
    // The tag comes back exactly as given, so "EN" stays "EN".
    QCOMPARE(analyzer.Language(), language);
    if (!stems) {
        // An English stemmer would shorten "prices", so getting it back whole shows no stemmer was
        // chosen for these tags.
        QCOMPARE(analyzer.Stem(u"prices"), QStringLiteral("prices"));
        return;
    }
    // Each Snowball stemmer shortens a long inflected word of its language.
    static const QHash<QString, QString> longWord{
        {"ar", "والمكتبات"}, {"da", "hurtigheden"}, {"de", "kaufende"},   {"el", "τιμές"},
        {"en", "buying"},    {"es", "calculando"},  {"fi", "taloissa"},   {"fr", "acheteurs"},
        {"hi", "लड़कियों"},    {"hu", "házakban"},    {"id", "makanannya"}, {"it", "comprando"},
        {"nl", "kopende"},   {"no", "bilene"},      {"pt", "comprando"},  {"ro", "cumpărături"},
        {"ru", "покупками"}, {"sv", "bilarna"},     {"tr", "fiyatları"},  {"pt-BR", "comprando"},
        {"EN", "buying"}};
    // Every tag given true in the table has a word here, so each row tests a real word; Stem is
    // given folded text, as elsewhere.
    const QString folded = analyzer.Fold(longWord.value(language));
    // Strictly shorter is required, and the folded word is printed on failure.
    QVERIFY2(analyzer.Stem(folded).size() < folded.size(), qPrintable(folded));
}

// Each thread has its own stemmers and break iterators: reading at once gives the answers
// one thread alone gives.
void TestAnalyzer::ThreadsReadAtOnce() {
    const analysis::Analyzer analyzer(QStringLiteral("de"));
    const QString phrase = QStringLiteral("günstige Wärmepumpen kaufen und Kosten vergleichen");
    // The expected answer comes from one call on the main thread before any worker starts.
    const QString expected = Render(analyzer.Words(phrase));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    // Four threads of 300 calls each make 1200 comparisons against the same answer.
    for (int t = 0; t < 4; ++t) {
        // Captures by reference are sound because every thread is joined before analyzer, phrase
        // and expected go out of scope.
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                if (Render(analyzer.Words(phrase)) != expected)
                    ++wrong;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    QCOMPARE(wrong.load(), 0);
}

// A QCoreApplication without GUI is enough, since nothing here draws.
QTEST_GUILESS_MAIN(TestAnalyzer)
#include "test_analyzer.moc"
