/*
 * Turns a keyword list into three texts for a web page: a meta keywords tag with the keywords
 * escaped, one keyword per CR LF line, and a comma-joined list.
 */
#include "textout/KeywordText.h"

namespace textout {

namespace {

constexpr QByteArrayView kMetaPrefix = "<meta name=\"keywords\" content=\"";
constexpr QByteArrayView kMetaSuffix = "\">";

} // namespace

// Works byte by byte; a UTF-8 multi-byte sequence has no byte below 0x80, so only the four ASCII
// characters ever change.
void AppendHtmlEscaped(QByteArray& out, QByteArrayView text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
            break;
        }
    }
}

QByteArray MakeMetaTag(const QList<QByteArray>& keywords) {
    QByteArray text = kMetaPrefix.toByteArray();
    for (const QByteArray& keyword : keywords) {
        AppendHtmlEscaped(text, keyword);
        text += ',';
    }
    // Drops the trailing comma, which is there only when at least one keyword was written.
    if (!keywords.isEmpty())
        text.chop(1);
    text += kMetaSuffix;
    return text;
}

QByteArray MakeColumnList(const QList<QByteArray>& keywords) {
    QByteArray text;
    for (const QByteArray& keyword : keywords) {
        text += keyword;
        text += "\r\n";
    }
    return text;
}

QByteArray MakeCommaList(const QList<QByteArray>& keywords) {
    QByteArray text;
    for (const QByteArray& keyword : keywords) {
        text += keyword;
        text += ',';
    }
    // For {"a","b"} this turns "a,b," into "a,b"; an empty text stays empty.
    text.chop(1);
    return text;
}

} // namespace textout
