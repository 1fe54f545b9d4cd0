#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace analysis {

// One word of a phrase as the analyzer reads it.
struct Word {
    QString folded;       // Analyzer::Fold of the word
    QString stem;         // Analyzer::Stem of `folded`
    qsizetype start = 0;  // where the word begins in the phrase as given (UTF-16 units)
    qsizetype length = 0; // its length there

    bool operator==(const Word&) const = default;
};

// Reads phrases of one language the way a search engine does: ICU's word breaks, folded
// words and Snowball stems. Every comparison of words goes through it, so a phrase and a
// word list always meet in the same form.
//
// Cheap to copy and to build: nothing is loaded until a phrase is read. The ICU break
// iterators and the stemmers are kept per thread (neither may be shared between threads),
// so one analyzer may be used from any number of threads at once.
class Analyzer {
public:
    // A language tag as the word files name them: "en", "de", "tr", "zh-CN", "pt-BR"...
    // Empty or unknown: folding without a language's special cases and no stemmer.
    explicit Analyzer(QString languageTag = {});

    QString Language() const { return m_language; }

    // The phrase's words, in order: the spans of ICU's word breaks that hold a letter or
    // digit (its dictionaries split Japanese, Chinese and Thai), each folded and stemmed.
    std::vector<Word> Words(QStringView phrase) const;

    // The text folded for comparison: NFC, full case folding, "’" read as "'", the accents
    // of Latin, Greek and Cyrillic letters removed ("Cómo" = "como"; Japanese "が" and
    // Devanagari vowel signs stay). Turkish and Azerbaijani fold "İ" to "i" and "I" to "ı".
    // Substring filters compare through it; a folded text keeps its form when folded again.
    QString Fold(QStringView text) const;

    // The Snowball stem of a folded word where the language has a stemmer, else the word.
    QString Stem(QStringView foldedWord) const;

    // Whether words are stemmed: the language has a Snowball stemmer and libstemmer could be
    // opened (on this call, if nothing has stemmed yet).
    bool HasStemmer() const;

private:
    // The words as ICU's breaks give them, without cutting at blanks first.
    std::vector<Word> BreakWords(QStringView phrase) const;

    QString m_language;
    QString m_primary;                 // the primary language subtag, lower case: "zh"
    const char* m_algorithm = nullptr; // Snowball's name of the language's stemmer
    bool m_turkic = false;
};

// The file libstemmer is opened from on the first stem: the soname of the library the build
// found, unless this names another (empty: that one) before anything is stemmed. Where it
// cannot be opened no language has a stemmer.
void SetStemmerLibrary(const QString& fileName);

// A quick hash of a short text (FNV-1a over its UTF-16 units), for tables of words that
// are looked up for every word of every phrase. With WordEqual a table keyed by QString is
// looked up by a span of a phrase, so a known word costs no copy.
struct WordHash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const noexcept {
        std::uint64_t hash = 14695981039346656037ull;
        for (const QChar c : text) {
            hash ^= c.unicode();
            hash *= 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }
};

struct WordEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
};

} // namespace analysis
