// Grouping a full expansion's list of 1,000 phrases, the analysis (word breaks, folding,
// stems) included, against folding them alone; then the filter's part of a keystroke:
// reading the field and matching 1,000 and 10,000 folded phrases (the list's hiding and
// showing of rows comes on top).
#include "BenchTiming.h"
#include "analysis/Analyzer.h"
#include "lookup/ExpansionPlan.h"
#include "lookup/PhraseGroups.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdlib>
#include <thread>

namespace {

// Phrases as the service completes the texts an expansion asks: each asked text with
// endings, some of them questions, comparisons and prepositions of their own.
QStringList ExpansionRows(const QString& keyword, const QString& language,
                          const QStringList& endings, int count) {
    const QStringList asked = lookup::BuildExpansionPlan(keyword, lookup::WordListsFor(language));
    QStringList rows;
    for (int i = 0; rows.size() < count; ++i) {
        const QString& ending = endings[i % endings.size()];
        rows << asked[(i / endings.size()) % asked.size()] + ending;
    }
    return rows;
}

// Every phrase's group, folding included; the counts keep the work from being dropped.
std::array<int, lookup::kPhraseGroupCount> GroupAll(const lookup::PhraseGrouper& grouper,
                                                    const QStringList& rows) {
    std::array<int, lookup::kPhraseGroupCount> counts{};
    for (const QString& row : rows)
        ++counts[static_cast<std::size_t>(grouper.GroupOf(row))];
    return counts;
}

double GroupingMicros(const lookup::PhraseGrouper& grouper, const QStringList& rows) {
    return MedianMicros(201, [&] {
        if (GroupAll(grouper, rows)[0] < 0)
            std::exit(1);
    });
}

double FoldingMicros(const analysis::Analyzer& analyzer, const QStringList& rows) {
    return MedianMicros(201, [&] {
        qsizetype length = 0;
        for (const QString& row : rows)
            length += analyzer.Fold(row).size();
        if (length < 0)
            std::exit(1);
    });
}

double FilterMicros(const analysis::Analyzer& analyzer, const QStringList& folded,
                    const QString& text) {
    return MedianMicros(201, [&] {
        const lookup::PhraseFilter filter = lookup::ParsePhraseFilter(text, analyzer);
        int shown = 0;
        for (const QString& phrase : folded)
            shown += filter.Matches(phrase) ? 1 : 0;
        if (shown < 0)
            std::exit(1);
    });
}

} // namespace

int main() {
    const QStringList english =
        ExpansionRows(QStringLiteral("red apple"), QStringLiteral("en"),
                      {" tree", " recipe", " nutrition facts", " calories", " varieties",
                       " near me", " for sale", " vs green apple", " benefits", " seeds", " juice",
                       " pie", " or pear", " with cinnamon", " uk", " how to grow", " Wikipedia"},
                      1000);
    const QStringList japanese =
        ExpansionRows(QString::fromUtf8("りんご"), QStringLiteral("ja"),
                      {QString::fromUtf8("の木"), QString::fromUtf8(" レシピ"),
                       QString::fromUtf8(" カロリー"), QString::fromUtf8("の品種"),
                       QString::fromUtf8(" 値段 比較"), QString::fromUtf8(" ジュース")},
                      1000);
    const QStringList german = ExpansionRows(
        QString::fromUtf8("wärmepumpe"), QStringLiteral("de"),
        {QString::fromUtf8(" kosten"), QString::fromUtf8(" für altbau"),
         QString::fromUtf8(" günstigen anbieter"), QString::fromUtf8(" oder gasheizung"),
         QString::fromUtf8(" förderung 2024"), QString::fromUtf8(" lautstärke"),
         QString::fromUtf8(" erfahrungen"), QString::fromUtf8(" wie funktioniert")},
        1000);
    struct Language {
        const char* name;
        const char* tag;
        const QStringList* rows;
    };
    for (const Language& language : {Language{"en", "en", &english}, Language{"de", "de", &german},
                                     Language{"ja", "ja", &japanese}}) {
        const lookup::PhraseGrouper grouper(
            lookup::WordListsFor(QString::fromLatin1(language.tag)));
        const auto counts = GroupAll(grouper, *language.rows);
        std::printf("%s rows: %d questions, %d comparisons, %d buying, %d prepositions, %d "
                    "others\n",
                    language.name, counts[0], counts[1], counts[2], counts[3], counts[4]);
        const double us = GroupingMicros(grouper, *language.rows);
        const QByteArray what = QByteArray("grouping 1,000 rows, ") + language.name;
        ReportRatio(what.constData(), us, FoldingMicros(grouper.Analyzer(), *language.rows), "us");
        ReportUnder(("  " + what).constData(), us, 3000);
        // The list groups each phrase once: in a thread of its own the words are new, only
        // the break iterator and the stemmer are made before the clock starts.
        double coldUs = 0;
        std::thread([&] {
            const lookup::PhraseGrouper fresh(
                lookup::WordListsFor(QString::fromLatin1(language.tag)));
            if (fresh.GroupOf(u"qqq") != lookup::PhraseGroup::Others)
                std::exit(1);
            coldUs = MedianMicros(1, [&] {
                if (GroupAll(fresh, *language.rows)[0] < 0)
                    std::exit(1);
            });
        }).join();
        ReportUnder(("  " + what + ", words new").constData(), coldUs, 3000);
    }
    // The entries are analyzed at the first phrase, not when the grouper is made.
    const double buildUs = MedianMicros(201, [] {
        const lookup::PhraseGrouper grouper(lookup::WordListsFor(QStringLiteral("en")));
        if (grouper.GroupOf(u"red apple") != lookup::PhraseGroup::Others)
            std::exit(1);
    });
    std::printf("%-34s %12.3f us  (once per list)\n", "grouper from the en list", buildUs);

    // The list keeps its phrases folded; 10,000 rows are the 1,000 ten times, told apart.
    const analysis::Analyzer analyzer(QStringLiteral("en"));
    QStringList folded1k;
    for (const QString& row : english)
        folded1k << analyzer.Fold(row);
    QStringList folded10k;
    for (int copy = 0; copy < 10; ++copy) {
        for (const QString& phrase : folded1k)
            folded10k << phrase + QString::number(copy);
    }
    for (const char* text : {"nutri", "apple -recipe \"near me\""}) {
        const QString field = QString::fromUtf8(text);
        const double us1k = FilterMicros(analyzer, folded1k, field);
        const double us10k = FilterMicros(analyzer, folded10k, field);
        const QByteArray what = "filter 1,000 rows: " + QByteArray(text);
        ReportUnder(what.constData(), us1k, 16000);
        // Linear by construction: about 10x, a little more where 10,000 rows leave the cache.
        ReportRatio("  10,000 rows against 1,000", us10k, us1k, "us");
    }
    return 0;
}
