/*
 * Checks the list exporter's exact CSV and TSV bytes, the rule that picks a saved file's name and
 * format, and whether a real CSV reader gets every cell back. Each data-driven slot pairs a *_data
 * method, which fills rows of input and expected output, with a slot of the same name that fetches
 * one row at a time and compares MakeCsv, MakeTsv or ApplyExportNameRule output with it. The last
 * slot writes a file through SaveTextFile, parses it with python3's csv module and compares the
 * cells with the input, expecting formula-like cells to come back with an apostrophe in front.
 */
#include "textout/ListExport.h"
#include "textout/SaveText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Table = QList<QStringList>;
using Format = textout::ExportFormat;

// Registers the enum with the meta-type system so exportNameRule_data can use it as a column type.
Q_DECLARE_METATYPE(Format)

namespace {

// Prefix that every expected CSV begins with and no expected TSV has; the Python reader opens the
// file with the utf-8-sig codec, which drops it, so the first cell reads back as its own text.
const QByteArray kBom = "\xEF\xBB\xBF";

// Cells a spreadsheet must get back whole.
Table HardCells() {
    // A header row, then rows with a comma, embedded quotes, a tab, a newline, non-ASCII text and
    // empty cells; the empty last cells check that trailing empty fields survive the round trip.
    return {{"Popularity", "Similar Keywords", "Counter"},
            {"1", "apples, pears", "12"},
            {"2", "the \"red\" apple", ""},
            {"3", "tab\there", "7"},
            {"4", "two\nlines", "8"},
            {"5", QString::fromUtf8("crème brûlée, 東京"), "9"},
            {"6", "", ""}};
}

// Phrases a spreadsheet would run as formulas, and what it must read instead.
Table FormulaCells() {
    return {{"7", "=HYPERLINK(\"http://example.com\",\"x\")", ""},
            {"8", "@SUM(1+1)*cmd|' /C calc'!A0", ""},
            {"9", "-2+3", "+1"}};
}
// The same rows as FormulaCells, with an apostrophe added to each cell whose first character is =,
// @, - or +; number cells and empty cells stay as they are.
Table FormulaCellsAsRead() {
    return {{"7", "'=HYPERLINK(\"http://example.com\",\"x\")", ""},
            {"8", "'@SUM(1+1)*cmd|' /C calc'!A0", ""},
            {"9", "'-2+3", "'+1"}};
}

} // namespace

class TestListExport : public QObject {
    Q_OBJECT
private slots:
    void csv_data();
    void csv();
    void tsv_data();
    void tsv();
    void exportNameRule_data();
    void exportNameRule();
    void pythonReadsTheCsvBack();
};

// Each row pairs a table with its exact CSV bytes: CRLF after every record, and a field quoted
// only when it holds a comma, a quote or a line break, with quotes doubled inside.
void TestListExport::csv_data() {
    QTest::addColumn<Table>("table");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain cells") << Table{{"a", "b"}, {"1", "2"}} << kBom + "a,b\r\n1,2\r\n";
    QTest::newRow("a comma is quoted") << Table{{"a,b", "c"}} << kBom + "\"a,b\",c\r\n";
    QTest::newRow("quotes are doubled inside quotes")
        << Table{{"say \"hi\"", "x"}} << kBom + "\"say \"\"hi\"\"\",x\r\n";
    QTest::newRow("line breaks are quoted")
        << Table{{"one\ntwo", "three\r\nfour"}} << kBom + "\"one\ntwo\",\"three\r\nfour\"\r\n";
    QTest::newRow("a tab and blanks stay as they are")
        << Table{{" a\tb ", "c"}} << kBom + " a\tb ,c\r\n";
    QTest::newRow("non-ASCII as UTF-8")
        << Table{{QString::fromUtf8("München"), "é"}} << kBom + "M\xC3\xBCnchen,\xC3\xA9\r\n";
    QTest::newRow("empty cells") << Table{{"", "", ""}} << kBom + ",,\r\n";
    // The apostrophe is added before quoting is decided, so "=A1,B1" becomes "'=A1,B1" and is then
    // quoted for its comma, which puts the apostrophe inside the quotes.
    QTest::newRow("a formula is made text, then quoted")
        << Table{{"=1+2", "=A1,B1"}} << kBom + "'=1+2,\"'=A1,B1\"\r\n";
    // A blank before = leaves the cell alone, while a lone @ or - still counts as a leading sign.
    QTest::newRow("only a leading sign makes a formula")
        << Table{{"a-b", " =1", "@", "-"}} << kBom + "a-b, =1,'@,'-\r\n";
}

void TestListExport::csv() {
    QFETCH(Table, table);
    QFETCH(QByteArray, bytes);
    QCOMPARE(textout::MakeCsv(table), bytes);
}

// TSV ends records with a bare LF and never quotes, so a tab and each of CR, LF, U+2028 and U+2029
// in a cell become one blank; "1\n2\r3" followed by the two separators gives "1 2 3 4 5". The
// formula prefix still applies.
void TestListExport::tsv_data() {
    QTest::addColumn<Table>("table");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("plain cells") << Table{{"a", "b"}, {"1", "2"}} << QByteArray("a\tb\n1\t2\n");
    QTest::newRow("a tab in a cell becomes a blank")
        << Table{{"a\tb", "c"}} << QByteArray("a b\tc\n");
    QTest::newRow("every line break becomes a blank")
        << Table{{QString::fromUtf8("1\n2\r3\u20284\u20295"), "x"}} << QByteArray("1 2 3 4 5\tx\n");
    QTest::newRow("commas and quotes stay")
        << Table{{"a, \"b\"", "c"}} << QByteArray("a, \"b\"\tc\n");
    QTest::newRow("non-ASCII, no byte-order mark")
        << Table{{QString::fromUtf8("東京")}} << QByteArray("\xE6\x9D\xB1\xE4\xBA\xAC\n");
    QTest::newRow("formulas are made text")
        << Table{{"+1", "-2+3", "@SUM(A1)", "=cmd|' /C calc'!A0"}}
        << QByteArray("'+1\t'-2+3\t'@SUM(A1)\t'=cmd|' /C calc'!A0\n");
}

void TestListExport::tsv() {
    QFETCH(Table, table);
    QFETCH(QByteArray, bytes);
    QCOMPARE(textout::MakeTsv(table), bytes);
}

// A .csv or .tsv extension, in any letter case, decides the format over the filter and keeps the
// name; a name without an extension gets the filter's extension and format; any other extension is
// kept with the filter's format.
void TestListExport::exportNameRule_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<Format>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<Format>("format");
    QTest::newRow("no extension, CSV filter")
        << "/tmp/list" << Format::Csv << "/tmp/list.csv" << Format::Csv;
    QTest::newRow("no extension, TSV filter")
        << "/tmp/list" << Format::Tsv << "/tmp/list.tsv" << Format::Tsv;
    QTest::newRow("a .tsv name under the CSV filter")
        << "/tmp/list.tsv" << Format::Csv << "/tmp/list.tsv" << Format::Tsv;
    QTest::newRow("the extension in capitals")
        << "/tmp/LIST.CSV" << Format::Tsv << "/tmp/LIST.CSV" << Format::Csv;
    QTest::newRow("another extension is kept")
        << "/tmp/list.txt" << Format::Tsv << "/tmp/list.txt" << Format::Tsv;
    // Only the last path component is examined, so the dot in v1.2 is not taken as an extension.
    QTest::newRow("a dot in a folder name")
        << "/tmp/v1.2/list" << Format::Csv << "/tmp/v1.2/list.csv" << Format::Csv;
}

void TestListExport::exportNameRule() {
    QFETCH(QString, chosen);
    QFETCH(Format, filter);
    QFETCH(QString, written);
    QFETCH(Format, format);
    // Starts the out-parameter at the format the filter does not name, so every row proves the
    // function writes it.
    Format used = filter == Format::Csv ? Format::Tsv : Format::Csv;
    QCOMPARE(textout::ApplyExportNameRule(chosen, filter, &used), written);
    QCOMPARE(used, format);
}

void TestListExport::pythonReadsTheCsvBack() {
    // What a spreadsheet or a script would read: Python's own csv module.
    QTemporaryDir dir;
    const QString path = dir.filePath("list.csv");
    // The file must be reported Saved before the reader runs; it lives inside the temporary
    // directory, which is removed when dir goes out of scope.
    QCOMPARE(textout::SaveTextFile(path, textout::MakeCsv(HardCells() + FormulaCells())).result,
             textout::SaveOutcome::Result::Saved);
    QProcess python;
    // newline='' lets the csv module handle line breaks inside quoted fields itself; the script
    // prints all rows as one JSON array of arrays on stdout.
    python.start(QStringLiteral("python3"),
                 {"-c",
                  "import csv, json, sys\n"
                  "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                  "    print(json.dumps(list(csv.reader(f))))\n",
                  path});
    // Waits at most 20000 ms; when python3 cannot start, this check fails.
    QVERIFY2(python.waitForFinished(20000), "python3 did not run");
    QCOMPARE(python.exitCode(), 0);
    // Turns the JSON rows back into a Table so the result can be compared with the input in one
    // step.
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    Table read;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        read << cells;
    }
    // Trailing empty cells must come back, and the formula cells must read with their apostrophe.
    QCOMPARE(read, HardCells() + FormulaCellsAsRead());
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough for QProcess and file work.
QTEST_GUILESS_MAIN(TestListExport)
#include "test_list_export.moc"
