#include "analysis/Analyzer.h"

#include "platform/OpenedLibrary.h"
#include "platform/TextFold.h"

#include <QByteArray>
#include <QChar>

#include <libstemmer.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace analysis {

namespace {

struct StemmerLanguage {
    const char* tag;
    const char* algorithm;
};

// The languages libstemmer has a Snowball stemmer for, by their primary language subtag.
constexpr StemmerLanguage kStemmers[] = {
    {"ar", "arabic"},     {"da", "danish"},     {"de", "german"},    {"el", "greek"},
    {"en", "english"},    {"es", "spanish"},    {"fi", "finnish"},   {"fr", "french"},
    {"hi", "hindi"},      {"hu", "hungarian"},  {"id", "indonesian"}, {"it", "italian"},
    {"nl", "dutch"},      {"no", "norwegian"},  {"nb", "norwegian"}, {"nn", "norwegian"},
    {"pt", "portuguese"}, {"ro", "romanian"},   {"ru", "russian"},   {"sv", "swedish"},
    {"tr", "turkish"},
};

QString PrimarySubtag(const QString& tag) {
    qsizetype stop = 0;
    while (stop < tag.size() && tag[stop] != u'-' && tag[stop] != u'_')
        ++stop;
    return tag.left(stop).toLower();
}

QString& StemmerLibraryName() {
    static QString name = QStringLiteral(ORVALIS_STEMMER_LIBRARY);
    return name;
}

// libstemmer, opened on the first stem rather than linked: the window comes up without
// mapping it. Kept open until the process ends, as every thread's stemmers come from it.
struct StemmerLibrary {
    platform::OpenedLibrary library;
    decltype(&sb_stemmer_new) create = nullptr;
    decltype(&sb_stemmer_stem) stem = nullptr;
    decltype(&sb_stemmer_length) length = nullptr;
    decltype(&sb_stemmer_delete) destroy = nullptr;

    explicit StemmerLibrary(const QString& fileName) : library(fileName) {
        library.Resolve(create, "sb_stemmer_new");
        library.Resolve(stem, "sb_stemmer_stem");
        library.Resolve(length, "sb_stemmer_length");
        library.Resolve(destroy, "sb_stemmer_delete");
    }
    bool Loaded() const { return create && stem && length && destroy; }
};

// Opened once, by whichever thread stems first.
const StemmerLibrary& Stemmers() {
    static const StemmerLibrary library(StemmerLibraryName());
    return library;
}

// Holds the library's own function: a thread's stemmers may outlive the object above.
struct StemmerDeleter {
    decltype(&sb_stemmer_delete) destroy = nullptr;
    void operator()(sb_stemmer* stemmer) const { destroy(stemmer); }
};

// A stemmer keeps its state and its answer's buffer between calls: one per thread. Null
// where libstemmer could not be opened.
sb_stemmer* StemmerFor(const char* algorithm) {
    const StemmerLibrary& library = Stemmers();
    if (!library.Loaded())
        return nullptr;
    thread_local std::map<const char*, std::unique_ptr<sb_stemmer, StemmerDeleter>> stemmers;
    auto found = stemmers.find(algorithm);
    if (found == stemmers.end()) {
        std::unique_ptr<sb_stemmer, StemmerDeleter> made(library.create(algorithm, "UTF_8"),
                                                         StemmerDeleter{library.destroy});
        found = stemmers.emplace(algorithm, std::move(made)).first;
    }
    return found->second.get();
}

// An ICU break iterator is not thread-safe either, and costly to make: one per thread and
// language.
icu::BreakIterator* WordBreaksFor(const QString& language) {
    thread_local std::map<QString, std::unique_ptr<icu::BreakIterator>> iterators;
    thread_local QString lastLanguage;
    thread_local icu::BreakIterator* last = nullptr;
    if (last != nullptr && language == lastLanguage)
        return last;
    auto found = iterators.find(language);
    if (found == iterators.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createWordInstance(
            icu::Locale(language.toStdString().c_str()), status));
        if (U_FAILURE(status))
            iterator.reset();
        found = iterators.emplace(language, std::move(iterator)).first;
    }
    lastLanguage = language;
    last = found->second.get();
    return last;
}

// Full case folding; the Turkic one maps "I" to "ı" and "İ" to "i".
QString FullCaseFold(QStringView text, bool turkic) {
    return turkic ? platform::FoldForCompareTurkic(text) : platform::FoldForCompare(text);
}

bool DropsMarks(QChar::Script script) {
    return script == QChar::Script_Latin || script == QChar::Script_Greek ||
           script == QChar::Script_Cyrillic;
}

// Removes the non-spacing marks that sit on Latin, Greek and Cyrillic letters; other
// scripts' marks are part of their letters ("が", Devanagari vowel signs).
QString RemoveAccents(const QString& folded) {
    const QString decomposed = folded.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    QChar::Script baseScript = QChar::Script_Unknown;
    for (qsizetype at = 0; at < decomposed.size();) {
        char32_t c = decomposed[at].unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && at + 1 < decomposed.size() &&
            decomposed[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(decomposed[at], decomposed[at + 1]);
            units = 2;
        }
        const bool mark = QChar::category(c) == QChar::Mark_NonSpacing;
        if (!mark)
            baseScript = QChar::script(c);
        if (!mark || !DropsMarks(baseScript)) {
            // Letters with a stroke have no decomposition but are typed without it too.
            if (c == u'ł')
                c = u'l';
            else if (c == u'đ')
                c = u'd';
            if (units == 2)
                kept.append(decomposed.sliced(at, 2));
            else
                kept.append(QChar(static_cast<char16_t>(c)));
        }
        at += units;
    }
    return kept.normalized(QString::NormalizationForm_C);
}

// Whether the text may hold a letter of Latin, Greek or Cyrillic with an accent, or a mark
// that could sit on one: most texts in other scripts need no decomposition at all.
bool MayHoldAccents(QStringView text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x00C0 && u < 0x0530) || (u >= 0x1E00 && u < 0x2000) ||
            (u >= 0x1AB0 && u < 0x1B00) || (u >= 0x1DC0 && u < 0x1E00) ||
            (u >= 0x20D0 && u < 0x2100) || (u >= 0xFE20 && u < 0xFE30))
            return true;
    }
    return false;
}

// What a word folds and stems to, by its text as written, per thread and language: an
// expansion's phrases repeat the keyword and a few hundred words in every row.
struct ReadWord {
    QString folded;
    QString stem;
};
using WordMemo = std::unordered_map<QString, ReadWord, WordHash, WordEqual>;
constexpr std::size_t kMostMemoWords = 50000;

// The same for the words of a piece of a phrase between blanks: a list's phrases share
// most of their pieces, and the list is read again for its groups, topics and outline.
using PieceMemo = std::unordered_map<QString, std::vector<Word>, WordHash, WordEqual>;
constexpr std::size_t kMostMemoPieces = 50000;

template <typename Memo> Memo& MemoFor(const QString& language, std::size_t most) {
    thread_local std::map<QString, Memo> memos;
    thread_local QString lastLanguage;
    thread_local Memo* last = nullptr;
    if (last == nullptr || language != lastLanguage) {
        lastLanguage = language;
        last = &memos[language];
    }
    if (last->size() > most)
        last->clear();
    return *last;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\u3000';
}

// Whether the words of the text are those of its pieces between blanks. The word break
// rules break around U+0020 and U+3000 (a dictionary's run ends there too), unless what
// follows a blank would cling to it: a mark, a format character or a joiner.
bool CutsAtBlanks(QStringView text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (!IsBlank(text[at]))
            continue;
        char32_t next = text[at + 1].unicode();
        if (QChar::isHighSurrogate(next) && at + 2 < text.size() &&
            text[at + 2].isLowSurrogate())
            next = QChar::surrogateToUcs4(text[at + 1], text[at + 2]);
        const auto property =
            u_getIntPropertyValue(static_cast<UChar32>(next), UCHAR_WORD_BREAK);
        if (property == U_WB_EXTEND || property == U_WB_FORMAT || property == U_WB_ZWJ)
            return false;
    }
    return true;
}

} // namespace

Analyzer::Analyzer(QString languageTag) : m_language(std::move(languageTag)) {
    m_primary = PrimarySubtag(m_language);
    m_turkic = m_primary == u"tr" || m_primary == u"az";
    for (const StemmerLanguage& language : kStemmers) {
        if (m_primary == QLatin1StringView(language.tag))
            m_algorithm = language.algorithm;
    }
}

QString Analyzer::Fold(QStringView text) const {
    const auto quote = [](QChar c) { return c == QChar(0x2019) || c == QChar(0x2018); };
    QString folded;
    if (std::any_of(text.begin(), text.end(), quote)) {
        QString quoted = text.toString();
        quoted.replace(QChar(0x2019), u'\'').replace(QChar(0x2018), u'\'');
        folded = FullCaseFold(quoted, m_turkic);
    } else {
        folded = FullCaseFold(text, m_turkic);
    }
    return MayHoldAccents(folded) ? RemoveAccents(folded) : folded;
}

bool Analyzer::HasStemmer() const {
    return m_algorithm != nullptr && Stemmers().Loaded();
}

void SetStemmerLibrary(const QString& fileName) {
    StemmerLibraryName() = fileName.isEmpty() ? QStringLiteral(ORVALIS_STEMMER_LIBRARY) : fileName;
}

QString Analyzer::Stem(QStringView foldedWord) const {
    if (m_algorithm == nullptr || foldedWord.isEmpty())
        return foldedWord.toString();
    sb_stemmer* stemmer = StemmerFor(m_algorithm);
    if (stemmer == nullptr)
        return foldedWord.toString();
    const StemmerLibrary& library = Stemmers();
    const QByteArray utf8 = foldedWord.toUtf8();
    const sb_symbol* stem =
        library.stem(stemmer, reinterpret_cast<const sb_symbol*>(utf8.constData()),
                     static_cast<int>(utf8.size()));
    const int length = stem == nullptr ? 0 : library.length(stemmer);
    // Some stemmers reduce a short word to nothing (Greek "έως"): the word stays itself.
    if (length <= 0)
        return foldedWord.toString();
    return QString::fromUtf8(reinterpret_cast<const char*>(stem), length);
}

std::vector<Word> Analyzer::Words(QStringView phrase) const {
    if (phrase.isEmpty() || !CutsAtBlanks(phrase))
        return BreakWords(phrase);
    PieceMemo& memo = MemoFor<PieceMemo>(m_language, kMostMemoPieces);
    std::vector<Word> words;
    words.reserve(static_cast<std::size_t>(phrase.size() / 4 + 2));
    qsizetype start = 0;
    while (start < phrase.size()) {
        if (IsBlank(phrase[start])) {
            ++start;
            continue;
        }
        qsizetype end = start + 1;
        while (end < phrase.size() && !IsBlank(phrase[end]))
            ++end;
        const QStringView piece = phrase.sliced(start, end - start);
        auto known = memo.find(piece);
        if (known == memo.end())
            known = memo.emplace(piece.toString(), BreakWords(piece)).first;
        for (const Word& word : known->second) {
            words.push_back(word);
            words.back().start += start;
        }
        start = end;
    }
    return words;
}

std::vector<Word> Analyzer::BreakWords(QStringView phrase) const {
    std::vector<Word> words;
    if (phrase.isEmpty())
        return words;
    icu::BreakIterator* breaks = WordBreaksFor(m_primary);
    if (breaks == nullptr)
        return words;
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUChars(&text, reinterpret_cast<const UChar*>(phrase.utf16()),
                     static_cast<int64_t>(phrase.size()), &status);
    breaks->setText(&text, status);
    if (U_FAILURE(status)) {
        utext_close(&text);
        return words;
    }
    WordMemo& memo = MemoFor<WordMemo>(m_language, kMostMemoWords);
    words.reserve(static_cast<std::size_t>(phrase.size() / 4 + 2));
    int32_t start = breaks->first();
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE;
         start = end, end = breaks->next()) {
        if (breaks->getRuleStatus() < UBRK_WORD_NONE_LIMIT)
            continue; // blanks, punctuation, symbols
        Word word;
        word.start = start;
        word.length = end - start;
        const QStringView written = phrase.sliced(start, end - start);
        auto known = memo.find(written);
        if (known == memo.end()) {
            QString folded = Fold(written);
            QString stem = Stem(folded);
            known = memo.emplace(written.toString(), ReadWord{std::move(folded), std::move(stem)})
                        .first;
        }
        word.folded = known->second.folded;
        word.stem = known->second.stem;
        words.push_back(std::move(word));
    }
    // The iterator keeps the text: leave it on an empty one, not on the caller's buffer.
    utext_close(&text);
    UText empty = UTEXT_INITIALIZER;
    UErrorCode emptyStatus = U_ZERO_ERROR;
    utext_openUChars(&empty, nullptr, 0, &emptyStatus);
    breaks->setText(&empty, emptyStatus);
    utext_close(&empty);
    return words;
}

} // namespace analysis
