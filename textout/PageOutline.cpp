#include "textout/PageOutline.h"

#include "analysis/Analyzer.h"
#include "textout/HeadingCase.h"
#include "textout/IcuText.h"
#include "textout/KeywordText.h"
#include "textout/PageTopics.h"

#include <QSet>
#include <QStringView>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace textout {

namespace {

constexpr int kMostWordsToCover = 20;
constexpr int kLeastRowsPerWord = 2;
// A subsection stands for two searches or more; a single one is the section's question
// asked in other words ("…at home", "…for beginners") and stays in the section's list.
constexpr int kLeastRowsPerSubsection = 2;

// C0, DEL and C1 (with CR, LF, tab and NEL), and the line and paragraph separators.
bool BreaksLine(QChar c) {
    const char16_t code = c.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

// Each run of line breaks and control characters becomes one blank, and the ends are
// trimmed: every text of the outline fits on the one line its format gives it.
QString OneLine(const QString& text) {
    if (std::none_of(text.cbegin(), text.cend(), BreaksLine))
        return text.trimmed();
    QString line;
    line.reserve(text.size());
    bool inBreak = false;
    for (const QChar c : text) {
        if (BreaksLine(c)) {
            if (!inBreak)
                line += u' ';
            inBreak = true;
        } else {
            line += c;
            inBreak = false;
        }
    }
    return line.trimmed();
}

using icutext::FromIcu;
using icutext::LocaleOf;
using icutext::ToIcu;

bool HoldsLetter(QStringView word) {
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t code = word[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(word[i], word[i + 1]);
            ++i;
        }
        if (QChar::isLetter(code))
            return true;
    }
    return false;
}

// A word of a phrase by number: the form words are compared in (its stem), and as written
// (lower case in the language's way, for showing). The reader keeps the texts, so a list of
// words copies no text.
struct ReadWord {
    int stemId = 0;  // one number per distinct stem of the list
    int lowerId = 0; // one number per distinct spelling, in order of first appearance
    bool letter = false;
};

// Reads phrases into words through the language's analyzer. An expansion repeats a few hundred
// words in a thousand phrases, so phrases are cut at their blanks first, and each distinct piece is
// read once. The cut changes nothing: the word break rules always break around U+0020 and
// U+3000, and a dictionary's run ends at them too.
// Tables of words looked up by a span of a phrase, so that a known one costs no copy.
template <typename T>
using SpanMap = std::unordered_map<QString, T, analysis::WordHash, analysis::WordEqual>;

class PhraseReader {
public:
    PhraseReader(const QString& language, const icu::Locale& locale)
        : m_analyzer(language), m_locale(locale),
          m_turkic(std::strcmp(locale.getLanguage(), "tr") == 0 ||
                   std::strcmp(locale.getLanguage(), "az") == 0) {}

    QList<ReadWord> Words(QStringView text) {
        QList<ReadWord> words;
        qsizetype pieces = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!IsBlank(text[at]) && (at == 0 || IsBlank(text[at - 1])))
                ++pieces;
        }
        // Most pieces are one word; a few more for those that are not.
        words.reserve(pieces + pieces / 2 + 1);
        qsizetype start = 0;
        while (start < text.size()) {
            if (IsBlank(text[start])) {
                ++start;
                continue;
            }
            qsizetype end = start + 1;
            while (end < text.size() && !IsBlank(text[end]))
                ++end;
            words += PieceWords(text.sliced(start, end - start));
            start = end;
        }
        return words;
    }

    // The stems of a text's words with a letter.
    QList<ReadWord> LetterWords(QStringView text) {
        QList<ReadWord> words = Words(text);
        words.removeIf([](const ReadWord& word) { return !word.letter; });
        return words;
    }

    int StemCount() const { return static_cast<int>(m_stemIds.size()); }
    const QString& Stem(int id) const { return m_stems[id]; }
    int SpellingCount() const { return static_cast<int>(m_lowerIds.size()); }
    const QString& Spelling(int id) const { return m_spellings[id]; }

private:
    static bool IsBlank(QChar c) { return c == u' ' || c == u'\u3000'; }

    const QList<ReadWord>& PieceWords(QStringView piece) {
        auto known = m_pieces.find(piece);
        if (known != m_pieces.end())
            return known->second;
        QList<ReadWord> words;
        for (const analysis::Word& word : m_analyzer.Words(piece)) {
            const QStringView written = piece.sliced(word.start, word.length);
            words.append({IdOf(m_stemIds, m_stems, word.stem),
                          IdOf(m_lowerIds, m_spellings, Lower(written)), HoldsLetter(written)});
        }
        return m_pieces.emplace(piece.toString(), std::move(words)).first->second;
    }

    // Most words are plain ASCII, lowered alike in every language but the Turkic "I".
    QString Lower(QStringView written) const {
        const bool plain = std::all_of(written.begin(), written.end(), [this](QChar c) {
            return c.unicode() < 0x80 && !(m_turkic && c == u'I');
        });
        if (plain) {
            QString lower = written.toString();
            for (QChar& c : lower) {
                if (c >= u'A' && c <= u'Z')
                    c = QChar(c.unicode() + (u'a' - u'A'));
            }
            return lower;
        }
        icu::UnicodeString lower = ToIcu(written);
        lower.toLower(m_locale);
        return FromIcu(lower);
    }

    static int IdOf(SpanMap<int>& ids, QStringList& texts, const QString& text) {
        const auto [at, added] = ids.try_emplace(text, static_cast<int>(ids.size()));
        if (added)
            texts.append(text);
        return at->second;
    }

    analysis::Analyzer m_analyzer;
    icu::Locale m_locale;
    bool m_turkic = false;
    SpanMap<QList<ReadWord>> m_pieces;
    SpanMap<int> m_stemIds;
    SpanMap<int> m_lowerIds;
    QStringList m_stems;     // by id
    QStringList m_spellings; // by id
};

// The list read once for both the topics and the words to cover.
struct ReadList {
    QString title;          // on one line
    QList<int> sourceIndex; // of each row in OutlineSource::phrases
    QStringList texts;      // each row on one line
    QList<QList<ReadWord>> words;
    QList<TopicRow> rows;
    std::vector<bool> leftOut; // by stem id: the title's and the left-out words
    QStringList spellings;     // by spelling id

    bool IsQuestion(int row) const { return rows[row].role == TopicRow::Role::Question; }
};

// A title word typed in two ("sour dough" for "sourdough") is the title word.
void JoinTitleWords(QList<ReadWord>& words, const QList<ReadWord>& title,
                    const PhraseReader& reader) {
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (!words[i].letter || !words[i + 1].letter)
            continue;
        const QString& first = reader.Stem(words[i].stemId);
        const QString& second = reader.Stem(words[i + 1].stemId);
        for (const ReadWord& titleWord : title) {
            const QString& whole = reader.Stem(titleWord.stemId);
            if (whole.size() == first.size() + second.size() && whole.startsWith(first) &&
                whole.endsWith(second)) {
                words[i] = titleWord;
                words.remove(i + 1);
                break;
            }
        }
    }
}

std::vector<int> SortedStems(const QList<ReadWord>& words) {
    std::vector<int> stems;
    stems.reserve(static_cast<std::size_t>(words.size()));
    for (const ReadWord& word : words) {
        if (word.letter)
            stems.push_back(word.stemId);
    }
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

ReadList Read(const OutlineSource& source) {
    ReadList list{OneLine(source.title), {}, {}, {}, {}, {}, {}};
    PhraseReader reader(source.language, LocaleOf(source.language));
    const QList<ReadWord> title = reader.LetterWords(list.title);
    QList<QList<ReadWord>> notTopic;
    for (const QString& words : source.notTopic)
        notTopic.append(reader.LetterWords(words));
    QList<QList<ReadWord>> leftOut;
    for (const QString& words : source.leftOut)
        leftOut.append(reader.LetterWords(words));

    list.texts.reserve(source.phrases.size());
    for (qsizetype i = 0; i < source.phrases.size(); ++i) {
        QString text = OneLine(source.phrases[i].text);
        if (text.isEmpty())
            continue;
        QList<ReadWord> words = reader.Words(text);
        JoinTitleWords(words, title, reader);
        list.sourceIndex.append(static_cast<int>(i));
        list.texts.append(text);
        list.words.append(std::move(words));
    }

    // Every stem is known now: the sets as flags by id.
    const auto flags = [&reader](const QList<QList<ReadWord>>& texts) {
        std::vector<bool> set(static_cast<std::size_t>(reader.StemCount()), false);
        for (const QList<ReadWord>& words : texts) {
            for (const ReadWord& word : words)
                set[static_cast<std::size_t>(word.stemId)] = true;
        }
        return set;
    };
    const std::vector<bool> shaping = flags(notTopic + QList<QList<ReadWord>>{title});
    list.leftOut = flags(leftOut + QList<QList<ReadWord>>{title});
    const std::vector<int> titleStems = SortedStems(title);

    for (qsizetype row = 0; row < list.words.size(); ++row) {
        const OutlinePhrase& phrase = source.phrases[list.sourceIndex[row]];
        TopicRow topicRow;
        for (const ReadWord& word : list.words[row]) {
            if (word.letter && !shaping[static_cast<std::size_t>(word.stemId)])
                topicRow.key.append(reader.Stem(word.stemId));
        }
        topicRow.isTitle = !titleStems.empty() && SortedStems(list.words[row]) == titleStems;
        switch (phrase.role) {
        case OutlinePhrase::Role::Question:
            topicRow.role = TopicRow::Role::Question;
            break;
        case OutlinePhrase::Role::Comparison:
            topicRow.role = TopicRow::Role::Comparison;
            break;
        case OutlinePhrase::Role::Buying:
            topicRow.role = TopicRow::Role::Buying;
            break;
        case OutlinePhrase::Role::Other:
            break;
        }
        list.rows.append(std::move(topicRow));
    }
    for (int id = 0; id < reader.SpellingCount(); ++id)
        list.spellings.append(reader.Spelling(id));
    return list;
}

class HeadingWriter {
public:
    explicit HeadingWriter(const OutlineSource& source)
        : m_language(source.language), m_region(source.region),
          m_mark(source.questionMark.isEmpty() ? DefaultQuestionMark(source.language)
                                               : ParseQuestionMark(source.questionMark)) {}

    QString Write(const QString& text, bool question) const {
        return WriteHeading(text, m_language, m_region, question, m_mark);
    }

private:
    QString m_language;
    QString m_region;
    QuestionMark m_mark;
};

bool IsTitleIntroduction(const Topic& topic, const ReadList& list) {
    return topic.kind == Topic::Kind::Introduction && list.rows[topic.heading].isTitle;
}

QStringList TextsOf(QList<int> rows, const ReadList& list) {
    std::sort(rows.begin(), rows.end());
    QStringList texts;
    texts.reserve(rows.size());
    for (const int row : rows)
        texts.append(list.texts[row]);
    return texts;
}

QString KeyOf(int row, const ReadList& list) {
    QStringList key = list.rows[row].key;
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    return key.join(u'\x1F');
}

// A word or a two-word term, tallied by the rows that hold it, with its spellings.
struct Tally {
    std::vector<std::pair<int, int>> spellings; // spelling id (or pair index), rows
    int rows = 0;
    int first = 0; // where it first appeared, for ties
    int lastRow = -1;
    bool inTerm = false;

    void Count(int spelling, int row) {
        if (row == lastRow)
            return;
        lastRow = row;
        ++rows;
        for (auto& [known, uses] : spellings) {
            if (known == spelling) {
                ++uses;
                return;
            }
        }
        spellings.push_back({spelling, 1});
    }

    // The spelling used most; of those used as often, the one seen first (ids grow with
    // first appearance).
    int MostUsed() const {
        std::pair<int, int> best{0, 0};
        for (const auto& [spelling, uses] : spellings) {
            if (uses > best.second || (uses == best.second && spelling < best.first))
                best = {spelling, uses};
        }
        return best.first;
    }
};

// Words counted by stem, shown as the rows write them most; two words that stand together
// in two rows or more and apart at most as often as together are one term.
QList<QPair<QString, int>> FindWordsToCover(const ReadList& list) {
    std::vector<Tally> words(list.leftOut.size());
    std::unordered_map<quint64, std::size_t> pairOf; // stems a, b -> pairs index
    std::vector<Tally> pairs;
    std::vector<std::pair<int, int>> pairStems;
    std::vector<std::pair<int, int>> pairSpellings; // spelling ids of a pair's two words
    int order = 0;
    const auto counted = [&list](const ReadWord& word) {
        return word.letter && !list.leftOut[static_cast<std::size_t>(word.stemId)];
    };
    for (qsizetype row = 0; row < list.words.size(); ++row) {
        const QList<ReadWord>& rowWords = list.words[row];
        for (qsizetype i = 0; i < rowWords.size(); ++i) {
            const ReadWord& word = rowWords[i];
            if (!counted(word))
                continue;
            Tally& tally = words[static_cast<std::size_t>(word.stemId)];
            if (tally.rows == 0 && tally.lastRow < 0)
                tally.first = order++;
            tally.Count(word.lowerId, static_cast<int>(row));
            if (i + 1 >= rowWords.size())
                continue;
            const ReadWord& next = rowWords[i + 1];
            if (!counted(next) || next.stemId == word.stemId)
                continue;
            const quint64 key = (quint64(quint32(word.stemId)) << 32) | quint32(next.stemId);
            auto found = pairOf.find(key);
            if (found == pairOf.end()) {
                found = pairOf.emplace(key, pairs.size()).first;
                pairs.push_back({});
                pairs.back().first = order++;
                pairStems.push_back({word.stemId, next.stemId});
            }
            // A pair's spelling: an index into pairSpellings, which grows with first use.
            const std::pair<int, int> spelling{word.lowerId, next.lowerId};
            auto known = std::find(pairSpellings.begin(), pairSpellings.end(), spelling);
            if (known == pairSpellings.end())
                known = pairSpellings.insert(pairSpellings.end(), spelling);
            pairs[found->second].Count(static_cast<int>(known - pairSpellings.begin()),
                                       static_cast<int>(row));
        }
    }

    // Terms: the pairs held most often first, each word in one term at most.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].rows >= kLeastRowsPerWord)
            candidates.push_back(i);
    }
    std::sort(candidates.begin(), candidates.end(), [&pairs](std::size_t a, std::size_t b) {
        return pairs[a].rows != pairs[b].rows ? pairs[a].rows > pairs[b].rows
                                              : pairs[a].first < pairs[b].first;
    });
    struct Shown {
        QString text;
        int rows;
        int first;
    };
    std::vector<Shown> shown;
    for (const std::size_t index : candidates) {
        Tally& first = words[static_cast<std::size_t>(pairStems[index].first)];
        Tally& second = words[static_cast<std::size_t>(pairStems[index].second)];
        const int together = pairs[index].rows;
        if (first.inTerm || second.inTerm ||
            (first.rows - together) + (second.rows - together) > together)
            continue;
        first.inTerm = second.inTerm = true;
        const auto& [a, b] = pairSpellings[static_cast<std::size_t>(pairs[index].MostUsed())];
        shown.push_back({list.spellings[a] + u' ' + list.spellings[b], together,
                         std::min(first.first, second.first)});
    }
    for (const Tally& tally : words) {
        if (!tally.inTerm && tally.rows >= kLeastRowsPerWord)
            shown.push_back({list.spellings[tally.MostUsed()], tally.rows, tally.first});
    }
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.rows != b.rows ? a.rows > b.rows : a.first < b.first;
    });
    if (shown.size() > static_cast<std::size_t>(kMostWordsToCover))
        shown.resize(static_cast<std::size_t>(kMostWordsToCover));
    QList<QPair<QString, int>> result;
    for (const Shown& item : shown)
        result.append({item.text, item.rows});
    return result;
}

// A comment on one line that no text inside can end early: a blank goes between every two
// hyphens, so "--" (and with it "-->", "--!>" and "<!--") never appears, however many
// hyphens follow each other.
QString CommentSafe(const QString& text) {
    QString safe;
    safe.reserve(text.size() + 8);
    for (const QChar c : OneLine(text)) {
        if (c == u'-' && !safe.isEmpty() && safe.back() == u'-')
            safe += u' ';
        safe += c;
    }
    return safe;
}

QByteArray Comment(const QString& text) {
    return "<!-- " + CommentSafe(text).toUtf8() + " -->";
}

QByteArray CoversComment(const QStringList& covers) {
    if (covers.isEmpty())
        return {};
    QStringList rows;
    rows.reserve(covers.size());
    for (const QString& row : covers)
        rows.append(OneLine(row));
    return Comment(QStringLiteral("Covers: ") + rows.join(u"; "));
}

QByteArray WordsComment(const PageOutline& outline) {
    if (outline.wordsToCover.isEmpty())
        return {};
    QString text = QStringLiteral("Words to cover: ");
    for (qsizetype i = 0; i < outline.wordsToCover.size(); ++i) {
        if (i > 0)
            text += u", ";
        const auto& [word, phrases] = outline.wordsToCover[i];
        text += word + QStringLiteral(" (") + QString::number(phrases) + u')';
    }
    return Comment(text);
}

// One row a line. Each line is made safe on its own: a line break between two hyphens
// already keeps them from reading as "--".
QByteArray AlsoSearchedComment(const PageOutline& outline) {
    if (outline.alsoSearched.isEmpty())
        return {};
    QByteArray comment = "<!-- Also searched:";
    for (const QString& phrase : outline.alsoSearched)
        comment += "\r\n" + CommentSafe(phrase).toUtf8();
    return comment + "\r\n-->";
}

bool IsAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsAsciiHexDigit(QChar c) {
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether text[at] == '&' begins what Markdown reads as a character reference ("&amp;",
// "&#38;", "&#x26;"), which it would show as the character rather than as written.
bool StartsReference(const QString& text, qsizetype at) {
    qsizetype i = at + 1;
    if (i < text.size() && text[i] == u'#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == u'x' || text[i] == u'X');
        if (hex)
            ++i;
        const qsizetype first = i;
        while (i < text.size() && (hex ? IsAsciiHexDigit(text[i]) : IsAsciiDigit(text[i])))
            ++i;
        return i > first && i < text.size() && text[i] == u';';
    }
    if (i >= text.size() || !IsAsciiLetter(text[i]))
        return false;
    while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i])))
        ++i;
    return i < text.size() && text[i] == u';';
}

// A Markdown heading that renders as the plain text it is: backslashes before the
// characters that make emphasis, strikethrough, code, links and raw HTML, before a start
// that reads as a list item or heading marker, before a run of '#' at the end that Markdown
// would drop as the heading's closing sequence, and before an '&' that begins a character
// reference.
QString MarkdownHeading(const QString& heading) {
    const QString text = OneLine(heading);
    qsizetype escapeAt = -1; // the one marker a position decides, not the character itself
    if (!text.isEmpty() && (text[0] == u'#' || text[0] == u'+' || text[0] == u'-')) {
        escapeAt = 0;
    } else {
        qsizetype digits = 0;
        while (digits < text.size() && IsAsciiDigit(text[digits]))
            ++digits;
        if (digits > 0 && digits < text.size() && (text[digits] == u'.' || text[digits] == u')'))
            escapeAt = digits;
    }
    qsizetype closing = text.size();
    while (closing > 0 && text[closing - 1] == u'#')
        --closing;
    const bool hasClosing = closing < text.size() && closing > 0 &&
                            (text[closing - 1] == u' ' || text[closing - 1] == u'\t');

    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'\\':
        case u'`':
        case u'*':
        case u'_':
        case u'[':
        case u']':
        case u'<':
        case u'>':
        case u'~':
            out += u'\\';
            break;
        case u'&':
            if (StartsReference(text, i))
                out += u'\\';
            break;
        default:
            if (i == escapeAt || (hasClosing && i == closing))
                out += u'\\';
            break;
        }
        out += c;
    }
    return out;
}

} // namespace

PageOutline BuildPageOutline(const OutlineSource& source) {
    const ReadList list = Read(source);
    const HeadingWriter writer(source);
    PageOutline outline;
    outline.title.text = writer.Write(list.title, false);

    QSet<QString> usedKeys; // no two headings with the same words
    QList<int> leftOver;
    for (const Topic& topic : FindTopics(list.rows)) {
        if (IsTitleIntroduction(topic, list)) {
            outline.title.covers = TextsOf(topic.rows, list);
            continue;
        }
        if (outline.sections.size() == kMostSections) {
            leftOver += topic.rows;
            continue;
        }
        usedKeys.insert(KeyOf(topic.heading, list));
        OutlineSection section;
        section.heading.text =
            writer.Write(list.texts[topic.heading], list.IsQuestion(topic.heading));
        QList<int> covered = topic.ownRows;
        for (const TopicPart& part : topic.parts) {
            const QString key = KeyOf(part.heading, list);
            if (section.subsections.size() == kMostSubsections ||
                part.rows.size() < kLeastRowsPerSubsection || usedKeys.contains(key)) {
                covered += part.rows;
                continue;
            }
            usedKeys.insert(key);
            section.subsections.append(
                {writer.Write(list.texts[part.heading], list.IsQuestion(part.heading)),
                 TextsOf(part.rows, list)});
        }
        section.heading.covers = TextsOf(covered, list);
        outline.sections.append(section);
    }
    std::sort(leftOver.begin(), leftOver.end());
    std::stable_partition(leftOver.begin(), leftOver.end(),
                          [&list](int row) { return list.IsQuestion(row); });
    for (const int row : leftOver)
        outline.alsoSearched.append(list.texts[row]);
    outline.wordsToCover = FindWordsToCover(list);
    return outline;
}

QList<PageTopic> BuildPageTopics(const OutlineSource& source) {
    const ReadList list = Read(source);
    const HeadingWriter writer(source);
    QList<PageTopic> topics;
    for (const Topic& topic : FindTopics(list.rows)) {
        PageTopic named;
        named.heading =
            IsTitleIntroduction(topic, list)
                ? writer.Write(list.title, false)
                : writer.Write(list.texts[topic.heading], list.IsQuestion(topic.heading));
        for (const int row : topic.rows)
            named.phrases.append(list.sourceIndex[row]);
        topics.append(named);
    }
    return topics;
}

namespace {

void AppendHtmlBlock(QByteArray& html, const char* tag, const OutlineHeading& heading) {
    html += QByteArray("<") + tag + ">";
    AppendHtmlEscaped(html, OneLine(heading.text).toUtf8());
    html += QByteArray("</") + tag + ">\r\n";
    if (const QByteArray covers = CoversComment(heading.covers); !covers.isEmpty())
        html += covers + "\r\n";
}

void AppendMarkdownBlock(QByteArray& markdown, const char* marker, const OutlineHeading& heading) {
    markdown += "\r\n" + QByteArray(marker) + " " + MarkdownHeading(heading.text).toUtf8() + "\r\n";
    if (const QByteArray covers = CoversComment(heading.covers); !covers.isEmpty())
        markdown += "\r\n" + covers + "\r\n";
}

} // namespace

QByteArray MakeHtmlOutline(const PageOutline& outline) {
    QByteArray html;
    AppendHtmlBlock(html, "h1", outline.title);
    if (const QByteArray words = WordsComment(outline); !words.isEmpty())
        html += words + "\r\n";
    for (const OutlineSection& section : outline.sections) {
        AppendHtmlBlock(html, "h2", section.heading);
        html += "<p></p>\r\n";
        for (const OutlineHeading& subsection : section.subsections) {
            AppendHtmlBlock(html, "h3", subsection);
            html += "<p></p>\r\n";
        }
    }
    if (const QByteArray also = AlsoSearchedComment(outline); !also.isEmpty())
        html += also + "\r\n";
    return html;
}

QByteArray MakeMarkdownOutline(const PageOutline& outline) {
    QByteArray markdown = "# " + MarkdownHeading(outline.title.text).toUtf8() + "\r\n";
    if (const QByteArray covers = CoversComment(outline.title.covers); !covers.isEmpty())
        markdown += "\r\n" + covers + "\r\n";
    if (const QByteArray words = WordsComment(outline); !words.isEmpty())
        markdown += "\r\n" + words + "\r\n";
    for (const OutlineSection& section : outline.sections) {
        AppendMarkdownBlock(markdown, "##", section.heading);
        for (const OutlineHeading& subsection : section.subsections)
            AppendMarkdownBlock(markdown, "###", subsection);
    }
    if (const QByteArray also = AlsoSearchedComment(outline); !also.isEmpty())
        markdown += "\r\n" + also + "\r\n";
    return markdown;
}

} // namespace textout
