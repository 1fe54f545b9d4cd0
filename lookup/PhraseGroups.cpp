#include "lookup/PhraseGroups.h"

#include "platform/TextFold.h"

#include <QChar>

#include <algorithm>

namespace lookup {

namespace {

// Scripts written without blanks between words: a word there may begin or end anywhere.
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

// Marks belong to the word they sit on (Devanagari vowel signs, Arabic vowels), and so do
// the joiners Persian and Indic words carry inside them.
bool IsWordCharacter(char32_t c) {
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == 0x200C || c == 0x200D;
}

bool JoinsWords(char32_t c) {
    return IsWordCharacter(c) && !IsUnspacedScript(c);
}

char32_t CodePointAt(QStringView text, qsizetype at) {
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at + 1]);
    return c.unicode();
}

char32_t CodePointBefore(QStringView text, qsizetype at) {
    const QChar c = text[at - 1];
    if (c.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], c);
    return c.unicode();
}

qsizetype CodePointLength(char32_t c) {
    return QChar::requiresSurrogates(c) ? 2 : 1;
}

// Whether a word may begin or end at `at`: not between two characters of one word.
bool IsWordBound(QStringView text, qsizetype at) {
    if (at <= 0 || at >= text.size())
        return true;
    return !JoinsWords(CodePointBefore(text, at)) || !JoinsWords(CodePointAt(text, at));
}

bool BeginsWithWord(QStringView text, qsizetype start, QStringView word) {
    return text.sliced(start).startsWith(word) && IsWordBound(text, start + word.size());
}

bool HoldsWordFrom(QStringView text, qsizetype from, QStringView word) {
    for (qsizetype at = text.indexOf(word, from); at >= 0; at = text.indexOf(word, at + 1)) {
        if (IsWordBound(text, at) && IsWordBound(text, at + word.size()))
            return true;
    }
    return false;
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

PhraseGrouper::PhraseGrouper(const WordLists& lists) {
    const std::array<const QStringList*, kPhraseGroupCount - 1> lines{
        &lists.questions, &lists.comparisons, &lists.buying, &lists.prepositions};
    for (std::size_t group = 0; group < lines.size(); ++group) {
        for (const QString& written : *lines[group]) {
            const QString folded = platform::FoldForCompare(written);
            const qsizetype tilde = folded.indexOf(u'~');
            if (tilde < 0 || folded.indexOf(u'~', tilde + 1) >= 0)
                continue;
            Word word{folded.left(tilde).simplified(), folded.sliced(tilde + 1).simplified()};
            if (word.before.isEmpty() && word.after.isEmpty())
                continue;
            m_words[group].push_back(std::move(word));
        }
    }
}

PhraseGroup PhraseGrouper::GroupOf(QStringView phrase) const {
    return GroupOfFolded(platform::FoldForCompare(phrase));
}

PhraseGroup PhraseGrouper::GroupOfFolded(QStringView phrase) const {
    // The phrase begins at its first letter or digit ("¿cómo ...").
    qsizetype start = 0;
    while (start < phrase.size() && !IsWordCharacter(CodePointAt(phrase, start)))
        start += CodePointLength(CodePointAt(phrase, start));
    if (start >= phrase.size())
        return PhraseGroup::Others;
    qsizetype firstWordEnd = start + CodePointLength(CodePointAt(phrase, start));
    while (!IsWordBound(phrase, firstWordEnd))
        firstWordEnd += CodePointLength(CodePointAt(phrase, firstWordEnd));

    for (std::size_t group = 0; group < m_words.size(); ++group) {
        for (const Word& word : m_words[group]) {
            qsizetype from = firstWordEnd;
            if (!word.before.isEmpty()) {
                if (!BeginsWithWord(phrase, start, word.before))
                    continue;
                from = std::max(from, start + word.before.size());
            }
            if (word.after.isEmpty() || HoldsWordFrom(phrase, from, word.after))
                return static_cast<PhraseGroup>(group);
        }
    }
    return PhraseGroup::Others;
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

PhraseFilter ParsePhraseFilter(QStringView text) {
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
            (exclude ? filter.excluded : filter.required) << platform::FoldForCompare(word);
    }
    return filter;
}

} // namespace lookup
