/*
 * Checks how a keyword becomes request addresses. NormalizeKeyword rewrites the keyword bytes in
 * place into form-encoded query text, which BuildRequestAddress and BuildEngineRequestAddress then
 * place into a suggestion address for the chosen base and locale, while SearchResultsAddress
 * builds a results page from a phrase given as text. A locale carries a language, a region and a
 * suggestion source. Each suggestion-address case normalizes first, since the builders are handed
 * the already encoded keyword, and EnginesOf and EngineName map a source to the engines it asks.
 */
#include "lookup/KeywordRequest.h"

#include <QTest>

namespace {

lookup::QueryLocale LocaleOf(const QString& language, const QString& region, bool youtube) {
    // The flag picks YouTube or plain web suggestions; cases needing other sources build the
    // locale inline.
    return {language, region,
            youtube ? lookup::SuggestionSource::YouTube : lookup::SuggestionSource::Web};
}

} // namespace

class TestKeywordRequest : public QObject {
    Q_OBJECT
private slots:
    void normalizes_data();
    void normalizes();
    void collapsesBlankRunsInSinglePasses_data();
    void collapsesBlankRunsInSinglePasses();
    void buildsAddress_data();
    void buildsAddress();
    void buildsAddressForALocale_data();
    void buildsAddressForALocale();
    void resultsAddress_data();
    void resultsAddress();
    void engineAddress_data();
    void engineAddress();
    void enginesOfASource_data();
    void enginesOfASource();
    void resultsPagePerSource_data();
    void resultsPagePerSource();
};

// Leading and trailing white space of each ASCII kind is trimmed and inner blanks become +. Any
// other byte outside letters, digits and - . _ ~ is percent-encoded in capital hex, an inner tab
// included, so only the blank acts as a separator. A no-break space is two bytes that are neither
// trimmed nor turned into +.
void TestKeywordRequest::normalizes_data() {
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("single word") << QByteArray("apple") << QByteArray("apple");
    QTest::newRow("blanks around and between")
        << QByteArray("  red   apple  ") << QByteArray("red+apple");
    QTest::newRow("every white space trimmed")
        << QByteArray(" \t\n\v\f\rred apple\r\f\v\n\t ") << QByteArray("red+apple");
    QTest::newRow("blanks only") << QByteArray("     ") << QByteArray();
    QTest::newRow("white space only") << QByteArray(" \t \r\n") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("tab inside is not a blank")
        << QByteArray("red\tapple") << QByteArray("red%09apple");
    QTest::newRow("blank next to tab") << QByteArray("red \tapple") << QByteArray("red+%09apple");
    QTest::newRow("plus") << QByteArray("c++") << QByteArray("c%2B%2B");
    QTest::newRow("ampersand") << QByteArray("salt & pepper") << QByteArray("salt+%26+pepper");
    QTest::newRow("hash") << QByteArray("c#") << QByteArray("c%23");
    QTest::newRow("percent") << QByteArray("100%") << QByteArray("100%25");
    QTest::newRow("quotes and equals")
        << QByteArray("\"a\"='b'") << QByteArray("%22a%22%3D%27b%27");
    QTest::newRow("unreserved stay") << QByteArray("Az09-._~") << QByteArray("Az09-._~");
    QTest::newRow("two-byte UTF-8") << QByteArray("caf\xC3\xA9") << QByteArray("caf%C3%A9");
    QTest::newRow("four-byte UTF-8")
        << QByteArray("\xF0\x9F\x8D\x8E") << QByteArray("%F0%9F%8D%8E");
    QTest::newRow("no-break space is not trimmed")
        << QByteArray("\xC2\xA0x") << QByteArray("%C2%A0x");
}

void TestKeywordRequest::normalizes() {
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, expected);
    // NormalizeKeyword changes its argument in place.
    lookup::NormalizeKeyword(keyword);
    QCOMPARE(keyword, expected);
}

// Taking the passes in that order, 11 blanks become 5 after the four-blank pass (two runs of four,
// three left over), then 3, then 2, which end as two plus signs; 12 blanks go to 3, then 1, then
// stay 1, and 35 go to 11, 5 and 3.
void TestKeywordRequest::collapsesBlankRunsInSinglePasses_data() {
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QByteArray>("expected");

    // Four, three and two blanks are each replaced in one pass without rescanning, so
    // some long runs leave more than one blank behind.
    const struct {
        int blanks;
        const char* expected;
    } runs[] = {
        {1, "red+apple"},  {2, "red+apple"},   {3, "red+apple"},    {4, "red+apple"},
        {5, "red+apple"},  {6, "red+apple"},   {7, "red+apple"},    {8, "red+apple"},
        {9, "red+apple"},  {10, "red+apple"},  {11, "red++apple"},  {12, "red+apple"},
        {13, "red+apple"}, {14, "red++apple"}, {35, "red+++apple"},
    };
    for (const auto& run : runs)
        QTest::addRow("%d blanks", run.blanks) << run.blanks << QByteArray(run.expected);
}

void TestKeywordRequest::collapsesBlankRunsInSinglePasses() {
    QFETCH(int, blanks);
    QFETCH(QByteArray, expected);
    QByteArray keyword = "red" + QByteArray(blanks, ' ') + "apple";
    lookup::NormalizeKeyword(keyword);
    QCOMPARE(keyword, expected);
}

// The suggestion address is the base, then /complete/search?output=toolbar&q=, then the normalized
// keyword, then &ie=UTF-8&oe=UTF-8; an empty keyword leaves q= with nothing after it rather than
// failing.
void TestKeywordRequest::buildsAddress_data() {
    QTest::addColumn<QByteArray>("keyword");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("program's service")
        << QByteArray("  red   apple  ") << QByteArray(lookup::kServiceBase)
        << QByteArray("https://www.google.com/complete/search?output=toolbar&q=red+apple"
                      "&ie=UTF-8&oe=UTF-8");
    QTest::newRow("local service")
        << QByteArray("salt & pepper") << QByteArray("http://127.0.0.1:8080")
        << QByteArray("http://127.0.0.1:8080/complete/search?output=toolbar&q=salt+%26+pepper"
                      "&ie=UTF-8&oe=UTF-8");
    QTest::newRow("blanks only: nothing after q=")
        << QByteArray("   ") << QByteArray(lookup::kServiceBase)
        << QByteArray("https://www.google.com/complete/search?output=toolbar&q="
                      "&ie=UTF-8&oe=UTF-8");
}

void TestKeywordRequest::buildsAddress() {
    QFETCH(QByteArray, keyword);
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, expected);
    lookup::NormalizeKeyword(keyword);
    QCOMPARE(lookup::BuildRequestAddress(keyword, base), expected);
}

// Locale parameters follow the fixed part in the order hl, gl, ds=yt, and a language keeps its
// country suffix as given, so zh-CN goes with gl=TW.
void TestKeywordRequest::buildsAddressForALocale_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("youtube");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray search =
        "https://www.google.com/complete/search?output=toolbar&q=red+apple&ie=UTF-8&oe=UTF-8";
    // Web search asks exactly what it always asked.
    QTest::newRow("service default: nothing added") << QString() << QString() << false << search;
    QTest::newRow("language and region") << "de"
                                         << "DE" << false << search + "&hl=de&gl=DE";
    QTest::newRow("language only") << "ja" << QString() << false << search + "&hl=ja";
    QTest::newRow("region only") << QString() << "AT" << false << search + "&gl=AT";
    QTest::newRow("a language with its country") << "zh-CN"
                                                 << "TW" << false << search + "&hl=zh-CN&gl=TW";
    // Whatever reaches a code, it cannot add to the query.
    QTest::newRow("not a code") << "de&gl=US" << QString::fromUtf8("DÉ") << false << search;
    QTest::newRow("YouTube") << QString() << QString() << true << search + "&ds=yt";
    QTest::newRow("YouTube after language and region")
        << "de"
        << "DE" << true << search + "&hl=de&gl=DE&ds=yt";
}

void TestKeywordRequest::buildsAddressForALocale() {
    QFETCH(QString, language);
    QFETCH(QString, region);
    QFETCH(bool, youtube);
    QFETCH(QByteArray, expected);
    QByteArray keyword = "red apple";
    lookup::NormalizeKeyword(keyword);
    QCOMPARE(lookup::BuildRequestAddress(keyword, lookup::kServiceBase,
                                         LocaleOf(language, region, youtube)),
             expected);
}

// Results addresses take the phrase as text: blank runs collapse to single + and & and # are
// encoded so they stay inside q. YouTube uses search_query and ignores the language and region
// given.
void TestKeywordRequest::resultsAddress_data() {
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("youtube");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("blanks") << " red  apple pie " << QString() << QString() << false
                            << QByteArray("https://www.google.com/search?q=red+apple+pie");
    // What the phrase holds stays in the query: no second parameter, no fragment.
    QTest::newRow("& and #") << "salt & pepper #1" << QString() << QString() << false
                             << QByteArray("https://www.google.com/search?q=salt+%26+pepper+%231");
    QTest::newRow("non-ASCII, with language and region")
        << QString::fromUtf8("äpfel für kühe") << "de"
        << "DE" << false
        << QByteArray("https://www.google.com/search?q=%C3%A4pfel+f%C3%BCr+k%C3%BChe&hl=de&gl=DE");
    QTest::newRow("YouTube") << "how to peel an apple"
                             << "de"
                             << "DE" << true
                             << QByteArray("https://www.youtube.com/results?search_query="
                                           "how+to+peel+an+apple");
    QTest::newRow("YouTube, Japanese")
        << QString::fromUtf8("りんご 剥き方") << QString() << QString() << true
        << QByteArray("https://www.youtube.com/results?search_query="
                      "%E3%82%8A%E3%82%93%E3%81%94+%E5%89%A5%E3%81%8D%E6%96%B9");
}

void TestKeywordRequest::resultsAddress() {
    QFETCH(QString, phrase);
    QFETCH(QString, language);
    QFETCH(QString, region);
    QFETCH(bool, youtube);
    QFETCH(QByteArray, expected);
    QCOMPARE(lookup::SearchResultsAddress(phrase, LocaleOf(language, region, youtube)), expected);
}

// Bing gets language= as language-REGION, with a language's own country replaced by the region, so
// zh-CN in TW gives zh-TW; a region alone, or a code that fails the check, adds nothing.
// DuckDuckGo always gets kl= in its own region-language codes.
void TestKeywordRequest::engineAddress_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QByteArray>("expected");
    const int google = int(lookup::Engine::Google);
    const int bing = int(lookup::Engine::Bing);
    const int ddg = int(lookup::Engine::DuckDuckGo);
    const QByteArray bingBase = "https://www.bing.com/osjson.aspx?query=heat+pump";
    const QByteArray ddgBase = "https://duckduckgo.com/ac/?q=heat+pump&type=list&kl=";

    QTest::newRow("Google, as a search asks")
        << google << "de"
        << "DE"
        << QByteArray("https://www.google.com/complete/search?output=toolbar&q=heat+pump"
                      "&ie=UTF-8&oe=UTF-8&hl=de&gl=DE");
    QTest::newRow("Bing, no market") << bing << QString() << QString() << bingBase;
    QTest::newRow("Bing, German in Germany") << bing << "de"
                                             << "DE" << bingBase + "&language=de-DE";
    QTest::newRow("Bing, French in Switzerland") << bing << "fr"
                                                 << "CH" << bingBase + "&language=fr-CH";
    QTest::newRow("Bing, no region: the language alone")
        << bing << "ja" << QString() << bingBase + "&language=ja";
    QTest::newRow("Bing, a language with its country, another region")
        << bing << "zh-CN"
        << "TW" << bingBase + "&language=zh-TW";
    QTest::newRow("Bing, region without a language") << bing << QString() << "DE" << bingBase;
    QTest::newRow("Bing, not a code") << bing << "de&x=1"
                                      << "DE" << bingBase;
    // kl is never left empty: with no region, or a country or code it lacks, it is wt-wt.
    QTest::newRow("DuckDuckGo, no market") << ddg << QString() << QString() << ddgBase + "wt-wt";
    QTest::newRow("DuckDuckGo, German in Germany") << ddg << "de"
                                                   << "DE" << ddgBase + "de-de";
    QTest::newRow("DuckDuckGo, English in the US") << ddg << "en"
                                                   << "US" << ddgBase + "us-en";
    QTest::newRow("DuckDuckGo, French in Switzerland") << ddg << "fr"
                                                       << "CH" << ddgBase + "ch-fr";
    // GB maps to uk, and Japan and Korea use jp-jp and kr-kr rather than the language code.
    QTest::newRow("DuckDuckGo, the United Kingdom") << ddg << "en"
                                                    << "GB" << ddgBase + "uk-en";
    QTest::newRow("DuckDuckGo, Japan") << ddg << "ja"
                                       << "JP" << ddgBase + "jp-jp";
    QTest::newRow("DuckDuckGo, Korea") << ddg << "ko"
                                       << "KR" << ddgBase + "kr-kr";
    QTest::newRow("DuckDuckGo, no region: all regions")
        << ddg << "de" << QString() << ddgBase + "wt-wt";
    // With a region alone, the region's own language is filled in, at-de for AT.
    QTest::newRow("DuckDuckGo, a region alone: its own language")
        << ddg << QString() << "AT" << ddgBase + "at-de";
    // DuckDuckGo has its own codes for these markets.
    QTest::newRow("DuckDuckGo, a language with its country") << ddg << "zh-CN"
                                                             << "TW" << ddgBase + "tw-tzh";
    QTest::newRow("DuckDuckGo, Slovenia") << ddg << "sl"
                                          << "SI" << ddgBase + "sl-sl";
    QTest::newRow("DuckDuckGo, Spanish in the US") << ddg << "es"
                                                   << "US" << ddgBase + "ue-es";
    QTest::newRow("DuckDuckGo, Dutch in Belgium") << ddg << "nl"
                                                  << "BE" << ddgBase + "be-nl";
    // A language DuckDuckGo does not offer in a country gets the country's own market, not
    // a code it does not know.
    QTest::newRow("DuckDuckGo, English in Germany") << ddg << "en"
                                                    << "DE" << ddgBase + "de-de";
    // German is not offered in the US, so us-en; in Switzerland English falls to ch-de.
    QTest::newRow("DuckDuckGo, German in the US") << ddg << "de"
                                                  << "US" << ddgBase + "us-en";
    QTest::newRow("DuckDuckGo, English in Switzerland") << ddg << "en"
                                                        << "CH" << ddgBase + "ch-de";
    QTest::newRow("DuckDuckGo, a country it has no market for") << ddg << "en"
                                                                << "KE" << ddgBase + "wt-wt";
    QTest::newRow("DuckDuckGo, not a code") << ddg << "de"
                                            << "D&E" << ddgBase + "wt-wt";
}

void TestKeywordRequest::engineAddress() {
    QFETCH(int, engine);
    QFETCH(QString, language);
    QFETCH(QString, region);
    QFETCH(QByteArray, expected);
    // The outer blanks are trimmed and the inner pair becomes one +, giving heat+pump in each
    // expected address. ServiceBases supplies each engine's base, indexed by engine, and with
    // AllWeb as the source Google's address gets no ds=yt.
    QByteArray keyword = " heat  pump ";
    lookup::NormalizeKeyword(keyword);
    const lookup::ServiceBases bases;
    const auto which = lookup::Engine(engine);
    QCOMPARE(
        lookup::BuildEngineRequestAddress(which, keyword, bases[which],
                                          {language, region, lookup::SuggestionSource::AllWeb}),
        expected);
}

// Web and YouTube both map to Google alone, and AllWeb lists three engines in the order Google,
// Bing, DuckDuckGo, which the comparison checks.
void TestKeywordRequest::enginesOfASource_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("engines");
    using S = lookup::SuggestionSource;
    QTest::newRow("Web Search") << int(S::Web) << QStringList{"Google"};
    QTest::newRow("YouTube") << int(S::YouTube) << QStringList{"Google"};
    QTest::newRow("Bing") << int(S::Bing) << QStringList{"Bing"};
    QTest::newRow("DuckDuckGo") << int(S::DuckDuckGo) << QStringList{"DuckDuckGo"};
    QTest::newRow("All Web Engines")
        << int(S::AllWeb) << QStringList{"Google", "Bing", "DuckDuckGo"};
}

void TestKeywordRequest::enginesOfASource() {
    QFETCH(int, source);
    QFETCH(QStringList, engines);
    QStringList names;
    for (const lookup::Engine engine : lookup::EnginesOf(lookup::SuggestionSource(source)))
        names << lookup::EngineName(engine);
    QCOMPARE(names, engines);
}

// The Bing and DuckDuckGo results pages get only q, without the de/DE locale, while AllWeb uses
// Google's page and keeps hl and gl.
void TestKeywordRequest::resultsPagePerSource_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("expected");
    using S = lookup::SuggestionSource;
    QTest::newRow("Bing") << int(S::Bing)
                          << QByteArray("https://www.bing.com/search?q=salt+%26+pepper+%231");
    QTest::newRow("DuckDuckGo") << int(S::DuckDuckGo)
                                << QByteArray("https://duckduckgo.com/?q=salt+%26+pepper+%231");
    QTest::newRow("All Web Engines: Google's")
        << int(S::AllWeb)
        << QByteArray("https://www.google.com/search?q=salt+%26+pepper+%231&hl=de&gl=DE");
}

void TestKeywordRequest::resultsPagePerSource() {
    QFETCH(int, source);
    QFETCH(QByteArray, expected);
    QCOMPARE(lookup::SearchResultsAddress(QStringLiteral("salt & pepper #1"),
                                          {"de", "DE", lookup::SuggestionSource(source)}),
             expected);
}

// QTEST_GUILESS_MAIN runs the cases under a core application with no GUI.
QTEST_GUILESS_MAIN(TestKeywordRequest)
#include "test_keyword_request.moc"
