/*
 * Checks how textout turns a suggestion phrase into a heading: the first letter is raised, later
 * words are capitalised only as a Hunspell dictionary for the language lists them, and a question
 * mark is added by the language's rule when the phrase is a question. Most tests point the
 * dictionary folder at a temporary directory, either empty or holding tiny dictionaries written by
 * the helpers here, so results do not depend on what the machine has installed. One table reads
 * the system folder and skips rows whose dictionary is absent. The folder and the library name are
 * settings shared by the whole process, so cleanup puts both back after each test function.
 */
#include "textout/HeadingCase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folder cleanup restores, so that a later test reading installed dictionaries is not left
// pointing at a deleted temporary one.
const QString kSystemDictionaries = QStringLiteral("/usr/share/hunspell");

// True only when the file opened and every byte was written; opening write-only truncates a file
// that already exists.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A dictionary of a few words, in the encoding its .aff names.
bool WriteDictionary(const QString& folder, const QString& name, const QByteArray& encoding,
                     const QByteArray& words) {
    // The .dic's first line is the word count; counting '\n' works because each word, the last
    // included, ends with a newline: "Paradeiser\nMarille\n" gives 2, and empty words give 0. The
    // .aff holds only the SET line naming the encoding, no affix rules.
    const qsizetype count = words.count('\n');
    return WriteFile(folder + u'/' + name + QStringLiteral(".aff"), "SET " + encoding + "\n") &&
           WriteFile(folder + u'/' + name + QStringLiteral(".dic"),
                     QByteArray::number(count) + "\n" + words);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table its namesake is
// run over, row by row.
class TestHeadingCase : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void withSystemDictionaries_data();
    void withSystemDictionaries();
    void withoutDictionary_data();
    void withoutDictionary();
    void questionMarks_data();
    void questionMarks();
    void regionFirstAndEncoding();
    void dictionaryChoice_data();
    void dictionaryChoice();
    void withoutTheLibrary();
};

// An empty name sets the default library again.
void TestHeadingCase::cleanup() {
    textout::SetHunspellLibrary({});
    textout::SetDictionaryFolder(kSystemDictionaries);
}

void TestHeadingCase::withSystemDictionaries_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("heading");

    QTest::newRow("de nouns") << "de"
                              << "wie funktioniert eine wärmepumpe" << true
                              << "Wie funktioniert eine Wärmepumpe?";
    // The German rows expect the dictionary's capitalised nouns raised, while a verb keeps its
    // lower case.
    QTest::newRow("de a verb stays") << "de"
                                     << "wärmepumpe kosten" << false << "Wärmepumpe kosten";
    QTest::newRow("de compound nouns") << "de"
                                       << "wärmepumpe förderung" << false << "Wärmepumpe Förderung";
    QTest::newRow("en brands and acronyms")
        << "en"
        << "ikea vs costco standing desk" << false << "IKEA vs Costco standing desk";
    QTest::newRow("en holidays and places") << "en"
                                            << "sourdough bread for christmas in nyc" << false
                                            << "Sourdough bread for Christmas in NYC";
    // A word missing from the dictionary keeps the case it was typed in.
    QTest::newRow("en unknown words stay")
        << "en"
        << "mitsubishi vs daikin" << false << "Mitsubishi vs daikin";
    // Only the first letter is raised; capitals already in the phrase are kept and none is
    // lowered.
    QTest::newRow("en what the phrase capitalised stays")
        << "en"
        << "iPhone stand for desk" << false << "IPhone stand for desk";
    QTest::newRow("ru place names") << "ru"
                                    << "ипотека в москве" << false << "Ипотека в Москве";
    QTest::newRow("es question opens and closes")
        << "es"
        << "como funciona una hipoteca" << true << "¿Como funciona una hipoteca?";
    // Japanese needs no dictionary, since its script has no case; only the mark can change.
    QTest::newRow("ja no mark on a non-question")
        << "ja"
        << "ダイエット おすすめ" << false << "ダイエット おすすめ";
    QTest::newRow("ja question") << "ja"
                                 << "ダイエット 方法 とは" << true << "ダイエット 方法 とは？";
}

void TestHeadingCase::withSystemDictionaries() {
    QFETCH(QString, language);
    QFETCH(QString, phrase);
    QFETCH(bool, question);
    QFETCH(QString, heading);
    // Skips when the machine lacks the dictionary, except for ja, whose expected headings need
    // none.
    if (!textout::HasDictionary(language) && language != u"ja")
        QSKIP("hunspell dictionary not installed (scripts/ensure-deps.sh installs it)");
    // No region is given; the mark is the language's default, which these rows expect to be "?"
    // for de, en and ru, both marks for es, and the fullwidth one for ja.
    QCOMPARE(textout::WriteHeading(phrase, language, {}, question,
                                   textout::DefaultQuestionMark(language)),
             heading);
}

void TestHeadingCase::withoutDictionary_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("heading");

    // The same phrases as above, now kept as typed apart from the first letter, so the capitals
    // there came from the dictionaries.
    QTest::newRow("de nouns stay as typed")
        << "de"
        << "wie funktioniert eine wärmepumpe" << true << "Wie funktioniert eine wärmepumpe?";
    QTest::newRow("en brands stay as typed") << "en"
                                             << "ikea vs costco" << false << "Ikea vs costco";
    // The first letter is raised by the language's own rule: Turkish gives a dotted capital, Dutch
    // raises the IJ pair together.
    QTest::newRow("tr dotted capital I") << "tr"
                                         << "istanbul nerede" << true << "İstanbul nerede?";
    QTest::newRow("nl IJ") << "nl"
                           << "ijs maken" << false << "IJs maken";
    // A digit has no case, so nothing changes and no later letter is raised in its place.
    QTest::newRow("digit first") << "en"
                                 << "2024 standing desk" << false << "2024 standing desk";
    // A phrase that already ends in the mark gets no second one.
    QTest::newRow("already asked")
        << "en"
        << "is sourdough bread healthy?" << true << "Is sourdough bread healthy?";
}

void TestHeadingCase::withoutDictionary() {
    QFETCH(QString, language);
    QFETCH(QString, phrase);
    QFETCH(bool, question);
    QFETCH(QString, heading);
    // An empty folder means no dictionary for any language; the check below confirms the setting
    // took effect.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    textout::SetDictionaryFolder(empty.path());
    QVERIFY(!textout::HasDictionary(language));
    QCOMPARE(textout::WriteHeading(phrase, language, {}, question,
                                   textout::DefaultQuestionMark(language)),
             heading);
}

void TestHeadingCase::questionMarks_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("line"); // the word file's line; empty: the language's default
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("heading");

    QTest::newRow("en") << "en"
                        << "?"
                        << "why is my bread dense" << true << "Why is my bread dense?";
    QTest::newRow("en not a question") << "en"
                                       << "?"
                                       << "bread recipe" << false << "Bread recipe";
    // The line holds an opening and a closing mark with a blank between them; the opening one goes
    // before the first letter, which is still raised.
    QTest::newRow("es both marks") << "es" << u"\u00BF ?"_qs << "que es una hipoteca" << true
                                   << u"\u00BFQue es una hipoteca?"_qs;
    // An opening mark already typed is not doubled, and the letter after it is raised.
    QTest::newRow("es opening mark typed already")
        << "es" << u"\u00BF ?"_qs << u"\u00BFqué es una hipoteca?"_qs << true
        << u"\u00BFQué es una hipoteca?"_qs;
    QTest::newRow("es default") << "es"
                                << ""
                                << "cuanto cuesta" << true << u"\u00BFCuanto cuesta?"_qs;
    QTest::newRow("es not a question")
        << "es" << u"\u00BF ?"_qs << "hipoteca fija" << false << "Hipoteca fija";
    QTest::newRow("ja fullwidth") << "ja" << u"\uFF1F"_qs << "ダイエット 方法" << true
                                  << u"ダイエット 方法\uFF1F"_qs;
    QTest::newRow("ja not a question")
        << "ja" << u"\uFF1F"_qs << "ダイエット おすすめ" << false << "ダイエット おすすめ";
    QTest::newRow("ar") << "ar" << u"\u061F"_qs << "ما هو التفاح" << true
                        << u"ما هو التفاح\u061F"_qs;
    QTest::newRow("el default") << "el"
                                << ""
                                << "τι είναι μήλο" << true << u"Τι είναι μήλο\u037E"_qs;
    // With ";" as the line, the phrase's trailing semicolon counts as the mark and nothing is
    // added.
    QTest::newRow("el typed semicolon") << "el"
                                        << ";"
                                        << "τι είναι μήλο;" << true << "Τι είναι μήλο;";
    QTest::newRow("ru") << "ru"
                        << "?"
                        << "что такое ипотека" << true << "Что такое ипотека?";
}

void TestHeadingCase::questionMarks() {
    QFETCH(QString, language);
    QFETCH(QString, line);
    QFETCH(QString, phrase);
    QFETCH(bool, question);
    QFETCH(QString, heading);
    QTemporaryDir empty;
    textout::SetDictionaryFolder(empty.path());
    // An empty line stands for the language's default; any other is parsed as a line of the word
    // file would be.
    const textout::QuestionMark mark =
        line.isEmpty() ? textout::DefaultQuestionMark(language) : textout::ParseQuestionMark(line);
    QCOMPARE(textout::WriteHeading(phrase, language, {}, question, mark), heading);
}

// The region's dictionary before the language's own country, each read in its encoding.
void TestHeadingCase::regionFirstAndEncoding() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(WriteDictionary(folder.path(), "de_DE", "UTF-8", "Paradeiser\nMarille\n"));
    // The de_AT words are written as ISO8859-1 bytes, as its .aff names, and must be read in that
    // encoding.
    QVERIFY(WriteDictionary(folder.path(), "de_AT", "ISO8859-1", "Marille\n\xC4rzte\n"));
    textout::SetDictionaryFolder(folder.path());
    const textout::QuestionMark mark = textout::DefaultQuestionMark("de");
    // With region AT the de_AT file serves: "Marille" is listed there, but "paradeiser", listed
    // only in de_DE, stays lower.
    QCOMPARE(textout::WriteHeading("ärzte marille paradeiser", "de", "AT", false, mark),
             "Ärzte Marille paradeiser");
    QCOMPARE(textout::WriteHeading("ärzte marille paradeiser", "de", "DE", false, mark),
             "Ärzte Marille Paradeiser");
    // No region falls back to the language's own country, so de_DE serves as it does for DE.
    QCOMPARE(textout::WriteHeading("ärzte marille paradeiser", "de", "", false, mark),
             "Ärzte Marille Paradeiser");
}

void TestHeadingCase::dictionaryChoice_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("region first") << QStringList{"de_AT", "de_DE"} << "de"
                                  << "AT"
                                  << "de_AT";
    // US names no German file, so the language's own country, de_DE, is chosen over de_AT and
    // de_CH.
    QTest::newRow("the language's own country next")
        << QStringList{"de_AT", "de_DE", "de_CH"} << "de"
        << "US"
        << "de_DE";
    // A region written in the language tag with a hyphen selects the file with an underscore.
    QTest::newRow("region in the tag") << QStringList{"pt_BR", "pt_PT"} << "pt-BR"
                                       << ""
                                       << "pt_BR";
    // With no region, the bare language file is chosen over a regional one.
    QTest::newRow("bare language") << QStringList{"fr", "fr_BE"} << "fr"
                                   << ""
                                   << "fr";
    // Neither file is the language's own country, and the one first by name is chosen.
    QTest::newRow("any region, by name") << QStringList{"es_MX", "es_AR"} << "es"
                                         << ""
                                         << "es_AR";
    // With the list's GB file absent, en_AU is expected rather than en_US.
    QTest::newRow("another region where the list's is missing")
        << QStringList{"en_US", "en_AU"} << "en"
        << "GB"
        << "en_AU";
    QTest::newRow("none") << QStringList{"de_DE"} << "ru"
                          << ""
                          << "";
    // A .dic without its .aff does not count as a dictionary.
    QTest::newRow("a .dic without its .aff") << QStringList{"ru_RU.dic"} << "ru"
                                             << ""
                                             << "";
}

void TestHeadingCase::dictionaryChoice() {
    QFETCH(QStringList, files);
    QFETCH(QString, language);
    QFETCH(QString, region);
    QFETCH(QString, chosen);
    QTemporaryDir folder;
    for (const QString& name : files) {
        // A name ending in .dic writes that file alone with a zero count; every other name gets
        // both files, with no words.
        if (name.endsWith(u".dic")) {
            QVERIFY(WriteFile(folder.filePath(name), "0\n"));
        } else {
            QVERIFY(WriteDictionary(folder.path(), name, "UTF-8", ""));
        }
    }
    textout::SetDictionaryFolder(folder.path());
    // The expected path is the folder and the base name without an extension; an empty expectation
    // means no dictionary was found.
    QCOMPARE(textout::DictionaryPathFor(language, region),
             chosen.isEmpty() ? QString() : folder.filePath(chosen));
}

// Where Hunspell cannot be opened a dictionary on disk counts for nothing: the words keep
// their case and only the first letter changes, as without a dictionary. Opened again,
// the same dictionary serves.
void TestHeadingCase::withoutTheLibrary() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(WriteDictionary(folder.path(), "de_DE", "UTF-8", "Marille\nParadeiser\n"));
    textout::SetDictionaryFolder(folder.path());
    const textout::QuestionMark mark = textout::DefaultQuestionMark("de");

    // A library name that cannot be loaded: the dictionary files are ignored and HasDictionary
    // reports false.
    textout::SetHunspellLibrary(QStringLiteral("liborvalis-no-such-hunspell.so.0"));
    QVERIFY(!textout::HasDictionary("de"));
    QCOMPARE(textout::WriteHeading("marille paradeiser", "de", {}, true, mark),
             "Marille paradeiser?");

    // Back to the default library, the same folder's dictionary serves again without the folder
    // being set anew.
    textout::SetHunspellLibrary({});
    QVERIFY(textout::HasDictionary("de"));
    QCOMPARE(textout::WriteHeading("marille paradeiser", "de", {}, true, mark),
             "Marille Paradeiser?");
}

// Runs the tests without creating a QApplication; the .moc include supplies the meta-object code
// for the Q_OBJECT class defined in this .cpp.
QTEST_APPLESS_MAIN(TestHeadingCase)
#include "test_heading_case.moc"
