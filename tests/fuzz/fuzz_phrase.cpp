// Feeds arbitrary phrases through the analyzer and the groups of a few languages and
// checks what the rest of the program relies on: every word is a span of the phrase,
// folding a folded text changes nothing, and a group is one of the five.
#include "analysis/Analyzer.h"
#include "lookup/ExpansionPlan.h"
#include "lookup/PhraseGroups.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const std::array<lookup::PhraseGrouper, 4> groupers{
        lookup::PhraseGrouper(lookup::WordListsFor(QStringLiteral("en"))),
        lookup::PhraseGrouper(lookup::WordListsFor(QStringLiteral("tr"))),
        lookup::PhraseGrouper(lookup::WordListsFor(QStringLiteral("ja"))),
        lookup::PhraseGrouper(lookup::WordListsFor(QStringLiteral("el")))};
    // The first byte picks the language; the rest is the phrase, as UTF-8.
    const lookup::PhraseGrouper& grouper = groupers[data[0] % groupers.size()];
    const QString phrase = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                             static_cast<qsizetype>(size - 1));
    const analysis::Analyzer& analyzer = grouper.Analyzer();
    qsizetype end = 0;
    for (const analysis::Word& word : analyzer.Words(phrase)) {
        if (word.start < end || word.length <= 0 || word.start + word.length > phrase.size() ||
            word.folded.isEmpty())
            std::abort();
        end = word.start + word.length;
    }
    const QString folded = analyzer.Fold(phrase);
    if (analyzer.Fold(folded) != folded)
        std::abort();
    const auto group = static_cast<int>(grouper.GroupOf(phrase));
    if (group < 0 || group >= lookup::kPhraseGroupCount)
        std::abort();
    return 0;
}
