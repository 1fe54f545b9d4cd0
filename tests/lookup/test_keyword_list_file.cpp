/*
 * Checks the keyword-list reader from end to end. ReadKeywordList turns raw bytes plus a file name
 * into rows of rank, phrase and counter, a guessed keyword, a count of rows left out and an error
 * code, and each data-driven case compares that result with expected values. Further cases cover
 * the open-by-path wrapper's size limit, reading back what the CSV and TSV exporters write, the
 * count parser ParseListCount on single cells, and SharedWords, which picks the words most rows
 * hold. No case here shares state with another.
 */
#include "lookup/KeywordListFile.h"
#include "textout/ListExport.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QTest>

#include <optional>

using lookup::ListFileError;

// Registered so that the error enum and the optional count can serve as test-data columns, since
// QTest needs a metatype for each column type.
Q_DECLARE_METATYPE(ListFileError)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// "rank|phrase|counter" per row, in the order the list shows them.
QStringList Described(const lookup::KeywordListFile& file) {
    QStringList rows;
    // The rank is formatted as a number, and phrase and counter are then inserted by one
    // multi-argument arg(), so a percent sign inside a phrase is never read as a placeholder; an
    // empty counter leaves the row ending in a bare bar, as in "7|=1+1|".
    for (const lookup::ListRow& row : file.rows)
        rows << QStringLiteral("%1|%2|%3").arg(row.rank).arg(row.phrase, row.counter);
    return rows;
}

QByteArray Utf16(const QString& text, QStringConverter::Encoding encoding) {
    // The byte-order mark is written first, so the reader sees the mark that tells UTF-16 and its
    // byte order, which both planner rows rely on.
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

// Each private slot is a QTest case; a slot ending in _data fills the table that its partner is
// then run against, once per row.
class TestKeywordListFile : public QObject {
    Q_OBJECT
private slots:
    void readsEachShape_data();
    void readsEachShape();
    void refusesBadInput_data();
    void refusesBadInput();
    void opensTheFirstTenThousand();
    void endlessDeviceIsReadNoFurtherThanTheLimit();
    void exportOpensBackUnchanged_data();
    void exportOpensBackUnchanged();
    void readsCounts_data();
    void readsCounts();
    void findsSharedWords_data();
    void findsSharedWords();
};

// Each row gives the raw bytes, the file name the reader sees, the expected rows in order as
// Described writes them, and the expected keyword.
void TestKeywordListFile::readsEachShape_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("keyword");

    // With a rank column present, the file's own ranks and order are kept, a quoted counter keeps
    // its text such as "1,200", and the leading apostrophe in "'=1+1" is dropped from the phrase.
    QTest::newRow("Orvalis CSV keeps its ranks, order and counters")
        << QByteArray("\xEF\xBB\xBFPopularity,Similar Keywords,Counter\r\n"
                      "2,red apple,10\r\n"
                      "5,\"red apple, green\",\"1,200\"\r\n"
                      "7,'=1+1,\r\n")
        << "export.csv" << QStringList{"2|red apple|10", "5|red apple, green|1,200", "7|=1+1|"}
        << "red apple";
    QTest::newRow("Orvalis TSV with its columns dragged")
        << QByteArray("Similar Keywords\tCounter\tPopularity\n"
                      "apple pie\t\t1\n"
                      "'-apple tart\t300\t2\n")
        << "export.tsv" << QStringList{"1|apple pie|", "2|-apple tart|300"} << "apple pie";
    // Impressions is the count taken, not Clicks: rows are reordered by it, 9800 over 4500 over
    // 1200, and ranks are renumbered from 1, while counters come back as bare digits, "4,500" as
    // 4500 and "1.200" as 1200.
    QTest::newRow("search console queries, ranked by impressions")
        << QByteArray("Top queries,Clicks,Impressions,CTR,Position\n"
                      "best running shoes,120,\"4,500\",2.67%,3.1\n"
                      "running shoes women,80,9800,0.82%,5.2\n"
                      "running shoes,40,1.200,3.33%,8\n")
        << "Queries.csv"
        << QStringList{"1|running shoes women|9800", "2|best running shoes|4500",
                       "3|running shoes|1200"}
        << "running shoes";
    QTest::newRow("search console queries in German, ranked by impressions")
        << QStringLiteral("Häufigste Suchanfragen,Klicks,Impressionen,CTR,Position\n"
                          "wärmepumpe kosten,12,\"1.500\",0.8%,6.1\n"
                          "wärmepumpe,30,9.800,0.31%,9.4\n"
                          "wärmepumpe förderung,7,640,1.09%,4.2\n")
               .toUtf8()
        << "Suchanfragen.csv"
        << QStringList{QStringLiteral("1|wärmepumpe|9800"),
                       QStringLiteral("2|wärmepumpe kosten|1500"),
                       QStringLiteral("3|wärmepumpe förderung|640")}
        << QStringLiteral("wärmepumpe");
    // The counters show the volume, so the Difficulty column is not the one taken as the count;
    // rows sort by volume, 60500, then 11500, then 8100.
    QTest::newRow("another tool's monthly volume")
        << QByteArray("Keyword,Monthly Volume,Difficulty\nsourdough starter,11500,42\n"
                      "sourdough,60500,70\nsourdough discard recipes,8100,35\n")
        << "moz.csv"
        << QStringList{"1|sourdough|60500", "2|sourdough starter|11500",
                       "3|sourdough discard recipes|8100"}
        << "sourdough";
    // The two title lines above the heading row are skipped. A range counts as its lower bound
    // with K meaning a thousand, so "100K – 1M" ranks first at 100000, and a lone dash leaves the
    // counter empty and puts that row last.
    QTest::newRow("keyword planner, UTF-16 with title lines and ranges")
        << Utf16(QStringLiteral("Keyword Stats 2026-12-01 at 10_00_00\r\n"
                                "December 1, 2025 - November 30, 2026\r\n"
                                "Keyword\tCurrency\tAvg. monthly searches\tCompetition\r\n"
                                "coffee grinder\tEUR\t10K – 100K\tHigh\r\n"
                                "burr coffee grinder\tEUR\t1K – 10K\tHigh\r\n"
                                "coffee grinder reviews\tEUR\t–\tLow\r\n"
                                "manual coffee grinder\tEUR\t100K – 1M\tLow\r\n"),
                 QStringConverter::Utf16LE)
        << "Keyword Stats.csv"
        << QStringList{"1|manual coffee grinder|100000", "2|coffee grinder|10000",
                       "3|burr coffee grinder|1000", "4|coffee grinder reviews|"}
        << "coffee grinder";
    // "1 400", with a blank between digit groups, reads as 1400 and outranks 90.
    QTest::newRow("keyword planner, UTF-16 big-endian")
        << Utf16(QStringLiteral("Keyword\tSearch volume\nmoka pot\t90\nfrench press\t1 400\n"),
                 QStringConverter::Utf16BE)
        << "planner.tsv" << QStringList{"1|french press|1400", "2|moka pot|90"} << "french press";
    // Bytes that are not valid UTF-8 still come out as "café crème", the semicolon is taken as the
    // separator, and "1.200" counts as 1200, outranking 900.
    QTest::newRow("semicolon CSV in windows-1252")
        << QByteArray("Keyword;Volume\r\ncaf\xE9 cr\xE8me;1.200\r\nm\xFCsli;900\r\n") << "liste.csv"
        << QStringList{QStringLiteral("1|café crème|1200"), "2|müsli|900"}
        << QStringLiteral("café crème");
    // MOT-CLE matches a phrase heading despite its hyphen and capitals. No word is shared by half
    // the rows, so the keyword falls back to the file's base name "mots", and the empty count puts
    // croissant last.
    QTest::newRow("heading compared without case and accents")
        << QByteArray("MOT-CLE;Volume\nbaguette;5\npain;50\ncroissant;\n") << "mots.csv"
        << QStringList{"1|pain|50", "2|baguette|5", "3|croissant|"} << "mots";
    // The accented and plain spellings count as the same words when the keyword is sought, and it
    // is spelt as in "creme brulee maison", the row ranked first.
    QTest::newRow("heading with its accent and capitals: Mot clé")
        << QByteArray("Mot cl\xC3\xA9;Volume\ncr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                      "e;5\n"
                      "creme brulee maison;9\ntarte tatin;1\n")
        << "fr.csv"
        << QStringList{"1|creme brulee maison|9", QStringLiteral("2|crème brûlée|5"),
                       "3|tarte tatin|1"}
        << "creme brulee";
    QTest::newRow("heading without its accent: mot cle")
        << QByteArray("mot cle,volume\nbaguette,5\n") << "sans.csv" << QStringList{"1|baguette|5"}
        << "baguette";
    // "1.500" and "40.000" read as thousands, so zapatos with 40000 comes first.
    QTest::newRow("heading in capitals: Palabra Clave")
        << QByteArray("Palabra Clave\tVolume\nzapatos rojos\t1.500\nzapatos\t40.000\nbotas\t10\n")
        << "es.tsv" << QStringList{"1|zapatos|40000", "2|zapatos rojos|1500", "3|botas|10"}
        << "zapatos";
    // The second column is not taken as a count, so ranks follow the file and counters stay empty;
    // the keyword comes from splitting the unspaced phrases into words and is held by two of the
    // three rows.
    QTest::newRow("a Japanese list, its words split by the analyzer")
        << QStringLiteral(
               "キーワード,検索数\n東京ホテル予約,10\n東京ホテル安い,20\n大阪ホテル,30\n")
               .toUtf8()
        << "jp.csv"
        << QStringList{QStringLiteral("1|東京ホテル予約|"), QStringLiteral("2|東京ホテル安い|"),
                       QStringLiteral("3|大阪ホテル|")}
        << QStringLiteral("東京ホテル");
    // Rows with a count come first, and those without one follow in file order, with "n/a" being
    // no count; nothing is shared, so the keyword is the base name "q".
    QTest::newRow("a count column without counts keeps the file's order")
        << QByteArray("Query,Searches\nzeta,n/a\nalpha,\nbeta,12\n") << "q.csv"
        << QStringList{"1|beta|12", "2|zeta|", "3|alpha|"} << "q";
    // A bare CR ends a line, the empty line between is skipped and each phrase is trimmed.
    QTest::newRow("plain UTF-8 list with CR ends")
        << QByteArray("red apple\rgreen apple\r\r  apple pie \r") << "apples.txt"
        << QStringList{"1|red apple|", "2|green apple|", "3|apple pie|"} << "apple";
    QTest::newRow("plain list keeps commas and quotes")
        << QByteArray("red, ripe apple\n\"pink lady\" apple\napple\n") << "notes.txt"
        << QStringList{"1|red, ripe apple|", "2|\"pink lady\" apple|", "3|apple|"} << "apple";
    // One column without a heading is read as a list of phrases even in a CSV, but CSV quoting
    // still applies, unlike the .txt row before, where the quotes stay.
    QTest::newRow("a CSV of one column without heading")
        << QByteArray("red apple\n\"green, apple\"\n") << "one.csv"
        << QStringList{"1|red apple|", "2|green, apple|"} << "red apple";
    // A quoted CR LF inside a phrase becomes a blank, giving "apple pie", doubled quotes become
    // one, and the quoted "1 200" counts as 1200.
    QTest::newRow("quoted fields with separators, quotes and line breaks")
        << QByteArray("keyword,volume\r\n"
                      "\"red, ripe apple\",\"1 200\"\r\n"
                      "\"apple \"\"pink lady\"\"\",300\r\n"
                      "\"apple\r\npie\",50\r\n")
        << "quoted.csv"
        << QStringList{"1|red, ripe apple|1200", "2|apple \"pink lady\"|300", "3|apple pie|50"}
        << "apple";
    // Case is ignored when phrases are matched: the three apples merge under the first spelling
    // with 50, the highest count, and the later empty count does not lower it.
    QTest::newRow("a phrase seen again keeps its first place with the higher count")
        << QByteArray("keyword,volume\nApple,10\npear,20\nAPPLE,50\napple,\n") << "fruit.csv"
        << QStringList{"1|Apple|50", "2|pear|20"} << "Apple";
    // The control byte turns into a blank between red and apple, and "keyword" on the first line
    // of a .txt is taken as a heading and dropped.
    QTest::newRow("control characters are blanked, formulas stay text")
        << QByteArray("keyword\nred\x01"
                      "apple\n=1+1\n")
        << "odd.txt" << QStringList{"1|red apple|", "2|=1+1|"} << "red apple";
    // Unlike "keyword" in the row before, "volume" alone does not make the first line a heading,
    // so it stays as the first phrase.
    QTest::newRow("a plain list may begin with a count's heading")
        << QByteArray("volume\nvolume knob\nvolume pedal\n") << "words.txt"
        << QStringList{"1|volume|", "2|volume knob|", "3|volume pedal|"} << "volume";
    // The keyword is the base name with the directory and only the last suffix removed: "my
    // list.v2".
    QTest::newRow("rows that share no words are named by the file")
        << QByteArray("alpha\nbeta\ngamma\n") << "/home/me/my list.v2.txt"
        << QStringList{"1|alpha|", "2|beta|", "3|gamma|"} << "my list.v2";
}

void TestKeywordListFile::readsEachShape() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QStringList, rows);
    QFETCH(QString, keyword);
    const lookup::KeywordListFile file = lookup::ReadKeywordList(bytes, fileName);
    QCOMPARE(file.error, ListFileError::None);
    QCOMPARE(Described(file), rows);
    QCOMPARE(file.keyword, keyword);
    // leftOut is 0 for every row here, since no file passes kMostListRows.
    QCOMPARE(file.leftOut, 0);
}

// Every row must fail with no rows. NotText covers NUL bytes, invalid UTF-8 behind its mark and
// UTF-16 cut mid-character, while a table whose headings name no phrase column gives
// NoPhraseColumn.
void TestKeywordListFile::refusesBadInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<ListFileError>("error");

    QTest::newRow("empty") << QByteArray() << "a.csv" << ListFileError::Empty;
    QTest::newRow("a byte-order mark alone")
        << QByteArray("\xEF\xBB\xBF") << "a.csv" << ListFileError::NoPhrase;
    QTest::newRow("blanks and empty lines")
        << QByteArray(" \r\n\t\n\n") << "a.txt" << ListFileError::NoPhrase;
    QTest::newRow("only a header")
        << QByteArray("Keyword,Volume\r\n") << "a.csv" << ListFileError::NoPhrase;
    QTest::newRow("a header over empty phrases")
        << QByteArray("Keyword,Volume\r\n,12\r\n\" \",3\r\n") << "a.csv" << ListFileError::NoPhrase;
    // The length is passed because the literal holds a NUL; without it QByteArray would stop at
    // the NUL and the row would test nothing.
    QTest::newRow("NUL bytes") << QByteArray("red\0apple\n", 10) << "a.txt"
                               << ListFileError::NotText;
    QTest::newRow("NUL bytes behind a UTF-8 mark")
        << QByteArray("\xEF\xBB\xBFred\0apple", 12) << "a.txt" << ListFileError::NotText;
    QTest::newRow("invalid UTF-8 behind its mark")
        << QByteArray("\xEF\xBB\xBFred \xC3(apple") << "a.txt" << ListFileError::NotText;
    // Seven bytes: after the two-byte mark, "r" and "e" take two bytes each and "d" is left with
    // one, half a code unit.
    QTest::newRow("UTF-16 cut in half a character")
        << QByteArray("\xFF\xFEr\0e\0d", 7) << "a.txt" << ListFileError::NotText;
    QTest::newRow("a table with counts but no phrase column")
        << QByteArray("Name,Impressions\nred apple,12\n") << "a.txt"
        << ListFileError::NoPhraseColumn;
    // Without headings, a CSV or TSV of several columns is refused rather than guessed at.
    QTest::newRow("a CSV of columns without headings")
        << QByteArray("red apple,12\ngreen apple,3\n") << "a.csv" << ListFileError::NoPhraseColumn;
    QTest::newRow("a TSV of columns without headings")
        << QByteArray("red apple\t12\n") << "a.tsv" << ListFileError::NoPhraseColumn;
}

void TestKeywordListFile::refusesBadInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(ListFileError, error);
    const lookup::KeywordListFile file = lookup::ReadKeywordList(bytes, fileName);
    QCOMPARE(file.error, error);
    QVERIFY(file.rows.isEmpty());
    // Each error must also have a reason text to show.
    QVERIFY(!lookup::ListFileReason(error).isEmpty());
}

void TestKeywordListFile::opensTheFirstTenThousand() {
    QByteArray bytes("keyword,volume\n");
    // Phrases "phrase 0" up to "phrase kMostListRows + 6", each counting its own number, so seven
    // fall past the limit.
    const int total = lookup::kMostListRows + 7;
    for (int i = 0; i < total; ++i)
        bytes += "phrase " + QByteArray::number(i) + ',' + QByteArray::number(i) + '\n';
    // Seen again past the limit: merged into its place, not counted as left out.
    bytes += "PHRASE 3,999999\nphrase 10003,1\n";
    const lookup::KeywordListFile file = lookup::ReadKeywordList(bytes, "big.csv");
    QCOMPARE(file.error, ListFileError::None);
    // Only the first kMostListRows phrases in file order are kept and ranked by count: phrase 3,
    // raised to 999999 by its later duplicate, comes first, phrase 9999 second, and phrase 0, with
    // count 0, last with rank kMostListRows.
    QCOMPARE(file.rows.size(), lookup::kMostListRows);
    QCOMPARE(file.leftOut, 7);
    // Ranked by count among the first 10,000 of the file.
    QCOMPARE(file.rows.front().phrase, QStringLiteral("phrase 3"));
    QCOMPARE(file.rows.front().counter, QStringLiteral("999999"));
    QCOMPARE(file.rows[1].phrase, QStringLiteral("phrase 9999"));
    QCOMPARE(file.rows.back().phrase, QStringLiteral("phrase 0"));
    QCOMPARE(file.rows.back().rank, lookup::kMostListRows);
    // The note for the left-out rows must mention their number, 7.
    QVERIFY(lookup::LeftOutNote(QStringLiteral("big.csv"), file.leftOut).contains(u"7"));
}

void TestKeywordListFile::endlessDeviceIsReadNoFurtherThanTheLimit() {
    // A device tells no size: read whole, it would never end.
    const QString endless = QStringLiteral("/dev/zero");
    if (!QFileInfo::exists(endless))
        QSKIP("no /dev/zero here");
    const lookup::OpenedList opened = lookup::OpenKeywordList(endless);
    // The failure names the path, then after a line break the 64 MB limit, and no rows are
    // returned.
    QCOMPARE(opened.failure,
             QStringLiteral("Could not open /dev/zero:\nThe file is larger than 64 MB, too large "
                            "to be a keyword list."));
    QVERIFY(opened.list.rows.isEmpty());
}

void TestKeywordListFile::exportOpensBackUnchanged_data() {
    QTest::addColumn<bool>("tsv");
    QTest::newRow("CSV") << false;
    QTest::newRow("TSV") << true;
}

// On the way back through the exporter the rows keep their order and ranks, so a rank column keeps
// the file's order, and counters keep their text such as "1,200". Phrases starting with =, +, - or
// @ come back as written, and the one already starting with an apostrophe keeps it, though the
// reader drops a leading apostrophe from "'=1+1" in readsEachShape.
void TestKeywordListFile::exportOpensBackUnchanged() {
    QFETCH(bool, tsv);
    // As the list shows them: ranks from the service, a sort by phrase, a filter that hid
    // rank 3, and phrases a spreadsheet would run.
    const QList<QStringList> table{
        {"Popularity", "Similar Keywords", "Counter"},
        {"4", "=1+1", ""},
        {"1", "+plus one", "1,200"},
        {"2", "-minus", "70"},
        {"6", "@home \"quoted\", with comma", ""},
        {"5", "'already quoted", "3"},
        {"7", QStringLiteral("café noir"), "12"},
    };
    const QByteArray bytes = tsv ? textout::MakeTsv(table) : textout::MakeCsv(table);
    const lookup::KeywordListFile file =
        lookup::ReadKeywordList(bytes, tsv ? "list.tsv" : "list.csv");
    QCOMPARE(file.error, ListFileError::None);
    // The header row is put back by hand, since the reader returns only data rows.
    QList<QStringList> opened{table.front()};
    for (const lookup::ListRow& row : file.rows)
        opened.append({QString::number(row.rank), row.phrase, row.counter});
    QCOMPARE(opened, table);
}

// Separators count only in groups of three digits, a range takes its lower bound, K and M
// multiply, and a fraction is cut to its whole. For example "1.5K" gives 1500, "1,20,000" has a
// two-digit group and is refused, and in "1234,567" the first group is longer than three, so the
// comma is read as a decimal mark and 1234 remains. Fifteen digits are accepted and twenty
// refused.
void TestKeywordListFile::readsCounts_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<std::optional<qint64>>("count");
    const auto none = std::optional<qint64>();
    QTest::newRow("plain") << "1200" << std::optional<qint64>(1200);
    QTest::newRow("comma thousands") << "1,200" << std::optional<qint64>(1200);
    QTest::newRow("dot thousands") << "1.200" << std::optional<qint64>(1200);
    QTest::newRow("blank thousands") << " 1 200 " << std::optional<qint64>(1200);
    QTest::newRow("no-break blank") << QStringLiteral("1\u00A0200") << std::optional<qint64>(1200);
    QTest::newRow("narrow no-break blank")
        << QStringLiteral("12\u202F345\u202F678") << std::optional<qint64>(12345678);
    QTest::newRow("range with en dash")
        << QStringLiteral("1K – 10K") << std::optional<qint64>(1000);
    QTest::newRow("range with hyphen") << "10K-100K" << std::optional<qint64>(10000);
    QTest::newRow("range of millions")
        << QStringLiteral("1M – 10M") << std::optional<qint64>(1000000);
    QTest::newRow("range of numbers") << "100 - 1,000" << std::optional<qint64>(100);
    QTest::newRow("decimal thousands") << "1.5K" << std::optional<qint64>(1500);
    QTest::newRow("decimal comma thousands") << "2,5k" << std::optional<qint64>(2500);
    QTest::newRow("a fraction counts its whole") << "12.5" << std::optional<qint64>(12);
    QTest::newRow("zero") << "0" << std::optional<qint64>(0);
    QTest::newRow("text") << "n/a" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("a dash alone") << QStringLiteral("–") << none;
    QTest::newRow("negative") << "-5" << none;
    QTest::newRow("percent") << "12%" << none;
    QTest::newRow("uneven groups") << "1,20,000" << none;
    QTest::newRow("mixed separators") << "1,200.300" << none;
    QTest::newRow("two separators together") << "1,,200" << none;
    QTest::newRow("too many digits") << "12345678901234567890" << none;
    QTest::newRow("fifteen digits") << "123456789012345" << std::optional<qint64>(123456789012345);
    QTest::newRow("too many grouped digits") << "1,000,000,000,000,000" << none;
    QTest::newRow("a long first group is a fraction") << "1234,567" << std::optional<qint64>(1234);
    QTest::newRow("apostrophe thousands") << "1'234'567" << std::optional<qint64>(1234567);
}

void TestKeywordListFile::readsCounts() {
    QFETCH(QString, cell);
    QFETCH(std::optional<qint64>, count);
    QCOMPARE(lookup::ParseListCount(cell), count);
}

// SharedWords looks for a run of consecutive words held by at least half the phrases, preferring
// longer runs. In "pie crust", "apple", "apple pie", "apple cake", pie is held by two of four but
// apple by three, so more holders beat being found first. A word repeated in one phrase counts
// once, so "go" is held by one of three and nothing is returned.
void TestKeywordListFile::findsSharedWords_data() {
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("language");
    QTest::newRow("the longest run half the rows hold")
        << QStringList{"red apple pie", "best red apple", "green tea", "red apple"} << "red apple"
        << QString();
    QTest::newRow("exactly half") << QStringList{"a b c", "x a b", "y", "z"} << "a b" << QString();
    QTest::newRow("held by most beats found first")
        << QStringList{"pie crust", "apple", "apple pie", "apple cake"} << "apple" << QString();
    QTest::newRow("spelt as its first holder, compared without case and accents")
        << QStringList{QStringLiteral("Café-Noir recipe"), QStringLiteral("cafe noir"), "tea"}
        << QStringLiteral("Café-Noir") << QString();
    QTest::newRow("a word twice in one phrase counts once")
        << QStringList{"go go go", "stop", "halt"} << QString() << QString();
    QTest::newRow("one phrase is its own")
        << QStringList{"  lone phrase "} << "lone phrase" << QString();
    QTest::newRow("nothing shared") << QStringList{"a", "b", "c"} << QString() << QString();
    QTest::newRow("Chinese words found without blanks")
        << QStringList{QStringLiteral("北京酒店预订"), QStringLiteral("北京酒店"),
                       QStringLiteral("上海天气")}
        << QStringLiteral("北京酒店") << QString();
    // In Turkish the capital of "ı" is "I"; read in no language, "ILICA" is "ilica".
    QTest::newRow("the list's language folds its words")
        << QStringList{QStringLiteral("ILICA otel"), QStringLiteral("ılıca termal"),
                       QStringLiteral("ankara otel")}
        << QStringLiteral("ILICA") << QStringLiteral("tr");
    // The same phrases read in no language: "ILICA" folds to a different word than "ılıca", so
    // only "otel" is shared, by two of three rows.
    QTest::newRow("without a language that word differs")
        << QStringList{QStringLiteral("ILICA otel"), QStringLiteral("ılıca termal"),
                       QStringLiteral("ankara otel")}
        << QStringLiteral("otel") << QString();
}

void TestKeywordListFile::findsSharedWords() {
    QFETCH(QStringList, phrases);
    QFETCH(QString, words);
    QFETCH(QString, language);
    QCOMPARE(lookup::SharedWords(phrases, language), words);
}

// No application object is created; the reader is exercised without one.
QTEST_APPLESS_MAIN(TestKeywordListFile)
#include "test_keyword_list_file.moc"
