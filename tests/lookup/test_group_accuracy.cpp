// How often the groups put a realistic phrase where a writer would: per language, over a
// hand-labelled data set. Prints each language's figure and the phrases it misses.
#include "lookup/PhraseGroups.h"

#include <QFile>
#include <QMap>
#include <QTest>

namespace {

// One row of the data set: a phrase and the group a writer puts it in.
struct Labelled {
    QString phrase;
    QString group;
};

// At least 90% of a language's phrases must land in their labelled group.
constexpr double kLeastAccuracy = 0.90;
// Fewer phrases than this fail the language, so a tiny data set cannot pass on a few lucky
// phrases.
constexpr int kLeastPhrases = 80;

// Reads the tab-separated file at ORVALIS_GROUP_ACCURACY_DATA into lists per language; on the
// first problem it sets *problem and returns what was read so far.
QMap<QString, QList<Labelled>> ReadDataSet(QString* problem) {
    QMap<QString, QList<Labelled>> byLanguage;
    QFile file(QStringLiteral(ORVALIS_GROUP_ACCURACY_DATA));
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return byLanguage;
    }
    // Counts every line, blank and comment ones too, so a reported number matches the file's line.
    int number = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Columns are language, phrase and labelled group; any other count stops the read.
        const QStringList columns = line.split(u'\t');
        if (columns.size() != 3) {
            *problem = QStringLiteral("line %1 has %2 columns").arg(number).arg(columns.size());
            return byLanguage;
        }
        byLanguage[columns[0]].append({columns[1], columns[2]});
    }
    return byLanguage;
}

} // namespace

class TestGroupAccuracy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void accuracy_data();
    void accuracy();

private:
    QMap<QString, QList<Labelled>> m_data;
};

void TestGroupAccuracy::initTestCase() {
    QString problem;
    // problem stays empty when the file read cleanly.
    m_data = ReadDataSet(&problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestGroupAccuracy::accuracy_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "es", "fr", "ja", "ru", "pl"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

void TestGroupAccuracy::accuracy() {
    QFETCH(QString, language);
    // A language absent from the file gives an empty list, which fails the size check.
    const QList<Labelled> phrases = m_data.value(language);
    QVERIFY2(phrases.size() >= kLeastPhrases,
             qPrintable(QStringLiteral("%1 phrases only").arg(phrases.size())));
    const lookup::PhraseGrouper grouper(lookup::WordListsFor(language));
    int right = 0;
    for (const Labelled& labelled : phrases) {
        // The group is compared by its name, the same form the data set uses.
        const QString got = lookup::PhraseGroupName(grouper.GroupOf(labelled.phrase));
        if (got == labelled.group)
            ++right;
        else
            qInfo("  miss: %s -> %s, a writer says %s", qUtf8Printable(labelled.phrase),
                  qUtf8Printable(got), qUtf8Printable(labelled.group));
    }
    // For example, 81 right of 90 phrases gives 0.90, which just passes.
    const double accuracy = double(right) / double(phrases.size());
    qInfo("%s: %d of %d phrases in their group, %.1f%%", qUtf8Printable(language), right,
          int(phrases.size()), 100.0 * accuracy);
    QVERIFY2(accuracy >= kLeastAccuracy, "fewer than 90% of the phrases in their group");
}

QTEST_GUILESS_MAIN(TestGroupAccuracy)
#include "test_group_accuracy.moc"
