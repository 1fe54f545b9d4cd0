#include "lookup/PhraseGroups.h"

#include <QChar>

#include <algorithm>
#include <unordered_map>

namespace lookup {

namespace {

// Scripts written without blanks between words: ICU's dictionaries find their words, and
// how they split an entry alone may differ from how they split it in a phrase.
bool IsUnspacedScript(char32_t c) {
    switch (QChar::script(c)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return true;
    default:
        return false;
    }
}

bool HoldsUnspacedScript(QStringView text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t c = text[at].unicode();
        if (text[at].isHighSurrogate() && at + 1 < text.size()) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        if (IsUnspacedScript(c))
            return true;
    }
    return false;
}

qsizetype CommonPrefix(QStringView a, QStringView b) {
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype same = 0;
    while (same < most && a[same] == b[same])
        ++same;
    return same;
}

// Below this, a shared stem is too short a shared part to say two words are one.
constexpr qsizetype kLeastSharedPart = 5;
// Shorter entries meet no form with an ending: "tops" is not "top".
constexpr qsizetype kLeastEntryWithEnding = 4;

} // namespace

struct PhraseGrouper::Index {
    struct EntryWord {
        QString folded;
        QString stem;
        bool stems = false; // whether a form with the same stem counts too
    };
    // Words in sequence. In scripts without blanks, the folded words joined: they match a
    // run of whole phrase words that spells them, however ICU split either.
    struct Pattern {
        std::vector<EntryWord> words;
        QString joined;
        bool unspaced = false;
        bool empty() const { return words.empty(); }
    };
    struct Entry {
        Pattern head; // at the phrase's start
        Pattern tail; // anywhere from `from` on, and after the head
        qsizetype from = 0;
        int group = 0;
    };

    std::vector<Entry> entries;
    using Table = std::unordered_map<QString, std::vector<int>, analysis::WordHash>;
    Table byWord; // by the folded first word of the leading pattern
    Table byStem; // by its stem, where forms with that stem count
    std::unordered_map<char16_t, std::vector<int>> byFirstUnit; // unspaced: by their first unit

    // A phrase word meets an entry word when both fold alike; where stems count, also a form
    // that shares the stem and a long enough part: the entry with an ending ("günstigen"),
    // or a form whose ending differs ("скидку", "скидка"). "costa" and "costo" share only
    // four letters, "bil" is not "billig" with an ending.
    static bool Meets(const analysis::Word& word, const EntryWord& entry) {
        if (word.folded == entry.folded)
            return true;
        if (!entry.stems || word.stem != entry.stem)
            return false;
        if (entry.folded.size() >= kLeastEntryWithEnding && word.folded.startsWith(entry.folded))
            return true;
        const qsizetype shared = CommonPrefix(word.folded, entry.folded);
        return shared >= kLeastSharedPart && shared >= entry.folded.size() - 2;
    }

    // Where the pattern ends when it begins at phrase word `at`; -1 when it does not.
    static qsizetype MatchAt(const Pattern& pattern, const std::vector<analysis::Word>& words,
                             qsizetype at) {
        const auto count = static_cast<qsizetype>(words.size());
        if (pattern.unspaced) {
            qsizetype spelled = 0;
            while (spelled < pattern.joined.size()) {
                if (at >= count)
                    return -1;
                const QString& folded = words[static_cast<std::size_t>(at)].folded;
                if (!QStringView(pattern.joined).sliced(spelled).startsWith(folded))
                    return -1;
                spelled += folded.size();
                ++at;
            }
            return at;
        }
        for (const EntryWord& entryWord : pattern.words) {
            if (at >= count || !Meets(words[static_cast<std::size_t>(at)], entryWord))
                return -1;
            ++at;
        }
        return at;
    }

    bool Matches(const Entry& entry, const std::vector<analysis::Word>& words, qsizetype at) const {
        if (entry.head.empty())
            return at >= entry.from && MatchAt(entry.tail, words, at) >= 0;
        if (at != 0)
            return false;
        const qsizetype headEnd = MatchAt(entry.head, words, 0);
        if (headEnd < 0)
            return false;
        if (entry.tail.empty())
            return true;
        for (qsizetype from = std::max(headEnd, entry.from);
             from < static_cast<qsizetype>(words.size()); ++from) {
            if (MatchAt(entry.tail, words, from) >= 0)
                return true;
        }
        return false;
    }
};

namespace {

using Index = PhraseGrouper::Index;

Index::Pattern MakePattern(const analysis::Analyzer& analyzer, QStringView written, bool stems) {
    Index::Pattern pattern;
    pattern.unspaced = HoldsUnspacedScript(written);
    for (analysis::Word& word : analyzer.Words(written)) {
        pattern.joined += word.folded;
        pattern.words.push_back({std::move(word.folded), std::move(word.stem), stems});
    }
    return pattern;
}

} // namespace

QString PhraseGroupName(PhraseGroup group) {
    switch (group) {
    case PhraseGroup::Questions:
        return QStringLiteral("Questions");
    case PhraseGroup::Comparisons:
        return QStringLiteral("Comparisons");
    case PhraseGroup::Buying:
        return QStringLiteral("Buying");
    case PhraseGroup::Prepositions:
        return QStringLiteral("Prepositions");
    case PhraseGroup::Others:
        break;
    }
    return QStringLiteral("Others");
}

PhraseGrouper::PhraseGrouper() = default;
PhraseGrouper::~PhraseGrouper() = default;
PhraseGrouper::PhraseGrouper(PhraseGrouper&&) noexcept = default;
PhraseGrouper& PhraseGrouper::operator=(PhraseGrouper&&) noexcept = default;

namespace {

template <typename Lines> bool NoneWritten(const Lines& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const QStringList& line) { return line.isEmpty(); });
}

} // namespace

PhraseGrouper::PhraseGrouper(const WordLists& lists) : m_analyzer(lists.language) {
    m_written = {lists.questionWords, lists.comparisonWords, lists.buyingWords,
                 lists.prepositionWords};
    m_templates = NoneWritten(m_written);
    if (m_templates)
        m_written = {lists.questions, lists.comparisons, lists.buying, lists.prepositions};
}

const PhraseGrouper::Index& PhraseGrouper::Entries() const {
    if (m_index)
        return *m_index;
    m_index = std::make_unique<Index>();
    Index& index = *m_index;
    for (std::size_t group = 0; group < m_written.size(); ++group) {
        // Question words and prepositions are short function words whose forms the lists
        // name; their stems meet unrelated words ("wann" and "Wanne", "cómo" and "comer").
        const auto kind = static_cast<PhraseGroup>(group);
        const bool stems = m_analyzer.HasStemmer() && kind != PhraseGroup::Questions &&
                           kind != PhraseGroup::Prepositions;
        for (const QString& written : m_written[group]) {
            Index::Entry entry;
            entry.group = static_cast<int>(group);
            if (m_templates) {
                const qsizetype tilde = written.indexOf(u'~');
                if (tilde < 0 || written.indexOf(u'~', tilde + 1) >= 0)
                    continue;
                entry.head = MakePattern(m_analyzer, QStringView(written).first(tilde), false);
                entry.tail = MakePattern(m_analyzer, QStringView(written).sliced(tilde + 1), false);
                // "~ for" needs the keyword before it: not the phrase's first word.
                entry.from = entry.head.empty() ? 1 : 0;
            } else if (written.startsWith(u'^')) {
                entry.head = MakePattern(m_analyzer, QStringView(written).sliced(1), stems);
            } else {
                entry.tail = MakePattern(m_analyzer, written, stems);
            }
            const Index::Pattern& lead = entry.head.empty() ? entry.tail : entry.head;
            if (lead.empty())
                continue;
            const int number = static_cast<int>(index.entries.size());
            if (lead.unspaced) {
                index.byFirstUnit[lead.joined[0].unicode()].push_back(number);
            } else {
                const Index::EntryWord& first = lead.words.front();
                index.byWord[first.folded].push_back(number);
                if (first.stems)
                    index.byStem[first.stem].push_back(number);
            }
            index.entries.push_back(std::move(entry));
        }
    }
    return index;
}

void PhraseGrouper::SetKeyword(QStringView keyword) {
    m_keyword.clear();
    for (const analysis::Word& word : m_analyzer.Words(keyword))
        m_keyword.push_back(word.folded);
}

PhraseGroup PhraseGrouper::GroupOf(QStringView phrase) const {
    if (NoneWritten(m_written))
        return PhraseGroup::Others;
    std::vector<analysis::Word> words = m_analyzer.Words(phrase);
    const auto size = m_keyword.size();
    for (std::size_t at = 0; size > 0 && at + size <= words.size(); ++at) {
        if (!std::equal(m_keyword.begin(), m_keyword.end(), words.begin() + at,
                        [](const QString& keyword, const analysis::Word& word) {
                            return keyword == word.folded;
                        }))
            continue;
        // One word in its place, so that what stands before or after it keeps its place.
        words[at] = analysis::Word{
            QStringLiteral("\u0001"), QStringLiteral("\u0001"), words[at].start,
            words[at + size - 1].start + words[at + size - 1].length - words[at].start};
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(at + 1),
                    words.begin() + static_cast<std::ptrdiff_t>(at + size));
        break;
    }
    return GroupOfWords(words);
}

PhraseGroup PhraseGrouper::GroupOfWords(const std::vector<analysis::Word>& words) const {
    const Index& index = Entries();
    int best = kPhraseGroupCount - 1; // Others
    const auto tryEntries = [&](const std::vector<int>* numbers, qsizetype at) {
        if (numbers == nullptr)
            return;
        for (const int number : *numbers) {
            const Index::Entry& entry = index.entries[static_cast<std::size_t>(number)];
            if (entry.group < best && index.Matches(entry, words, at))
                best = entry.group;
        }
    };
    for (qsizetype at = 0; at < static_cast<qsizetype>(words.size()) && best > 0; ++at) {
        const analysis::Word& word = words[static_cast<std::size_t>(at)];
        const auto inMap = [](const auto& map, const auto& key) {
            const auto found = map.find(key);
            return found == map.end() ? nullptr : &found->second;
        };
        tryEntries(inMap(index.byWord, word.folded), at);
        if (!index.byStem.empty())
            tryEntries(inMap(index.byStem, word.stem), at);
        if (!index.byFirstUnit.empty() && !word.folded.isEmpty())
            tryEntries(inMap(index.byFirstUnit, word.folded[0].unicode()), at);
    }
    return static_cast<PhraseGroup>(best);
}

bool PhraseFilter::Matches(QStringView foldedPhrase) const {
    for (const QString& word : required) {
        if (!foldedPhrase.contains(word))
            return false;
    }
    for (const QString& word : excluded) {
        if (foldedPhrase.contains(word))
            return false;
    }
    return true;
}

PhraseFilter ParsePhraseFilter(QStringView text, const analysis::Analyzer& analyzer) {
    PhraseFilter filter;
    qsizetype at = 0;
    while (at < text.size()) {
        if (text[at].isSpace()) {
            ++at;
            continue;
        }
        const bool exclude = text[at] == u'-';
        if (exclude)
            ++at;
        QString word;
        if (at < text.size() && text[at] == u'"') {
            // Phrases have single blanks, so a quoted word's blanks are made single too.
            const qsizetype close = text.indexOf(u'"', at + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            word = text.sliced(at + 1, end - at - 1).toString().simplified();
            at = close < 0 ? text.size() : close + 1;
        } else {
            const qsizetype begin = at;
            while (at < text.size() && !text[at].isSpace())
                ++at;
            word = text.sliced(begin, at - begin).toString();
        }
        if (!word.isEmpty())
            (exclude ? filter.excluded : filter.required) << analyzer.Fold(word);
    }
    return filter;
}

} // namespace lookup
