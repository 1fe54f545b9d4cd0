/*
 * Turns a typed keyword into an encoded query value and builds from it the address each suggestion
 * engine is asked at, and the results page a phrase opens in. NormalizeKeyword must run first:
 * BuildRequestAddress and BuildEngineRequestAddress splice its output in unchanged, and
 * SearchResultsAddress calls it itself. Locale codes pass IsCode before they reach any address.
 * DuckDuckGo's region comes from a fixed market table, falling back to "wt-wt". Where a switch
 * names no case for a value, the code after it gives the answer.
 */
#include "lookup/KeywordRequest.h"

namespace lookup {

namespace {

// The six ASCII white-space bytes only; bytes of 0x80 and above never count, so UTF-8 sequences at
// the ends are kept whole.
bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The RFC 3986 unreserved set: the bytes that may stand in a query value unencoded.
bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// One replace-all pass of `width` blanks by one blank. Written as arithmetic on each run:
// scanning a run of k blanks from the left without rescanning leaves k / width
// replacements plus k % width blanks that did not fill a whole occurrence.
QByteArray CollapseBlankRuns(const QByteArray& text, qsizetype width) {
    QByteArray out;
    out.reserve(text.size());
    qsizetype run = 0;
    const auto flushRun = [&] {
        // A run of 7 blanks with width 3 gives 7 / 3 = 2 replacements plus 7 % 3 = 1 leftover, so
        // 3 blanks are written; a run of 0 writes nothing, so a flush between two other bytes adds
        // nothing.
        out.append(run / width + run % width, ' ');
        run = 0;
    };
    for (const char c : text) {
        if (c == ' ') {
            ++run;
            continue;
        }
        flushRun();
        out.append(c);
    }
    // Writes out a run that ends the text; NormalizeKeyword trims first, but this function does
    // not rely on that.
    flushRun();
    return out;
}

// A language or region code as the service takes it; nothing else reaches the address.
bool IsCode(const QString& code) {
    constexpr qsizetype kLongestCode = 12;
    if (code.isEmpty() || code.size() > kLongestCode)
        return false;
    for (const QChar c : code) {
        // ASCII letters, digits and '-' only, so toLatin1 loses nothing and no '&', '=' or blank
        // can enter an address.
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-')
            return false;
    }
    return true;
}

// "&hl=" and "&gl=" for what the locale chooses.
void AppendLocale(QByteArray& address, const QueryLocale& locale) {
    if (IsCode(locale.language))
        address += "&hl=" + locale.language.toLatin1();
    if (IsCode(locale.region))
        address += "&gl=" + locale.region.toLatin1();
}

} // namespace

// Only ' ' forms a run; an inner tab is kept and later becomes "%09". Nine blanks between two
// words: the width-4 pass writes 9/4 + 9%4 = 3, the width-3 pass 3/3 = 1, and the width-2 pass
// leaves that 1.
void NormalizeKeyword(QByteArray& keyword) {
    qsizetype begin = 0;
    qsizetype end = keyword.size();
    while (begin < end && IsWhiteSpace(keyword[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(keyword[end - 1]))
        --end;
    QByteArray text = keyword.mid(begin, end - begin);

    for (const qsizetype width : {4, 3, 2})
        text = CollapseBlankRuns(text, width);

    // Each other byte is written as its high then its low nibble in upper-case hex, so '&' (0x26)
    // becomes "%26".
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    // No byte yields more than three output bytes, so this reserve is enough.
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        if (c == ' ') {
            encoded.append('+');
        } else if (IsUnreserved(c)) {
            encoded.append(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded.append('%');
            encoded.append(kHex[byte >> 4]);
            encoded.append(kHex[byte & 0xF]);
        }
    }
    // The text is replaced in place, so encoding it twice would turn '+' into "%2B" and '%' into
    // "%25"; callers pass raw text once.
    keyword = encoded;
}

QByteArray BuildRequestAddress(const QByteArray& normalizedKeyword, QByteArrayView serviceBase,
                               const QueryLocale& locale) {
    // The keyword goes in as given, so it must already be NormalizeKeyword's output.
    QByteArray address = serviceBase.toByteArray() +
                         "/complete/search?output=toolbar&q=" + normalizedKeyword +
                         "&ie=UTF-8&oe=UTF-8";
    AppendLocale(address, locale);
    if (locale.source == SuggestionSource::YouTube)
        address += "&ds=yt";
    return address;
}

// AllWeb leaves the switch and gets all three engines, Google first.
QList<Engine> EnginesOf(SuggestionSource source) {
    switch (source) {
    case SuggestionSource::Web:
    case SuggestionSource::YouTube:
        return {Engine::Google};
    case SuggestionSource::Bing:
        return {Engine::Bing};
    case SuggestionSource::DuckDuckGo:
        return {Engine::DuckDuckGo};
    case SuggestionSource::AllWeb:
        break;
    }
    return {Engine::Google, Engine::Bing, Engine::DuckDuckGo};
}

// Google falls through to the closing return, so every value gets a name.
QString EngineName(Engine engine) {
    switch (engine) {
    case Engine::Google:
        break;
    case Engine::Bing:
        return QStringLiteral("Bing");
    case Engine::DuckDuckGo:
        return QStringLiteral("DuckDuckGo");
    }
    return QStringLiteral("Google");
}

// Only Google answers in toolbar XML; Bing and DuckDuckGo both answer the JSON that
// ParseOpenSearchAnswer reads.
AnswerForm AnswerFormOf(Engine engine) {
    return engine == Engine::Google ? AnswerForm::ToolbarXml : AnswerForm::OpenSearchJson;
}

namespace {

// DuckDuckGo's markets: a country (ISO code) and the language a code of it serves, the
// country's own market first. Its codes are its own ("uk-en", "jp-jp", "tw-tzh", "sl-sl",
// "ue-es"); a pair it does not list would not be understood.
struct DuckDuckGoMarket {
    const char* country;
    const char* language;
    const char* code;
};
// A country may have several rows, and its first row is its own market: DuckDuckGoRegion takes
// that row when the language finds no match, so the order matters.
constexpr DuckDuckGoMarket kDuckDuckGoMarkets[] = {
    {"AR", "es", "ar-es"},  {"AU", "en", "au-en"}, {"AT", "de", "at-de"},  {"BE", "fr", "be-fr"},
    {"BE", "nl", "be-nl"},  {"BR", "pt", "br-pt"}, {"BG", "bg", "bg-bg"},  {"CA", "en", "ca-en"},
    {"CA", "fr", "ca-fr"},  {"CL", "es", "cl-es"}, {"CN", "zh", "cn-zh"},  {"CO", "es", "co-es"},
    {"HR", "hr", "hr-hr"},  {"CZ", "cs", "cz-cs"}, {"DK", "da", "dk-da"},  {"EE", "et", "ee-et"},
    {"FI", "fi", "fi-fi"},  {"FR", "fr", "fr-fr"}, {"DE", "de", "de-de"},  {"GR", "el", "gr-el"},
    {"HK", "zh", "hk-tzh"}, {"HU", "hu", "hu-hu"}, {"IN", "en", "in-en"},  {"ID", "id", "id-id"},
    {"ID", "en", "id-en"},  {"IE", "en", "ie-en"}, {"IL", "he", "il-he"},  {"IT", "it", "it-it"},
    {"JP", "ja", "jp-jp"},  {"KR", "ko", "kr-kr"}, {"LV", "lv", "lv-lv"},  {"LT", "lt", "lt-lt"},
    {"MY", "ms", "my-ms"},  {"MY", "en", "my-en"}, {"MX", "es", "mx-es"},  {"NL", "nl", "nl-nl"},
    {"NZ", "en", "nz-en"},  {"NO", "no", "no-no"}, {"NO", "nb", "no-no"},  {"PE", "es", "pe-es"},
    {"PH", "en", "ph-en"},  {"PH", "tl", "ph-tl"}, {"PL", "pl", "pl-pl"},  {"PT", "pt", "pt-pt"},
    {"RO", "ro", "ro-ro"},  {"RU", "ru", "ru-ru"}, {"SA", "ar", "xa-ar"},  {"SA", "en", "xa-en"},
    {"SG", "en", "sg-en"},  {"SK", "sk", "sk-sk"}, {"SI", "sl", "sl-sl"},  {"ZA", "en", "za-en"},
    {"ES", "es", "es-es"},  {"ES", "ca", "ct-ca"}, {"SE", "sv", "se-sv"},  {"CH", "de", "ch-de"},
    {"CH", "fr", "ch-fr"},  {"CH", "it", "ch-it"}, {"TW", "zh", "tw-tzh"}, {"TH", "th", "th-th"},
    {"TR", "tr", "tr-tr"},  {"UA", "uk", "ua-uk"}, {"GB", "en", "uk-en"},  {"US", "en", "us-en"},
    {"US", "es", "ue-es"},  {"VE", "es", "ve-es"}, {"VN", "vi", "vn-vi"},
};

} // namespace

// Region "ch" with language "fr-CH" gives "ch-fr"; region "CH" with "en" matches no row and gets
// the first CH row, "ch-de"; region "UK" is read as "GB" and gives "uk-en" for English.
QByteArray DuckDuckGoRegion(const QueryLocale& locale) {
    if (!IsCode(locale.region))
        return "wt-wt";
    QByteArray country = locale.region.toLatin1().toUpper();
    if (country == "UK")
        country = "GB";
    // Only the first subtag, lower case: "zh-CN" becomes "zh". An empty language matches no row,
    // so the country's first market is chosen.
    const QByteArray language = locale.language.section(u'-', 0, 0).toLatin1().toLower();
    const char* own = nullptr;
    for (const DuckDuckGoMarket& market : kDuckDuckGoMarkets) {
        if (country != market.country)
            continue;
        if (language == market.language)
            return market.code;
        // Set once, so it keeps the country's first row even after later rows of that country are
        // passed.
        if (!own)
            own = market.code;
    }
    // The country's own market for a language it is not offered in; none: all regions.
    return own ? QByteArray(own) : QByteArray("wt-wt");
}

QByteArray BuildEngineRequestAddress(Engine engine, const QByteArray& normalizedKeyword,
                                     QByteArrayView serviceBase, const QueryLocale& locale) {
    switch (engine) {
    case Engine::Google:
        break;
    case Engine::Bing: {
        QByteArray address = serviceBase.toByteArray() + "/osjson.aspx?query=" + normalizedKeyword;
        // Language "zh-CN" with region "TW" yields "&language=zh-TW"; without a valid region the
        // whole code, "zh-CN", is sent.
        if (IsCode(locale.language)) {
            address += "&language=";
            if (IsCode(locale.region))
                address +=
                    locale.language.section(u'-', 0, 0).toLatin1() + '-' + locale.region.toLatin1();
            else
                address += locale.language.toLatin1();
        }
        return address;
    }
    // DuckDuckGo always gets a kl value, "wt-wt" when no market fits.
    case Engine::DuckDuckGo:
        return serviceBase.toByteArray() + "/ac/?q=" + normalizedKeyword +
               "&type=list&kl=" + DuckDuckGoRegion(locale);
    }
    // YouTube's "&ds=yt" belongs to the YouTube source only, not to all web engines.
    return BuildRequestAddress(normalizedKeyword, serviceBase, locale);
}

// The hosts are fixed here, not taken from ServiceBases. Only Google's page gets "&hl=" and
// "&gl="; the other sites get the query alone.
QByteArray SearchResultsAddress(const QString& phrase, const QueryLocale& locale) {
    QByteArray query = phrase.toUtf8();
    NormalizeKeyword(query);
    switch (locale.source) {
    case SuggestionSource::YouTube:
        return "https://www.youtube.com/results?search_query=" + query;
    case SuggestionSource::Bing:
        return "https://www.bing.com/search?q=" + query;
    case SuggestionSource::DuckDuckGo:
        return "https://duckduckgo.com/?q=" + query;
    case SuggestionSource::Web:
    case SuggestionSource::AllWeb:
        break;
    }
    QByteArray address = "https://www.google.com/search?q=" + query;
    AppendLocale(address, locale);
    return address;
}

} // namespace lookup
