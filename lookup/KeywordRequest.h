#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>

namespace lookup {

// The suggestion service the program asks. Tests pass the address of a local server.
inline constexpr char kServiceBase[] = "https://www.google.com";

// Trims white space, collapses runs of blanks (four, then three, then two blanks to
// one, each in a single pass) and writes the result as a query value: a blank becomes
// "+", A-Z a-z 0-9 - . _ ~ stay, every other byte becomes %XX.
void NormalizeKeyword(QByteArray& keyword);

// Where the suggestions come from: what people type into Google's web search, YouTube,
// Bing, DuckDuckGo, or the three web engines at once.
enum class SuggestionSource { Web, YouTube, Bing, DuckDuckGo, AllWeb };

// A service that is asked: each has a host of its own, and is paced and stopped on its own.
enum class Engine { Google, Bing, DuckDuckGo };
inline constexpr int kEngineCount = 3;

// Where each engine is asked. Tests pass the addresses of local servers.
inline constexpr char kBingBase[] = "https://www.bing.com";
inline constexpr char kDuckDuckGoBase[] = "https://duckduckgo.com";

// The language and the region the suggestions are asked for, and their source; empty: the
// service's own choice, which adds nothing to the request.
struct QueryLocale {
    QString language; // "de", "zh-CN"
    QString region;   // "DE"
    SuggestionSource source = SuggestionSource::Web;
    bool operator==(const QueryLocale&) const = default;
};

// The engines a source asks, Google first (YouTube is Google's service too).
QList<Engine> EnginesOf(SuggestionSource source);
// "Google", "Bing", "DuckDuckGo".
QString EngineName(Engine engine);

// The base address of each engine's service, by Engine.
struct ServiceBases {
    std::array<QByteArray, kEngineCount> bases{kServiceBase, kBingBase, kDuckDuckGoBase};
    QByteArray& operator[](Engine engine) { return bases[static_cast<std::size_t>(engine)]; }
    const QByteArray& operator[](Engine engine) const {
        return bases[static_cast<std::size_t>(engine)];
    }

    // The engines' own services, Google's at serviceBase instead (a test's stand-in).
    static ServiceBases WithGoogleAt(QByteArray serviceBase) {
        ServiceBases bases;
        bases[Engine::Google] = std::move(serviceBase);
        return bases;
    }
};

// How an engine answers: Google's toolbar XML, or the OpenSearch suggestion JSON.
enum class AnswerForm { ToolbarXml, OpenSearchJson };
AnswerForm AnswerFormOf(Engine engine);

// DuckDuckGo's region code for a market: country first, lower case ("de-de", "us-en",
// "ch-fr", the United Kingdom "uk-en", Japan "jp-jp", Korea "kr-kr"); the country's own
// code for a language DuckDuckGo does not offer there; "wt-wt" without a region or for a
// country it has no market for.
QByteArray DuckDuckGoRegion(const QueryLocale& locale);

// The request address of an engine: Google's as BuildRequestAddress makes it, Bing's
// serviceBase + "/osjson.aspx?query=" + keyword + "&language=ll-CC" (the language alone
// without a region, nothing without a language), DuckDuckGo's serviceBase + "/ac/?q=" +
// keyword + "&type=list&kl=" + DuckDuckGoRegion.
QByteArray BuildEngineRequestAddress(Engine engine, const QByteArray& normalizedKeyword,
                                     QByteArrayView serviceBase, const QueryLocale& locale);

// serviceBase + "/complete/search?output=toolbar&q=" + keyword + "&ie=UTF-8&oe=UTF-8",
// then "&hl=" + language and "&gl=" + region when they are given, then "&ds=yt" for
// YouTube. A code that is not made of letters, digits and '-' is left out.
QByteArray BuildRequestAddress(const QByteArray& normalizedKeyword,
                               QByteArrayView serviceBase = kServiceBase,
                               const QueryLocale& locale = {});

// The page of search results for a phrase, in the source's own site: Google's with
// "&hl=" and "&gl=" when they are chosen (also for all web engines), YouTube's, Bing's or
// DuckDuckGo's. The phrase is encoded as a request
// encodes a keyword.
QByteArray SearchResultsAddress(const QString& phrase, const QueryLocale& locale = {});

} // namespace lookup
