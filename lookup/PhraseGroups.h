#pragma once

#include "analysis/Analyzer.h"
#include "lookup/ExpansionPlan.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

namespace lookup {

// The groups a phrase can belong to, in the order in which they are tried.
enum class PhraseGroup { Questions, Comparisons, Buying, Prepositions, Others };
inline constexpr int kPhraseGroupCount = 5;

// "Questions", "Comparisons", "Buying", "Prepositions", "Others".
QString PhraseGroupName(PhraseGroup group);

// Sorts phrases into groups by a language's group words; the first group with an entry in
// the phrase wins, else Others. A phrase is read by analysis::Analyzer: an entry matches
// where the phrase holds its words in sequence, anywhere, or only at the phrase's start
// when written "^is". Words meet when folded alike ("como" is "cómo"), and longer words
// also when they share their stem ("günstigen" is "günstige"); stems never join function
// words or short ones, where they collide ("cómo" and "comer", "costo" and "costa").
// In scripts written without blanks an entry matches whole words of ICU's segmentation
// only ("違い" is not in "間違い").
//
// A language without group words falls back to its templates: a word written before "~"
// ("how ~") counts at the phrase's start, one written after it ("~ for") after the
// phrase's first word.
//
// Building reads no phrase; the entries are analyzed at the first phrase, so a grouper
// costs nothing until it is used. Not to be used from two threads at once.
class PhraseGrouper {
public:
    PhraseGrouper(); // every phrase is one of the Others
    explicit PhraseGrouper(const WordLists& lists);
    ~PhraseGrouper();
    PhraseGrouper(PhraseGrouper&&) noexcept;
    PhraseGrouper& operator=(PhraseGrouper&&) noexcept;

    // The keyword of the list the phrases come from. Its words are what the list is about,
    // not what a phrase asks: where a phrase holds them in sequence they count as one word
    // that no entry matches, so "pompe à chaleur bruit" in a list of "pompe à chaleur" is
    // not a Prepositions phrase, nor "how to train your dragon cast" a question.
    void SetKeyword(QStringView keyword);

    // The group of a phrase as shown.
    PhraseGroup GroupOf(QStringView phrase) const;
    // The same for a phrase that was folded before (analysis::Analyzer::Fold or
    // platform::FoldForCompare): folding again changes nothing that groups it.
    PhraseGroup GroupOfFolded(QStringView foldedPhrase) const { return GroupOf(foldedPhrase); }
    // The group of a phrase already read by the grouper's analyzer.
    PhraseGroup GroupOfWords(const std::vector<analysis::Word>& words) const;

    const analysis::Analyzer& Analyzer() const { return m_analyzer; }

    struct Index; // the entries, analyzed and indexed by their first word

private:
    const Index& Entries() const;

    analysis::Analyzer m_analyzer;
    // Questions, Comparisons, Buying, Prepositions: entries as written, "^is" or "how ~".
    std::array<QStringList, kPhraseGroupCount - 1> m_written{};
    bool m_templates = false;
    std::vector<QString> m_keyword; // its folded words
    mutable std::unique_ptr<Index> m_index;
};

// The filter field's text, read: words every shown phrase holds, and words none holds
// (written with a leading "-"). Words are separated by blanks; a part in double quotes is
// one word with its blanks, and an unclosed quote runs to the end. A lone "-" or "" is no
// word. Words are kept folded as the analyzer folds (not stemmed) and match anywhere in a
// phrase folded alike: "nutri" finds "nutrition", "warme" finds "wärmepumpe", and in a
// Turkish list "İzmir" finds "izmir otel".
struct PhraseFilter {
    QStringList required{};
    QStringList excluded{};

    // Whether a phrase folded by the analyzer the filter was read with passes the filter.
    bool Matches(QStringView foldedPhrase) const;

    bool operator==(const PhraseFilter&) const = default;
};

PhraseFilter ParsePhraseFilter(QStringView text,
                               const analysis::Analyzer& analyzer = analysis::Analyzer());

} // namespace lookup
