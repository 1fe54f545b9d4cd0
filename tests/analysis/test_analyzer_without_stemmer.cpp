// A process of its own: which file libstemmer is opened from is settled by the first stem.
#include "analysis/Analyzer.h"

#include <QtTest>

class TestAnalyzerWithoutStemmer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void WordsStayAsFolded_data();
    void WordsStayAsFolded();
};

void TestAnalyzerWithoutStemmer::initTestCase() {
    analysis::SetStemmerLibrary(QStringLiteral("liborvalis-no-such-stemmer.so.0"));
}

void TestAnalyzerWithoutStemmer::WordsStayAsFolded_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("folded");

    QTest::newRow("en") << "en"
                        << "Buying Prices" << QStringList{"buying", "prices"};
    QTest::newRow("de") << "de"
                        << "Wärmepumpen kaufende" << QStringList{"warmepumpen", "kaufende"};
    QTest::newRow("ru") << "ru"
                        << "ипотеки в Москве" << QStringList{"ипотеки", "в", "москве"};
}

// Where libstemmer cannot be opened the languages it serves read as those it does not: no
// stemmer, each word its own stem, and no crash.
void TestAnalyzerWithoutStemmer::WordsStayAsFolded() {
    QFETCH(QString, language);
    QFETCH(QString, phrase);
    QFETCH(QStringList, folded);
    const analysis::Analyzer analyzer(language);
    QVERIFY(!analyzer.HasStemmer());
    const std::vector<analysis::Word> words = analyzer.Words(phrase);
    QCOMPARE(static_cast<qsizetype>(words.size()), folded.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        QCOMPARE(words[i].folded, folded[static_cast<qsizetype>(i)]);
        QCOMPARE(words[i].stem, words[i].folded);
        QCOMPARE(analyzer.Stem(words[i].folded), words[i].folded);
    }
}

QTEST_APPLESS_MAIN(TestAnalyzerWithoutStemmer)
#include "test_analyzer_without_stemmer.moc"
