#include "textout/PageOutline.h"

#include "analysis/Analyzer.h"
#include "textout/HeadingCase.h"
#include "textout/KeywordText.h"
#include "textout/PageTopics.h"

#include <QHash>
#include <QSet>
#include <QStringView>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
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

icu::UnicodeString ToIcu(QStringView text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString FromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale LocaleOf(const QString& language) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(language.toStdString(), status);
    if (U_FAILURE(status) || locale.isBogus())
        return icu::Locale::getRoot();
    return locale;
}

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

// A word of a phrase: as written (lower case in the language's way, for showing), and the
// form words are compared in.
struct ReadWord {
    QString lower;
    QString stem;
    bool letter = false;
};

// Reads phrases into words through the language's analyzer. An expansion repeats a few hundred
// words in a thousand phrases, so phrases are cut at their blanks first, and each distinct piece is
// read once. The cut changes nothing: the word break rules always break around U+0020 and
// U+3000, and a dictionary's run ends at them too.
class PhraseReader {
public:
    PhraseReader(const QString& language, const icu::Locale& locale)
        : m_analyzer(language), m_locale(locale) {}

    QList<ReadWord> Words(QStringView text) {
        QList<ReadWord> words;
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
    QSet<QString> Stems(QStringView text) {
        QSet<QString> stems;
        for (const ReadWord& word : Words(text)) {
            if (word.letter)
                stems.insert(word.stem);
        }
        return stems;
    }

private:
    static bool IsBlank(QChar c) { return c == u' ' || c == u'\u3000'; }

    const QList<ReadWord>& PieceWords(QStringView piece) {
        const QString key = piece.toString();
        auto known = m_pieces.constFind(key);
        if (known != m_pieces.cend())
            return *known;
        QList<ReadWord> words;
        for (const analysis::Word& word : m_analyzer.Words(piece)) {
            const QStringView written = piece.sliced(word.start, word.length);
            icu::UnicodeString lower = ToIcu(written);
            lower.toLower(m_locale);
            words.append({FromIcu(lower), word.stem, HoldsLetter(written)});
        }
        return *m_pieces.insert(key, words);
    }

    analysis::Analyzer m_analyzer;
    icu::Locale m_locale;
    QHash<QString, QList<ReadWord>> m_pieces;
};

// The list read once for both the topics and the words to cover.
struct ReadList {
    icu::Locale locale;
    QString title;          // on one line
    QList<int> sourceIndex; // of each row in OutlineSource::phrases
    QStringList texts;      // each row on one line
    QList<QList<ReadWord>> words;
    QList<TopicRow> rows;
    QList<bool> questions;
    QSet<QString> leftOut; // stems: the title's and the left-out words
};

// A title word typed in two ("sour dough" for "sourdough") is the title word.
void JoinTitleWords(QList<ReadWord>& words, const QSet<QString>& titleStems) {
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (!words[i].letter || !words[i + 1].letter)
            continue;
        const QString joined = words[i].stem + words[i + 1].stem;
        if (titleStems.contains(joined)) {
            words[i].lower += words[i + 1].lower;
            words[i].stem = joined;
            words.remove(i + 1);
        }
    }
}

ReadList Read(const OutlineSource& source) {
    ReadList list{LocaleOf(source.language), OneLine(source.title), {}, {}, {}, {}, {}, {}};
    PhraseReader reader(source.language, list.locale);
    const QSet<QString> titleStems = reader.Stems(list.title);
    QSet<QString> notTopic = titleStems;
    for (const QString& words : source.notTopic)
        notTopic.unite(reader.Stems(words));
    list.leftOut = titleStems;
    for (const QString& words : source.leftOut)
        list.leftOut.unite(reader.Stems(words));

    for (qsizetype i = 0; i < source.phrases.size(); ++i) {
        const OutlinePhrase& phrase = source.phrases[i];
        QString text = OneLine(phrase.text);
        if (text.isEmpty())
            continue;
        QList<ReadWord> words = reader.Words(text);
        JoinTitleWords(words, titleStems);
        TopicRow row;
        QSet<QString> all;
        for (const ReadWord& word : words) {
            if (!word.letter)
                continue;
            all.insert(word.stem);
            if (!notTopic.contains(word.stem))
                row.key.append(word.stem);
        }
        row.isTitle = !titleStems.isEmpty() && all == titleStems;
        switch (phrase.role) {
        case OutlinePhrase::Role::Question:
            row.role = TopicRow::Role::Question;
            break;
        case OutlinePhrase::Role::Comparison:
            row.role = TopicRow::Role::Comparison;
            break;
        case OutlinePhrase::Role::Buying:
            row.role = TopicRow::Role::Buying;
            break;
        case OutlinePhrase::Role::Other:
            break;
        }
        list.sourceIndex.append(static_cast<int>(i));
        list.texts.append(text);
        list.words.append(std::move(words));
        list.questions.append(phrase.role == OutlinePhrase::Role::Question);
        list.rows.append(row);
    }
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

// A word or a two-word term, tallied by the rows that hold it.
struct Tally {
    QHash<QString, int> spellings; // as written (lower case), by rows
    int rows = 0;
    int first = 0; // where it first appeared, for ties
    bool inTerm = false;
};

QString MostUsed(const QHash<QString, int>& spellings, const QStringList& order) {
    QString best;
    int most = 0;
    for (const QString& spelling : order) {
        const int uses = spellings.value(spelling);
        if (uses > most) {
            most = uses;
            best = spelling;
        }
    }
    return best;
}

// Words counted by stem, shown as the rows write them most; two words that stand together
// in two rows or more and apart at most as often as together are one term.
QList<QPair<QString, int>> FindWordsToCover(const ReadList& list) {
    QHash<QString, Tally> words; // by stem
    QHash<QString, Tally> pairs; // by "stem\x1Fstem"
    QHash<QString, std::pair<QString, QString>> pairStems;
    QStringList spellingOrder; // every spelling in order of first appearance
    QSet<QString> seenSpelling;
    int order = 0;
    for (qsizetype row = 0; row < list.words.size(); ++row) {
        QSet<QString> wordsHere;
        QSet<QString> pairsHere;
        const QList<ReadWord>& rowWords = list.words[row];
        for (qsizetype i = 0; i < rowWords.size(); ++i) {
            const ReadWord& word = rowWords[i];
            if (!word.letter || list.leftOut.contains(word.stem))
                continue;
            if (!seenSpelling.contains(word.lower)) {
                seenSpelling.insert(word.lower);
                spellingOrder.append(word.lower);
            }
            if (!wordsHere.contains(word.stem)) {
                wordsHere.insert(word.stem);
                auto tally = words.find(word.stem);
                if (tally == words.end())
                    tally = words.insert(word.stem, Tally{{}, 0, order++, false});
                ++tally->rows;
                ++tally->spellings[word.lower];
            }
            if (i + 1 < rowWords.size()) {
                const ReadWord& next = rowWords[i + 1];
                if (!next.letter || list.leftOut.contains(next.stem) || next.stem == word.stem)
                    continue;
                const QString key = word.stem + u'\x1F' + next.stem;
                if (pairsHere.contains(key))
                    continue;
                pairsHere.insert(key);
                const QString spelling = word.lower + u' ' + next.lower;
                if (!seenSpelling.contains(spelling)) {
                    seenSpelling.insert(spelling);
                    spellingOrder.append(spelling);
                }
                auto tally = pairs.find(key);
                if (tally == pairs.end()) {
                    tally = pairs.insert(key, Tally{{}, 0, order++, false});
                    pairStems.insert(key, {word.stem, next.stem});
                }
                ++tally->rows;
                ++tally->spellings[spelling];
            }
        }
    }

    // Terms: the pairs held most often first, each word in one term at most.
    std::vector<QString> candidates;
    for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair) {
        if (pair->rows >= kLeastRowsPerWord)
            candidates.push_back(pair.key());
    }
    std::sort(candidates.begin(), candidates.end(), [&pairs](const QString& a, const QString& b) {
        const Tally& x = pairs[a];
        const Tally& y = pairs[b];
        return x.rows != y.rows ? x.rows > y.rows : x.first < y.first;
    });
    struct Shown {
        QString text;
        int rows;
        int first;
    };
    std::vector<Shown> shown;
    for (const QString& key : candidates) {
        const auto& [a, b] = pairStems[key];
        Tally& first = words[a];
        Tally& second = words[b];
        const int together = pairs[key].rows;
        if (first.inTerm || second.inTerm ||
            (first.rows - together) + (second.rows - together) > together)
            continue;
        first.inTerm = second.inTerm = true;
        shown.push_back({MostUsed(pairs[key].spellings, spellingOrder), together,
                         std::min(first.first, second.first)});
    }
    for (const Tally& tally : std::as_const(words)) {
        if (!tally.inTerm && tally.rows >= kLeastRowsPerWord)
            shown.push_back({MostUsed(tally.spellings, spellingOrder), tally.rows, tally.first});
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
// characters that make emphasis, code, links and raw HTML, before a start that reads as a
// list item or heading marker, before a run of '#' at the end that Markdown would drop as
// the heading's closing sequence, and before an '&' that begins a character reference.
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
            writer.Write(list.texts[topic.heading], list.questions[topic.heading]);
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
                {writer.Write(list.texts[part.heading], list.questions[part.heading]),
                 TextsOf(part.rows, list)});
        }
        section.heading.covers = TextsOf(covered, list);
        outline.sections.append(section);
    }
    std::sort(leftOver.begin(), leftOver.end());
    std::stable_partition(leftOver.begin(), leftOver.end(),
                          [&list](int row) { return list.questions[row]; });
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
                : writer.Write(list.texts[topic.heading], list.questions[topic.heading]);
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
