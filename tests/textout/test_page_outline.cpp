/*
 * Checks how BuildPageOutline turns keyword phrases into a page outline and how MakeHtmlOutline
 * and MakeMarkdownOutline render one. Source builds the input: a title keyword, a language code,
 * phrases tagged with a role, and one word list used both as left-out and as not-topic words. Some
 * slots build an outline from phrases and check its headings, title, words to cover or full
 * rendering. Others construct a PageOutline by hand, so only the renderers' escaping and comment
 * rules are in play. initTestCase points the dictionary folder at an empty temporary directory
 * before any test function runs, so every expectation follows from casing and splitting rules
 * alone.
 */
#include "textout/HeadingCase.h"
#include "textout/PageOutline.h"

#include <QTemporaryDir>
#include <QTest>

using textout::OutlinePhrase;
using Phrases = QList<OutlinePhrase>;
using Words = QList<QPair<QString, int>>;

// Registers OutlinePhrase with the meta-type system so headings_data can use it as a column type.
Q_DECLARE_METATYPE(OutlinePhrase)

namespace {

// Each helper tags text with one role; in headings_data only the Question role ends a heading with
// a question mark.
OutlinePhrase Question(const QString& text) {
    return {text, OutlinePhrase::Role::Question};
}
OutlinePhrase Comparison(const QString& text) {
    return {text, OutlinePhrase::Role::Comparison};
}
OutlinePhrase Other(const QString& text) {
    return {text, OutlinePhrase::Role::Other};
}

// What the window leaves out for English: the template words of its word lists and part of
// the common line.
const QStringList kEnglishLeftOut = {
    "how", "what", "what is", "how to", "why", "where", "when",    "who",  "which", "can", "is",
    "are", "does", "best",    "price",  "for", "with",  "without", "near", "to",    "vs",  "or",
    "and", "the",  "a",       "an",     "of",  "in",    "on",      "it",   "you",   "good"};

// The same list goes into both leftOut and notTopic, so no test here tells the two apart; callers
// that pass nothing get an empty list in both.
textout::OutlineSource Source(const QString& language, const QString& title, const Phrases& phrases,
                              const QStringList& leftOut = {}) {
    textout::OutlineSource source;
    source.title = title;
    source.language = language;
    source.phrases = phrases;
    source.leftOut = leftOut;
    source.notTopic = leftOut;
    return source;
}

// Expected HTML for the title "T" with one section: CRLF after each element and an empty paragraph
// after the h2.
QByteArray HtmlWithSection(const QByteArray& heading) {
    return "<h1>T</h1>\r\n<h2>" + heading + "</h2>\r\n<p></p>\r\n";
}
// The Markdown counterpart: a blank line between the title and the section heading, and no
// trailing blank line after the last block.
QByteArray MarkdownWithSection(const QByteArray& heading) {
    return "# T\r\n\r\n## " + heading + "\r\n";
}

} // namespace

// Slots without a _data partner run once; each name_data fills the rows that the slot of the same
// name fetches.
class TestPageOutline : public QObject {
    Q_OBJECT
private slots:
    // Without dictionaries, so the headings show the casing rules alone.
    void initTestCase() { textout::SetDictionaryFolder(m_noDictionaries.path()); }

    void headings_data();
    void headings();
    void title_data();
    void title();
    void headingEscapes_data();
    void headingEscapes();
    void commentsNeverEndEarly_data();
    void commentsNeverEndEarly();
    void coversNeverEndEarly();
    void wordsToCover_data();
    void wordsToCover();
    void rendersFromPhrases_data();
    void rendersFromPhrases();
    void redAppleRendersAsShown();

private:
    // The empty directory handed to SetDictionaryFolder. It is a member so it lives for the whole
    // run rather than being removed when initTestCase returns.
    QTemporaryDir m_noDictionaries;
};

// A heading raises the first letter by the language's rules and collapses line breaks, control
// characters and separators to one blank, dropping a trailing blank. A Question row gets its
// language's mark unless it already ends in a question mark of any script tested. Example: "wie
// pflanzt man äpfel" becomes "Wie pflanzt man äpfel?", with the later umlaut untouched.
void TestPageOutline::headings_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<OutlinePhrase>("phrase");
    QTest::addColumn<QString>("heading"); // empty: no section

    QTest::newRow("en question gets its mark")
        << "en" << Question("how to grow red apple") << "How to grow red apple?";
    QTest::newRow("en question already asked")
        << "en" << Question("is red apple good?") << "Is red apple good?";
    QTest::newRow("en question with a trailing blank")
        << "en" << Question("why are apples red ") << "Why are apples red?";
    QTest::newRow("en question ending in another language's mark")
        << "en" << Question("what is りんご？") << "What is りんご？";
    QTest::newRow("en comparison gets no mark")
        << "en" << Comparison("red apple vs green apple") << "Red apple vs green apple";
    QTest::newRow("en other gets no mark") << "en" << Other("best red apple") << "Best red apple";
    QTest::newRow("de umlaut after the first letter")
        << "de" << Question("wie pflanzt man äpfel") << "Wie pflanzt man äpfel?";
    QTest::newRow("de first letter with umlaut")
        << "de" << Comparison("äpfel oder birnen") << "Äpfel oder birnen";
    QTest::newRow("ru Cyrillic") << "ru" << Question("как вырастить яблоню")
                                 << "Как вырастить яблоню?";
    // Greek gets U+037E as its mark, while a typed semicolon at the end already counts as one.
    QTest::newRow("el Greek question mark")
        << "el" << Question("πώς να φυτέψω μηλιά") << u"Πώς να φυτέψω μηλιά\u037E"_qs;
    QTest::newRow("el first letter with tonos")
        << "el" << Comparison("ένα μήλο ή δύο") << "Ένα μήλο ή δύο";
    QTest::newRow("el already ends with U+037E")
        << "el" << Question(u"τι είναι μήλο\u037E"_qs) << u"Τι είναι μήλο\u037E"_qs;
    QTest::newRow("el already ends with the semicolon it is typed as")
        << "el" << Question("τι είναι μήλο;") << "Τι είναι μήλο;";
    // Japanese and Chinese get a fullwidth mark and no case change; an ASCII ? at the end is
    // accepted as already asked.
    QTest::newRow("ja fullwidth mark, no case")
        << "ja" << Question("りんご とは") << "りんご とは？";
    QTest::newRow("ja already ends with an ASCII mark")
        << "ja" << Question("りんご 何?") << "りんご 何?";
    QTest::newRow("zh-CN fullwidth mark") << "zh-CN" << Question("苹果是什么") << "苹果是什么？";
    QTest::newRow("zh-CN already ends with its mark")
        << "zh-CN" << Question("苹果是什么？") << "苹果是什么？";
    QTest::newRow("zh-CN Latin first letter")
        << "zh-CN" << Comparison("iphone和华为") << "Iphone和华为";
    QTest::newRow("ar Arabic question mark") << "ar" << Question("ما هو التفاح") << "ما هو التفاح؟";
    QTest::newRow("ar already ends with its mark")
        << "ar" << Question("ما هو التفاح؟") << "ما هو التفاح؟";
    // Turkish raises i to the dotted capital İ, not to plain I.
    QTest::newRow("tr dotted capital I")
        << "tr" << Question("istanbul nerede") << "İstanbul nerede?";
    // A Spanish opening ¿ stays in front and the letter after it is raised; when it is missing, ¿
    // is added at the front along with ? at the end.
    QTest::newRow("es opening mark before the first letter")
        << "es" << Question("¿qué es una manzana") << "¿Qué es una manzana?";
    QTest::newRow("es both marks")
        << "es" << Question("que es una manzana") << "¿Que es una manzana?";
    QTest::newRow("ja no mark on what is not a question")
        << "ja" << Other("ダイエット おすすめ") << "ダイエット おすすめ";
    // A digit in front leaves the text unchanged, and a Comparison gets no mark.
    QTest::newRow("digit first: nothing to upper-case")
        << "en" << Comparison("2024 apples vs 2023 apples") << "2024 apples vs 2023 apples";
    QTest::newRow("line breaks become one blank")
        << "en" << Question("how to\r\ngrow\n\napples") << "How to grow apples?";
    QTest::newRow("control characters and separators")
        << "en" << Other(u"red\tapple\u2028pie\u0085tart"_qs) << "Red apple pie tart";
    // A phrase that is empty after line breaks are cleaned produces no section at all.
    QTest::newRow("nothing but a line break is no row") << "en" << Question("\r\n") << QString();
}

// Builds from one phrase under the title "x" and gathers each section's heading text; no row here
// may put anything in alsoSearched.
void TestPageOutline::headings() {
    QFETCH(QString, language);
    QFETCH(OutlinePhrase, phrase);
    QFETCH(QString, heading);
    const textout::PageOutline outline = textout::BuildPageOutline(Source(language, "x", {phrase}));
    QStringList headings;
    for (const textout::OutlineSection& section : outline.sections)
        headings.append(section.heading.text);
    // An empty expected heading means the outline must have no sections.
    QCOMPARE(headings, heading.isEmpty() ? QStringList() : QStringList{heading});
    QVERIFY(outline.alsoSearched.isEmpty());
}

// The title gets only the first-letter raise, so "iPhone case" becomes "IPhone case" with the rest
// as typed; Dutch raises the ij pair together, and outer blanks are trimmed while an inner line
// break becomes a blank.
void TestPageOutline::title_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("title");

    QTest::newRow("Latin") << "en"
                           << "red apple"
                           << "Red apple";
    QTest::newRow("already upper case") << "en"
                                        << "iPhone case"
                                        << "IPhone case";
    QTest::newRow("Cyrillic") << "ru"
                              << "красное яблоко"
                              << "Красное яблоко";
    QTest::newRow("Greek") << "el"
                           << "κόκκινο μήλο"
                           << "Κόκκινο μήλο";
    QTest::newRow("Japanese has no case") << "ja"
                                          << "赤いりんご"
                                          << "赤いりんご";
    QTest::newRow("Arabic has no case") << "ar"
                                        << "تفاح أحمر"
                                        << "تفاح أحمر";
    QTest::newRow("Dutch IJ") << "nl"
                              << "ijs maken"
                              << "IJs maken";
    QTest::newRow("blanks and a line break") << "en"
                                             << " red\napple "
                                             << "Red apple";
    QTest::newRow("no title") << "en"
                              << ""
                              << "";
}

// No phrases are passed, so only the title is built.
void TestPageOutline::title() {
    QFETCH(QString, language);
    QFETCH(QString, keyword);
    QFETCH(QString, title);
    QCOMPARE(textout::BuildPageOutline(Source(language, keyword, {})).title.text, title);
}

// Each row is one heading with its expected HTML and Markdown forms. HTML escapes <, > and quotes,
// and escapes & even in an existing &amp;, giving &amp;amp;. Markdown backslash-escapes a leading
// #, + or -, digits followed by . or ), the first # of a trailing run, `*_[]~\<> anywhere, and &
// only where it would start a reference.
void TestPageOutline::headingEscapes_data() {
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("markdown");

    QTest::newRow("script tag") << "<script>alert(1)</script>"
                                << QByteArray("&lt;script&gt;alert(1)&lt;/script&gt;")
                                << QByteArray("\\<script\\>alert(1)\\</script\\>");
    QTest::newRow("ampersand and quotes")
        << "black & decker \"pro\"" << QByteArray("black &amp; decker &quot;pro&quot;")
        << QByteArray("black & decker \"pro\"");
    QTest::newRow("what reads as a reference")
        << "at&amp;t &#38; &#x26;" << QByteArray("at&amp;amp;t &amp;#38; &amp;#x26;")
        << QByteArray("at\\&amp;t \\&#38; \\&#x26;");
    // "-->" needs no special rule: HTML escapes the >, and Markdown escapes the leading - and the
    // >.
    QTest::newRow("end of a comment") << "-->" << QByteArray("--&gt;") << QByteArray("\\--\\>");
    QTest::newRow("leading #") << "# hashtag apples" << QByteArray("# hashtag apples")
                               << QByteArray("\\# hashtag apples");
    QTest::newRow("# inside stays")
        << "c# apples" << QByteArray("c# apples") << QByteArray("c# apples");
    QTest::newRow("# at the end would close the heading")
        << "learn c ##" << QByteArray("learn c ##") << QByteArray("learn c \\##");
    QTest::newRow("1. list item") << "1. step" << QByteArray("1. step") << QByteArray("1\\. step");
    QTest::newRow("2) list item") << "2) x" << QByteArray("2) x") << QByteArray("2\\) x");
    QTest::newRow("several digits")
        << "10. tips" << QByteArray("10. tips") << QByteArray("10\\. tips");
    QTest::newRow("digits without a marker")
        << "2024 apples" << QByteArray("2024 apples") << QByteArray("2024 apples");
    // A list marker counts only at the very start, so "top 10." and "2024" stay as written.
    QTest::newRow("marker later in the text")
        << "top 10. apples" << QByteArray("top 10. apples") << QByteArray("top 10. apples");
    QTest::newRow("leading + and -")
        << "+ plus - minus" << QByteArray("+ plus - minus") << QByteArray("\\+ plus - minus");
    QTest::newRow("leading -") << "-minus" << QByteArray("-minus") << QByteArray("\\-minus");
    QTest::newRow("emphasis, code, links and backslashes")
        << "a\\b `c` *d* _e_ [f](g)" << QByteArray("a\\b `c` *d* _e_ [f](g)")
        << QByteArray("a\\\\b \\`c\\` \\*d\\* \\_e\\_ \\[f\\](g)");
    QTest::newRow("tildes would strike through")
        << "~~50% off~~ apples ~x" << QByteArray("~~50% off~~ apples ~x")
        << QByteArray("\\~\\~50% off\\~\\~ apples \\~x");
    // Line breaks become one blank before escaping, so "# pears" no longer starts a line and keeps
    // its # in both forms.
    QTest::newRow("a line break cannot start a block")
        << "apples\r\n# pears\n<b>" << QByteArray("apples # pears &lt;b&gt;")
        << QByteArray("apples # pears \\<b\\>");
    QTest::newRow("non-ASCII untouched") << "Crème brûlée ключ" << QByteArray("Crème brûlée ключ")
                                         << QByteArray("Crème brûlée ключ");
}

// The renderers take the model as it is; the heading's escapes are all that differs.
void TestPageOutline::headingEscapes() {
    QFETCH(QString, heading);
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, markdown);
    // Title "T" without covers, one section holding the heading with no covers and no subsections,
    // and empty alsoSearched and wordsToCover.
    const textout::PageOutline outline{{"T", {}}, {{{heading, {}}, {}}}, {}, {}};
    QCOMPARE(textout::MakeHtmlOutline(outline), HtmlWithSection(html));
    QCOMPARE(textout::MakeMarkdownOutline(outline), MarkdownWithSection(markdown));

    // The same text as the title checks that h1 and # apply the same escaping as section headings.
    const textout::PageOutline asTitle{{heading, {}}, {}, {}, {}};
    QCOMPARE(textout::MakeHtmlOutline(asTitle), "<h1>" + html + "</h1>\r\n");
    QCOMPARE(textout::MakeMarkdownOutline(asTitle), "# " + markdown + "\r\n");
}

// alsoSearched is rendered as one HTML comment with one entry per line. Every "--" in an entry
// gets a blank between its hyphens, so the comment cannot close or open early: "a---b" becomes "a-
// - -b". A single hyphen, even next to a line end, stays, and no HTML escaping happens inside the
// comment.
void TestPageOutline::commentsNeverEndEarly_data() {
    QTest::addColumn<QStringList>("alsoSearched");
    QTest::addColumn<QByteArray>("comment");

    QTest::newRow("end of a comment")
        << QStringList{"apples --> <script>"}
        << QByteArray("<!-- Also searched:\r\napples - -> <script>\r\n-->");
    QTest::newRow("three hyphens leave no pair")
        << QStringList{"a---b"} << QByteArray("<!-- Also searched:\r\na- - -b\r\n-->");
    QTest::newRow("four hyphens") << QStringList{"----"}
                                  << QByteArray("<!-- Also searched:\r\n- - - -\r\n-->");
    QTest::newRow("start of a comment")
        << QStringList{"<!-- x"} << QByteArray("<!-- Also searched:\r\n<!- - x\r\n-->");
    QTest::newRow("bang form") << QStringList{"x --!> y"}
                               << QByteArray("<!-- Also searched:\r\nx - -!> y\r\n-->");
    QTest::newRow("hyphen at the end")
        << QStringList{"pie-"} << QByteArray("<!-- Also searched:\r\npie-\r\n-->");
    QTest::newRow("hyphens on either side of a line end")
        << QStringList{"a -", "- b", "-"}
        << QByteArray("<!-- Also searched:\r\na -\r\n- b\r\n-\r\n-->");
    // A line break inside an entry becomes one blank first, so "tart\n-->" is the one line "tart -
    // ->".
    QTest::newRow("line breaks") << QStringList{"apple\r\npie", "tart\n-->"}
                                 << QByteArray(
                                        "<!-- Also searched:\r\napple pie\r\ntart - ->\r\n-->");
    QTest::newRow("markup is left as it is")
        << QStringList{"a & b", "\"c\""}
        << QByteArray("<!-- Also searched:\r\na & b\r\n\"c\"\r\n-->");
}

// Markdown puts the same comment after a blank line below the title.
void TestPageOutline::commentsNeverEndEarly() {
    QFETCH(QStringList, alsoSearched);
    QFETCH(QByteArray, comment);
    const textout::PageOutline outline{{"T", {}}, {}, alsoSearched, {}};
    QCOMPARE(textout::MakeHtmlOutline(outline), "<h1>T</h1>\r\n" + comment + "\r\n");
    QCOMPARE(textout::MakeMarkdownOutline(outline), "# T\r\n\r\n" + comment + "\r\n");
}

// The searches a heading covers come from the service too.
void TestPageOutline::coversNeverEndEarly() {
    // The title has covers, and the section has covers plus one subsection rendered as h3 or ###.
    // Covers are joined with "; " and get the same hyphen splitting as alsoSearched, while
    // headings are escaped as usual.
    const textout::PageOutline outline{
        {"T", {"t --> <b>"}},
        {{{"<S>", {"a-", "-b", "x---y"}}, {{"[U]", {"c & \"d\"", "e\r\n-->"}}}}},
        {},
        {}};
    QCOMPARE(textout::MakeHtmlOutline(outline),
             QByteArray("<h1>T</h1>\r\n<!-- Covers: t - -> <b> -->\r\n"
                        "<h2>&lt;S&gt;</h2>\r\n<!-- Covers: a-; -b; x- - -y -->\r\n<p></p>\r\n"
                        "<h3>[U]</h3>\r\n<!-- Covers: c & \"d\"; e - -> -->\r\n<p></p>\r\n"));
    QCOMPARE(textout::MakeMarkdownOutline(outline),
             QByteArray("# T\r\n\r\n<!-- Covers: t - -> <b> -->\r\n"
                        "\r\n## \\<S\\>\r\n\r\n<!-- Covers: a-; -b; x- - -y -->\r\n"
                        "\r\n### \\[U\\]\r\n\r\n<!-- Covers: c & \"d\"; e - -> -->\r\n"));
}

// A word counts at most once per phrase, and only words found in two or more phrases are kept.
// They are sorted by count, with ties in order of first appearance. The title's words, left-out
// words and tokens without a letter are dropped.
void TestPageOutline::wordsToCover_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<Words>("words");

    QTest::newRow("a word counts once per phrase")
        << "en"
        << "x" << QStringList{"tree tree house", "tree", "house"} << QStringList{}
        << Words{{"tree", 2}, {"house", 2}};
    QTest::newRow("one phrase is not enough")
        << "en"
        << "x" << QStringList{"tree house", "tree", "pie"} << QStringList{} << Words{{"tree", 2}};
    // "pie" reaches three phrases; "jam" and "tart" tie at two and keep the order in which they
    // first appear.
    QTest::newRow("most first, ties in order of first appearance")
        << "en"
        << "x" << QStringList{"jam", "pie jam", "pie tart", "tart pie"} << QStringList{}
        << Words{{"pie", 3}, {"jam", 2}, {"tart", 2}};
    QTest::newRow("the title's words, whatever their case")
        << "en"
        << "Red Apple" << QStringList{"red apple pie", "RED APPLE tart", "apple pie"}
        << QStringList{} << Words{{"pie", 2}};
    // "how to" in the left-out list drops "how" and "to" as separate words.
    QTest::newRow("left-out entries are broken into words")
        << "en"
        << "x" << QStringList{"how to bake the pie", "how to store the pie"}
        << QStringList{"how to", "the"} << Words{{"pie", 2}};
    // "2024", "3.5" and "---" have no letter and are not words, while "mp3" has one and counts.
    QTest::newRow("without a letter")
        << "en"
        << "x"
        << QStringList{"2024 apples", "apples 2024 mp3 3.5", "calendar 2024 3.5 mp3", "--- ---"}
        << QStringList{} << Words{{"apples", 2}, {"mp3", 2}};
    // "Straße" meets "STRASSE", and the precomposed "CAFÉ" meets "cafe" with a combining accent;
    // each is shown in its first spelling, lower-cased.
    QTest::newRow("case and normalisation meet; the first spelling, lower-cased")
        << "de"
        << "x"
        << QStringList{"Straße kaufen", "STRASSE bauen", u"CAF\u00C9 bauen"_qs,
                       u"cafe\u0301 kaufen"_qs}
        << QStringList{} << Words{{"straße", 2}, {"kaufen", 2}, {"bauen", 2}, {"café", 2}};
    // Lower-casing "ΛΌΓΟΣ" must end in the final sigma ς for it to meet "λόγος".
    QTest::newRow("Greek lower case keeps the final sigma")
        << "el"
        << "x" << QStringList{"ΛΌΓΟΣ ζωής", "λόγος ψυχής"} << QStringList{} << Words{{"λόγος", 2}};
    // Turkish lower-casing turns İ into plain i, so both phrases give "izmir".
    QTest::newRow("Turkish lower case") << "tr"
                                        << "x" << QStringList{"İZMİR otel", "İZMİR kahvaltı"}
                                        << QStringList{} << Words{{"izmir", 2}};
    QTest::newRow("every role counts")
        << "en"
        << "x" << QStringList{"pie", "pie?", "pie!"} << QStringList{} << Words{{"pie", 3}};
    // Japanese and Chinese phrases have no blanks, yet words are still found within them: here
    // "品種" and "値段" each reach two phrases, and the title's word and the particles are left out.
    QTest::newRow("Japanese without blanks")
        << "ja"
        << "りんご"
        << QStringList{"青森のりんごの品種", "りんごの品種ランキング", "りんごの値段",
                       "りんごの値段の相場"}
        << QStringList{"の", "は", "とは"} << Words{{"品種", 2}, {"値段", 2}};
    // The ideographic space U+3000 separates words like a blank.
    QTest::newRow("Japanese ideographic space")
        << "ja"
        << "りんご" << QStringList{u"りんご\u3000品種"_qs, u"品種\u3000人気"_qs, "人気の品種"}
        << QStringList{"の"} << Words{{"品種", 3}, {"人気", 2}};
    QTest::newRow("Chinese without blanks")
        << "zh-CN"
        << "苹果" << QStringList{"苹果价格", "苹果价格多少钱", "苹果的功效", "苹果和梨的功效"}
        << QStringList{"的", "和"} << Words{{"价格", 2}, {"功效", 2}};
    // "recipes" and "recipe" share a stem, so they count together as three and show the form
    // written most, "recipe".
    QTest::newRow("inflections meet by stem, shown as written most")
        << "en"
        << "x" << QStringList{"recipe easy", "recipes quick", "recipe vegan"} << QStringList{}
        << Words{{"recipe", 3}};
    // "wärmepumpen" is a form of the title word and is dropped along with it.
    QTest::newRow("the title's own forms never count")
        << "de"
        << "wärmepumpe"
        << QStringList{"wärmepumpe kosten", "wärmepumpen kosten 2024", "kosten einer wärmepumpe"}
        << QStringList{"einer"} << Words{{"kosten", 3}};
    // "dutch oven", side by side in three phrases, counts as one term, while the title's
    // "sourdough" never counts.
    QTest::newRow("two words together are one term")
        << "en"
        << "sourdough bread"
        << QStringList{"sourdough bread dutch oven", "dutch oven sourdough recipe",
                       "sourdough in dutch oven temperature", "oven temperature"}
        << QStringList{"in"} << Words{{"dutch oven", 3}, {"temperature", 2}};
    // Russian case endings still meet: "материнского капитала" counts toward "материнский
    // капитал".
    QTest::newRow("a term in its inflected forms")
        << "ru"
        << "ипотека"
        << QStringList{"ипотеку взять", "ипотека материнский капитал",
                       "материнский капитал на ипотеку", "ипотека без материнского капитала"}
        << QStringList{"на", "без"} << Words{{"материнский капитал", 3}};
    // "bread" and "recipe" stand together twice but apart in others, so they stay two words.
    QTest::newRow("words often apart stay two")
        << "en"
        << "x"
        << QStringList{"bread recipe", "bread recipe easy", "bread flour", "bread rolls",
                       "recipe quick"}
        << QStringList{} << Words{{"bread", 4}, {"recipe", 3}};
    QTest::newRow("no word in two phrases")
        << "en"
        << "x" << QStringList{"pie", "tart"} << QStringList{} << Words{};

    // Twenty at most: the word in three phrases first, then the first nineteen in order.
    QStringList many;
    // Builds the 25 words wa to wy.
    for (char first = 'a'; first <= 'y'; ++first)
        many.append(QStringLiteral("w") + QChar(first));
    const QString all = many.join(u' ');
    // Never side by side in the same order twice, so no two make a term.
    QStringList backwards = many;
    std::reverse(backwards.begin(), backwards.end());
    const QString reversed = backwards.join(u' ');
    // Expected: wy, found in three phrases, then wa to ws with two each; wt to wx also have two
    // but fall past the limit of twenty.
    Words twenty{{"wy", 3}};
    for (qsizetype i = 0; i < 19; ++i)
        twenty.append({many[i], 2});
    QTest::newRow("twenty at most")
        << "en"
        << "x" << QStringList{all, reversed, "wy"} << QStringList{} << twenty;
}

void TestPageOutline::wordsToCover() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QStringList, phrases);
    QFETCH(QStringList, leftOut);
    QFETCH(Words, words);
    // Roles take turns, so every group's phrases are seen.
    Phrases rows;
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        // Cycles through the first three role values by index, so each role gets some of the
        // phrases.
        rows.append({phrases[i], static_cast<OutlinePhrase::Role>(i % 3)});
    }
    // Only wordsToCover is compared here.
    QCOMPARE(textout::BuildPageOutline(Source(language, title, rows, leftOut)).wordsToCover, words);
}

// Full renderings under the English title "red apple" with kEnglishLeftOut. The order is the
// title, its covers comment, the words-to-cover comment, then the sections, each with its covers
// comment and, in HTML, an empty paragraph.
void TestPageOutline::rendersFromPhrases_data() {
    QTest::addColumn<Phrases>("phrases");
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("markdown");

    // With no phrases the output is the title line alone, with no empty comments.
    QTest::newRow("no phrase") << Phrases{} << QByteArray("<h1>Red apple</h1>\r\n")
                               << QByteArray("# Red apple\r\n");
    // A phrase matching the title apart from case becomes no section; it goes into the title's
    // covers as typed.
    QTest::newRow("only the title's own phrase")
        << Phrases{Other("Red Apple")}
        << QByteArray("<h1>Red apple</h1>\r\n<!-- Covers: Red Apple -->\r\n")
        << QByteArray("# Red apple\r\n\r\n<!-- Covers: Red Apple -->\r\n");
    QTest::newRow("others, no shared word")
        << Phrases{Other("best red apple"), Other("red apple nails")}
        << QByteArray("<h1>Red apple</h1>\r\n"
                      "<h2>Best red apple</h2>\r\n<!-- Covers: best red apple -->\r\n<p></p>\r\n"
                      "<h2>Red apple nails</h2>\r\n<!-- Covers: red apple nails -->\r\n<p></p>\r\n")
        << QByteArray("# Red apple\r\n\r\n"
                      "## Best red apple\r\n\r\n<!-- Covers: best red apple -->\r\n\r\n"
                      "## Red apple nails\r\n\r\n<!-- Covers: red apple nails -->\r\n");
    // Every word found in two phrases is a title word or left out, so no words-to-cover comment
    // appears.
    QTest::newRow("a question and a comparison")
        << Phrases{Question("how to grow red apple"), Comparison("red apple vs pear")}
        << QByteArray("<h1>Red apple</h1>\r\n"
                      "<h2>How to grow red apple?</h2>\r\n"
                      "<!-- Covers: how to grow red apple -->\r\n<p></p>\r\n"
                      "<h2>Red apple vs pear</h2>\r\n<!-- Covers: red apple vs pear -->\r\n"
                      "<p></p>\r\n")
        << QByteArray("# Red apple\r\n\r\n"
                      "## How to grow red apple?\r\n\r\n"
                      "<!-- Covers: how to grow red apple -->\r\n\r\n"
                      "## Red apple vs pear\r\n\r\n<!-- Covers: red apple vs pear -->\r\n");
    // "tree" in both phrases gives "tree (2)", yet each phrase still becomes its own section.
    QTest::newRow("sections and words, no others")
        << Phrases{Question("red apple tree height"), Comparison("red apple tree vs pear tree")}
        << QByteArray("<h1>Red apple</h1>\r\n"
                      "<!-- Words to cover: tree (2) -->\r\n"
                      "<h2>Red apple tree height?</h2>\r\n"
                      "<!-- Covers: red apple tree height -->\r\n<p></p>\r\n"
                      "<h2>Red apple tree vs pear tree</h2>\r\n"
                      "<!-- Covers: red apple tree vs pear tree -->\r\n<p></p>\r\n")
        << QByteArray("# Red apple\r\n\r\n"
                      "<!-- Words to cover: tree (2) -->\r\n\r\n"
                      "## Red apple tree height?\r\n\r\n"
                      "<!-- Covers: red apple tree height -->\r\n\r\n"
                      "## Red apple tree vs pear tree\r\n\r\n"
                      "<!-- Covers: red apple tree vs pear tree -->\r\n");
    // An expansion's rows in list order, groups mixed as a sort leaves them.
    QTest::newRow("an expansion's rows, groups mixed")
        << Phrases{Other("red apple nutrition"),
                   Question("how to grow red apple"),
                   Other("best red apple"),
                   Other("red apple tree"),
                   Comparison("red apple vs green apple"),
                   Question("is red apple good for you"),
                   Other("red apple nutrition facts"),
                   Other("red apple for dogs"),
                   Other("red apple tree care"),
                   Other("red apple nails"),
                   Question("how many calories in a red apple"),
                   Other("red apple calories"),
                   Other("red apple nutrition 100g")}
        << QByteArray("<h1>Red apple</h1>\r\n"
                      "<!-- Words to cover: nutrition (3), tree (2), calories (2) -->\r\n"
                      "<h2>Is red apple good for you?</h2>\r\n"
                      "<!-- Covers: best red apple; is red apple good for you -->\r\n<p></p>\r\n"
                      "<h2>Red apple nutrition</h2>\r\n"
                      "<!-- Covers: red apple nutrition; red apple nutrition facts; red apple "
                      "nutrition 100g -->\r\n<p></p>\r\n"
                      "<h2>Red apple tree</h2>\r\n"
                      "<!-- Covers: red apple tree; red apple tree care -->\r\n<p></p>\r\n"
                      "<h2>How to grow red apple?</h2>\r\n"
                      "<!-- Covers: how to grow red apple -->\r\n<p></p>\r\n"
                      "<h2>How many calories in a red apple?</h2>\r\n"
                      "<!-- Covers: how many calories in a red apple; red apple calories -->\r\n"
                      "<p></p>\r\n"
                      "<h2>Red apple vs green apple</h2>\r\n"
                      "<!-- Covers: red apple vs green apple -->\r\n<p></p>\r\n"
                      "<h2>Red apple for dogs</h2>\r\n"
                      "<!-- Covers: red apple for dogs -->\r\n<p></p>\r\n"
                      "<h2>Red apple nails</h2>\r\n"
                      "<!-- Covers: red apple nails -->\r\n<p></p>\r\n")
        << QByteArray(
               "# Red apple\r\n\r\n"
               "<!-- Words to cover: nutrition (3), tree (2), calories (2) -->\r\n\r\n"
               "## Is red apple good for you?\r\n\r\n"
               "<!-- Covers: best red apple; is red apple good for you -->\r\n\r\n"
               "## Red apple nutrition\r\n\r\n"
               "<!-- Covers: red apple nutrition; red apple nutrition facts; red apple "
               "nutrition 100g -->\r\n\r\n"
               "## Red apple tree\r\n\r\n"
               "<!-- Covers: red apple tree; red apple tree care -->\r\n\r\n"
               "## How to grow red apple?\r\n\r\n"
               "<!-- Covers: how to grow red apple -->\r\n\r\n"
               "## How many calories in a red apple?\r\n\r\n"
               "<!-- Covers: how many calories in a red apple; red apple calories -->\r\n\r\n"
               "## Red apple vs green apple\r\n\r\n"
               "<!-- Covers: red apple vs green apple -->\r\n\r\n"
               "## Red apple for dogs\r\n\r\n"
               "<!-- Covers: red apple for dogs -->\r\n\r\n"
               "## Red apple nails\r\n\r\n"
               "<!-- Covers: red apple nails -->\r\n");
}

// Builds with English, the title "red apple" and kEnglishLeftOut, then compares both renderings
// byte for byte.
void TestPageOutline::rendersFromPhrases() {
    QFETCH(Phrases, phrases);
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, markdown);
    const textout::PageOutline outline =
        textout::BuildPageOutline(Source("en", "red apple", phrases, kEnglishLeftOut));
    QCOMPARE(textout::MakeHtmlOutline(outline), html);
    QCOMPARE(textout::MakeMarkdownOutline(outline), markdown);
}

// A hand-built outline with every part filled: title covers, a section with a subsection, a
// section without one, alsoSearched and wordsToCover. It fixes the order both renderers emit, with
// wordsToCover right after the title's covers and alsoSearched last.
void TestPageOutline::redAppleRendersAsShown() {
    const textout::PageOutline outline{
        {"Red apple", {"red apple"}},
        {{{"What is a red apple?", {"what is a red apple", "red apple meaning"}},
          {{"Red apple tree", {"red apple tree", "red apple tree care"}}}},
         {{"Red apple vs green apple", {"red apple vs green apple"}}, {}}},
        {"how to grow red apple", "red apple nails"},
        {{"nutrition", 12}, {"tree", 9}, {"recipe", 7}}};
    QCOMPARE(textout::MakeHtmlOutline(outline),
             QByteArray("<h1>Red apple</h1>\r\n"
                        "<!-- Covers: red apple -->\r\n"
                        "<!-- Words to cover: nutrition (12), tree (9), recipe (7) -->\r\n"
                        "<h2>What is a red apple?</h2>\r\n"
                        "<!-- Covers: what is a red apple; red apple meaning -->\r\n"
                        "<p></p>\r\n"
                        "<h3>Red apple tree</h3>\r\n"
                        "<!-- Covers: red apple tree; red apple tree care -->\r\n"
                        "<p></p>\r\n"
                        "<h2>Red apple vs green apple</h2>\r\n"
                        "<!-- Covers: red apple vs green apple -->\r\n"
                        "<p></p>\r\n"
                        "<!-- Also searched:\r\n"
                        "how to grow red apple\r\n"
                        "red apple nails\r\n"
                        "-->\r\n"));
    QCOMPARE(textout::MakeMarkdownOutline(outline),
             QByteArray("# Red apple\r\n"
                        "\r\n"
                        "<!-- Covers: red apple -->\r\n"
                        "\r\n"
                        "<!-- Words to cover: nutrition (12), tree (9), recipe (7) -->\r\n"
                        "\r\n"
                        "## What is a red apple?\r\n"
                        "\r\n"
                        "<!-- Covers: what is a red apple; red apple meaning -->\r\n"
                        "\r\n"
                        "### Red apple tree\r\n"
                        "\r\n"
                        "<!-- Covers: red apple tree; red apple tree care -->\r\n"
                        "\r\n"
                        "## Red apple vs green apple\r\n"
                        "\r\n"
                        "<!-- Covers: red apple vs green apple -->\r\n"
                        "\r\n"
                        "<!-- Also searched:\r\n"
                        "how to grow red apple\r\n"
                        "red apple nails\r\n"
                        "-->\r\n"));
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestPageOutline)
#include "test_page_outline.moc"
