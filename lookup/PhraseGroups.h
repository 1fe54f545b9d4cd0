#pragma once

#include "lookup/ExpansionPlan.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

namespace lookup {

// The groups a phrase can belong to, in the order in which they are tried.
enum class PhraseGroup { Questions, Comparisons, Buying, Prepositions, Others };
inline constexpr int kPhraseGroupCount = 5;

// "Questions", "Comparisons", "Buying", "Prepositions", "Others".
QString PhraseGroupName(PhraseGroup group);

// Sorts phrases into groups by the words of a language's questions, comparisons, buying and
// prepositions templates; the first group with a word in the phrase wins, else Others.
// A template word written before "~" ("how ~", "what is ~") counts when the phrase begins
// with it; one written after it ("~ for", "~ とは") when the phrase holds it after its first
// word. Words are whole: the characters on either side of them are not letters, digits or
// combining marks. Scripts written without blanks (Han, kana, Thai, Lao, Khmer, Myanmar)
// have no such bounds: each of their characters stands alone, so "~ とは" is found anywhere
// after the phrase's first character. Texts are compared as platform::FoldForCompare
// leaves them.
//
// Built once per word list, with every template folded and split, so that grouping a list
// costs little more than folding its phrases.
class PhraseGrouper {
public:
    PhraseGrouper() = default; // every phrase is one of the Others
    explicit PhraseGrouper(const WordLists& lists);

    // The group of a phrase as shown.
    PhraseGroup GroupOf(QStringView phrase) const;
    // The group of a phrase already passed through platform::FoldForCompare.
    PhraseGroup GroupOfFolded(QStringView foldedPhrase) const;

private:
    struct Word {
        QString before; // folded text before "~"; empty when the template begins with "~"
        QString after;  // folded text after "~"; empty when the template ends with "~"
    };
    // Questions, Comparisons, Buying, Prepositions.
    std::array<std::vector<Word>, kPhraseGroupCount - 1> m_words{};
};

// The filter field's text, read: words every shown phrase holds, and words none holds
// (written with a leading "-"). Words are separated by blanks; a part in double quotes is
// one word with its blanks, and an unclosed quote runs to the end. A lone "-" or "" is no
// word. Words are kept folded (platform::FoldForCompare) and match anywhere in a phrase,
// so "nutri" finds "nutrition".
struct PhraseFilter {
    QStringList required{};
    QStringList excluded{};

    // Whether a phrase passed through platform::FoldForCompare passes the filter.
    bool Matches(QStringView foldedPhrase) const;

    bool operator==(const PhraseFilter&) const = default;
};

PhraseFilter ParsePhraseFilter(QStringView text);

} // namespace lookup
