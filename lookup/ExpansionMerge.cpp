/*
 * Merges the suggestion tables that an expansion's answers bring back into one keyword list. Add
 * runs once per answered request. Phrases that fold to the same comparison key become one
 * ExpandedKeyword holding the numbers of every request that returned it. Ranked orders by that
 * count, and FoundByText maps the numbers back to the plan's texts.
 */
#include "lookup/ExpansionMerge.h"

#include "platform/TextFold.h"

#include <algorithm>

namespace lookup {

namespace {

QString PhraseKey(const QByteArray& text) {
    return platform::FoldForCompare(QString::fromUtf8(text));
}

} // namespace

void KeywordMerge::Add(int request, const SuggestionTable& table) {
    for (int slot = 0; slot < table.count; ++slot) {
        const QByteArray& text = table.suggestions[slot];
        const QString key = PhraseKey(text);
        const auto found = m_places.constFind(key);
        if (found == m_places.cend()) {
            m_places.insert(key, Count());
            m_keywords.push_back({text, table.popularities[slot], {request}});
            continue;
        }
        ExpandedKeyword& keyword = m_keywords[static_cast<std::size_t>(*found)];
        // A phrase an answer holds twice still counts that request once.
        if (keyword.requests.back() != request)
            keyword.requests.append(request);
        // The first non-empty popularity seen for a phrase is kept. A later request only fills it
        // while it is still empty.
        if (keyword.counter.isEmpty())
            keyword.counter = table.popularities[slot];
    }
}

std::vector<ExpandedKeyword> KeywordMerge::Ranked() const {
    std::vector<ExpandedKeyword> ranked = m_keywords;
    // The sort is stable, so phrases found by equally many requests keep the order they were first
    // seen in. Example: counts 3, 1, 3 rank as first, third, second.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const ExpandedKeyword& a, const ExpandedKeyword& b) {
                         return a.requests.size() > b.requests.size();
                     });
    if (ranked.size() > static_cast<std::size_t>(kMostExpandedRows))
        ranked.resize(static_cast<std::size_t>(kMostExpandedRows));
    return ranked;
}

QString FoundByText(const ExpandedKeyword& keyword, const QStringList& plan, int requestsSent) {
    QStringList texts;
    for (const int request : keyword.requests)
        texts.append(plan.value(request));
    // Example: requests {0, 3}, 60 sent, and a plan of "heat pump" … "heat pump c" give "Found by
    // 2 of 60 requests: heat pump, heat pump c". plan.value gives an empty text for a number
    // outside the plan.
    const char* const text =
        requestsSent == 1 ? "Found by %1 of %2 request: %3" : "Found by %1 of %2 requests: %3";
    return QString::fromLatin1(text)
        .arg(keyword.requests.size())
        .arg(requestsSent)
        .arg(texts.join(QStringLiteral(", ")));
}

} // namespace lookup
