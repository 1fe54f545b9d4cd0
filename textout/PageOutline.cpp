#include "textout/PageOutline.h"

#include "platform/TextFold.h"
#include "textout/KeywordText.h"

#include <QSet>
#include <QStringView>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace textout {

namespace {

constexpr int kMostWordsToCover = 20;
constexpr int kLeastPhrasesPerWord = 2;

constexpr char16_t kFullwidthQuestionMark = u'\uFF1F';
constexpr char16_t kArabicQuestionMark = u'\u061F';
constexpr char16_t kGreekQuestionMark = u'\u037E';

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

icu::UnicodeString ToIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString FromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale LocaleOf(const QString& language) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string tag = language.toStdString();
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus())
        return icu::Locale::getRoot();
    return locale;
}

// The first letter in title case, nothing else changed: ICU skips leading punctuation
// ("¿qué" -> "¿Qué"), stops at a leading digit ("2024 calendar" stays), and knows the
// language's own rules (Turkish "i" -> "İ", Dutch "ij" -> "IJ"). Scripts without case
// come back as they were.
QString UpperFirstLetter(const QString& text, const icu::Locale& locale) {
    icu::UnicodeString titled = ToIcu(text);
    titled.toTitle(nullptr, locale, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_LOWERCASE);
    return FromIcu(titled);
}

QString PrimaryLanguage(const QString& language) {
    return language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

QChar QuestionMarkOf(const QString& primaryLanguage) {
    if (primaryLanguage == u"ja" || primaryLanguage == u"zh")
        return QChar(kFullwidthQuestionMark);
    if (primaryLanguage == u"ar")
        return QChar(kArabicQuestionMark);
    if (primaryLanguage == u"el")
        return QChar(kGreekQuestionMark);
    return QChar(u'?');
}

bool EndsWithQuestionMark(const QString& text, const QString& primaryLanguage) {
    if (text.isEmpty())
        return false;
    const QChar last = text.back();
    if (last == u'?' || last == kFullwidthQuestionMark || last == kArabicQuestionMark ||
        last == kGreekQuestionMark)
        return true;
    // Greek is typed with the semicolon, to which U+037E is canonically equivalent.
    return primaryLanguage == u"el" && last == u';';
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

struct ViewHash {
    std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
};

// Words are tallied by their folded form, in order of first appearance.
struct WordTally {
    QString spelling; // as it first appeared
    int phrases = 0;
    qsizetype lastPhrase = -1;
};

// The words to cover as ICU's word break iterator finds them for the language. An
// expansion repeats a few hundred words in a thousand phrases, so the phrases are cut at
// their blanks first, and each distinct piece goes through the iterator, folding and
// judging once. The cut changes nothing: the word break rules always break around
// U+0020 and U+3000, and a dictionary's run ends at them too.
class WordCounter {
public:
    // The texts, the left-out ones and the phrases, must outlive the counter: it keeps
    // views into them.
    WordCounter(const icu::Locale& locale, const QStringList& leftOut) {
        UErrorCode status = U_ZERO_ERROR;
        m_iterator.reset(icu::BreakIterator::createWordInstance(locale, status));
        if (U_FAILURE(status))
            m_iterator.reset();
        for (const QString& text : leftOut) {
            ForEachWord(text, [this](QStringView word) {
                if (m_verdicts.emplace(word, kNotCounted).second)
                    m_leftOut.insert(platform::FoldForCompare(word));
            });
        }
    }

    void Count(QStringView phrase, qsizetype index) {
        qsizetype start = 0;
        while (start < phrase.size()) {
            if (IsBlank(phrase[start])) {
                ++start;
                continue;
            }
            qsizetype end = start + 1;
            while (end < phrase.size() && !IsBlank(phrase[end]))
                ++end;
            const auto [first, last] = TalliesOf(phrase.sliced(start, end - start));
            for (std::size_t i = first; i < last; ++i) {
                WordTally& tally = m_tallies[static_cast<std::size_t>(m_pieceTallies[i])];
                if (tally.lastPhrase != index) { // a word counts once per phrase
                    tally.lastPhrase = index;
                    ++tally.phrases;
                }
            }
            start = end;
        }
    }

    const std::vector<WordTally>& Tallies() const { return m_tallies; }

private:
    static constexpr qsizetype kNotCounted = -1;

    static bool IsBlank(QChar c) { return c == u' ' || c == u'\u3000'; }

    template <typename Found> void ForEachWord(QStringView text, Found&& found) {
        if (!m_iterator || text.isEmpty())
            return;
        UErrorCode status = U_ZERO_ERROR;
        UText utext = UTEXT_INITIALIZER;
        utext_openUChars(&utext, reinterpret_cast<const UChar*>(text.utf16()),
                         static_cast<int64_t>(text.size()), &status);
        m_iterator->setText(&utext, status); // the iterator keeps a shallow clone
        utext_close(&utext);
        if (U_FAILURE(status))
            return;
        int32_t start = m_iterator->first();
        for (int32_t end = m_iterator->next(); end != icu::BreakIterator::DONE;
             start = end, end = m_iterator->next())
            found(text.sliced(start, end - start));
    }

    // The tallies of the counted words of a piece without blanks, in order, as a range of
    // m_pieceTallies.
    std::pair<std::size_t, std::size_t> TalliesOf(QStringView piece) {
        const auto known = m_pieces.find(piece);
        if (known != m_pieces.end())
            return known->second;
        const std::size_t first = m_pieceTallies.size();
        ForEachWord(piece, [this](QStringView word) {
            auto found = m_verdicts.find(word);
            if (found == m_verdicts.end())
                found = m_verdicts.emplace(word, Judge(word)).first;
            if (found->second != kNotCounted)
                m_pieceTallies.push_back(found->second);
        });
        const std::pair range(first, m_pieceTallies.size());
        m_pieces.emplace(piece, range);
        return range;
    }

    // The tally a new spelling counts in, or kNotCounted for blanks, punctuation, numbers
    // and left-out words.
    qsizetype Judge(QStringView word) {
        if (!HoldsLetter(word))
            return kNotCounted;
        QString folded = platform::FoldForCompare(word);
        if (m_leftOut.contains(folded))
            return kNotCounted;
        const auto [tally, added] =
            m_tallyOf.emplace(std::move(folded), static_cast<qsizetype>(m_tallies.size()));
        if (added)
            m_tallies.push_back({word.toString(), 0, -1});
        return tally->second;
    }

    std::unique_ptr<icu::BreakIterator> m_iterator;
    std::unordered_map<QStringView, qsizetype, ViewHash> m_verdicts; // spelling -> tally
    std::unordered_map<QStringView, std::pair<std::size_t, std::size_t>, ViewHash> m_pieces;
    std::vector<qsizetype> m_pieceTallies;
    std::unordered_map<QString, qsizetype> m_tallyOf; // folded -> tally
    QSet<QString> m_leftOut;                          // folded
    std::vector<WordTally> m_tallies;
};

QList<QPair<QString, int>> FindWordsToCover(const OutlineSource& source, const QStringList& phrases,
                                            const QString& title, const icu::Locale& locale) {
    const QStringList leftOut = QStringList{title} + source.leftOut;
    WordCounter counter(locale, leftOut);
    for (qsizetype phrase = 0; phrase < phrases.size(); ++phrase)
        counter.Count(phrases[phrase], phrase);

    std::vector<const WordTally*> kept;
    for (const WordTally& tally : counter.Tallies()) {
        if (tally.phrases >= kLeastPhrasesPerWord)
            kept.push_back(&tally);
    }
    // Stable: words held by as many phrases keep the order in which they first appeared.
    std::stable_sort(kept.begin(), kept.end(), [](const WordTally* a, const WordTally* b) {
        return a->phrases > b->phrases;
    });
    if (kept.size() > static_cast<std::size_t>(kMostWordsToCover))
        kept.resize(static_cast<std::size_t>(kMostWordsToCover));

    QList<QPair<QString, int>> words;
    words.reserve(static_cast<qsizetype>(kept.size()));
    for (const WordTally* tally : kept) {
        // The first spelling, lower-cased in the language's way: phrases come in any case
        // ("Tree" at the start of one, "TREE" in another), and a word list is running text.
        // The folded form is for comparing only; it is no spelling ("straße" would read
        // "strasse", Greek "λόγος" would end in a non-final sigma).
        icu::UnicodeString lower = ToIcu(tally->spelling);
        lower.toLower(locale);
        words.append({FromIcu(lower), tally->phrases});
    }
    return words;
}

// A comment on one line that no text inside can end early: a blank goes between every two
// hyphens, so "--" (and with it "-->", "--!>" and "<!--") never appears, however many
// hyphens follow each other.
QByteArray Comment(const QString& text) {
    QString safe;
    safe.reserve(text.size() + 8);
    for (const QChar c : OneLine(text)) {
        if (c == u'-' && !safe.isEmpty() && safe.back() == u'-')
            safe += u' ';
        safe += c;
    }
    return "<!-- " + safe.toUtf8() + " -->";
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

QByteArray AlsoSearchedComment(const PageOutline& outline) {
    if (outline.alsoSearched.isEmpty())
        return {};
    QStringList phrases;
    phrases.reserve(outline.alsoSearched.size());
    for (const QString& phrase : outline.alsoSearched)
        phrases.append(OneLine(phrase));
    return Comment(QStringLiteral("Also searched: ") + phrases.join(u"; "));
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
    const icu::Locale locale = LocaleOf(source.language);
    const QString language = PrimaryLanguage(source.language);
    const QChar questionMark = QuestionMarkOf(language);

    PageOutline outline;
    const QString title = OneLine(source.title);
    outline.title = UpperFirstLetter(title, locale);

    QStringList phrases;
    phrases.reserve(source.phrases.size());
    for (const OutlinePhrase& phrase : source.phrases) {
        QString text = OneLine(phrase.text);
        if (text.isEmpty())
            continue;
        phrases.append(text);
        switch (phrase.role) {
        case OutlinePhrase::Role::Question:
            text = UpperFirstLetter(text, locale);
            if (!EndsWithQuestionMark(text, language))
                text += questionMark;
            outline.sections.append(text);
            break;
        case OutlinePhrase::Role::Comparison:
            outline.sections.append(UpperFirstLetter(text, locale));
            break;
        case OutlinePhrase::Role::Other:
            outline.alsoSearched.append(text);
            break;
        }
    }
    outline.wordsToCover = FindWordsToCover(source, phrases, title, locale);
    return outline;
}

QByteArray MakeHtmlOutline(const PageOutline& outline) {
    QByteArray html = "<h1>";
    AppendHtmlEscaped(html, OneLine(outline.title).toUtf8());
    html += "</h1>\r\n";
    if (const QByteArray words = WordsComment(outline); !words.isEmpty())
        html += words + "\r\n";
    for (const QString& section : outline.sections) {
        html += "<h2>";
        AppendHtmlEscaped(html, OneLine(section).toUtf8());
        html += "</h2>\r\n<p></p>\r\n";
    }
    if (const QByteArray also = AlsoSearchedComment(outline); !also.isEmpty())
        html += also + "\r\n";
    return html;
}

QByteArray MakeMarkdownOutline(const PageOutline& outline) {
    QByteArray markdown = "# " + MarkdownHeading(outline.title).toUtf8() + "\r\n";
    if (const QByteArray words = WordsComment(outline); !words.isEmpty())
        markdown += "\r\n" + words + "\r\n";
    for (const QString& section : outline.sections)
        markdown += "\r\n## " + MarkdownHeading(section).toUtf8() + "\r\n";
    if (const QByteArray also = AlsoSearchedComment(outline); !also.isEmpty())
        markdown += "\r\n" + also + "\r\n";
    return markdown;
}

} // namespace textout
