// Feeds arbitrary bytes to the OpenSearch answer reader (Bing's and DuckDuckGo's form).
// A rejected answer leaves the table empty; stored texts are valid UTF-8, not empty, with
// no control character and no blank at either end, at most 200 of them.
#include "lookup/OpenSearchAnswer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

bool IsCleanPhrase(const QByteArray& text) {
    if (text.isEmpty() || text.front() == ' ' || text.back() == ' ')
        return false;
    const QString decoded = QString::fromUtf8(text);
    if (decoded.toUtf8() != text)
        return false; // not valid UTF-8: it would not survive the round trip
    for (const QChar c : decoded) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray answer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    lookup::SuggestionTable table;
    const bool answered = lookup::ParseOpenSearchAnswer(answer, table);
    if (table.count < 0 || table.count > lookup::SuggestionTable::kSlotCount)
        std::abort();
    if (!answered && table.count != 0)
        std::abort();
    for (int slot = 0; slot < lookup::SuggestionTable::kSlotCount; ++slot) {
        if (!table.popularities[slot].isEmpty())
            std::abort();
        if (slot >= table.count ? !table.suggestions[slot].isEmpty()
                                : !IsCleanPhrase(table.suggestions[slot]))
            std::abort();
    }
    return 0;
}
