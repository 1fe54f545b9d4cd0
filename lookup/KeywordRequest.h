#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lookup {

// The suggestion service the program asks. Tests pass the address of a local server.
inline constexpr char kServiceBase[] = "https://www.google.com";

// Trims white space, collapses runs of blanks (four, then three, then two blanks to
// one, each in a single pass) and writes the result as a query value: a blank becomes
// "+", A-Z a-z 0-9 - . _ ~ stay, every other byte becomes %XX.
void NormalizeKeyword(QByteArray& keyword);

// Where the suggestions come from: what people type into web search or into YouTube.
enum class SuggestionSource { Web, YouTube };

// The language and the region the suggestions are asked for, and their source; empty: the
// service's own choice, which adds nothing to the request.
struct QueryLocale {
    QString language; // "de", "zh-CN"
    QString region;   // "DE"
    SuggestionSource source = SuggestionSource::Web;
    bool operator==(const QueryLocale&) const = default;
};

// serviceBase + "/complete/search?output=toolbar&q=" + keyword + "&ie=UTF-8&oe=UTF-8",
// then "&hl=" + language and "&gl=" + region when they are given, then "&ds=yt" for
// YouTube. A code that is not made of letters, digits and '-' is left out.
QByteArray BuildRequestAddress(const QByteArray& normalizedKeyword,
                               QByteArrayView serviceBase = kServiceBase,
                               const QueryLocale& locale = {});

// The page of search results for a phrase, in the source's own site: Google's with
// "&hl=" and "&gl=" when they are chosen, or YouTube's. The phrase is encoded as a request
// encodes a keyword.
QByteArray SearchResultsAddress(const QString& phrase, const QueryLocale& locale = {});

} // namespace lookup
