/*
 * Merges an expansion's keywords into an existing list, matching phrases by their folded text so
 * that each phrase keeps one row.
 */
#include "app/ListAddition.h"

#include "platform/TextFold.h"

#include <QHash>

#include <algorithm>

namespace app {

ListAddition AddToList(const QList<QStringList>& present, const lookup::ExpansionResult& result,
                       const QStringList& plan) {
    constexpr int kRank = 0;
    constexpr int kPhrase = 1;
    QHash<QString, int> rowOf;
    int highest = 0;
    for (int row = 0; row < present.size(); ++row) {
        // If two present rows fold alike, the later row is the one reported as found again.
        rowOf.insert(platform::FoldForCompare(present[row].value(kPhrase)), row);
        highest = std::max(highest, present[row].value(kRank).toInt());
    }
    ListAddition addition;
    for (const lookup::ExpandedKeyword& found : result.keywords) {
        const QString text = QString::fromUtf8(found.text);
        const QString foundBy = lookup::FoundByText(found, plan, result);
        const QString key = platform::FoldForCompare(text);
        if (const auto known = rowOf.constFind(key); known != rowOf.cend()) {
            if (*known >= 0) // else added already: a phrase is one row
                addition.foundAgain.append({*known, foundBy});
            continue;
        }
        // -1 marks a phrase this run added, so a later duplicate in the same result adds no second
        // row and is not reported as found again.
        rowOf.insert(key, -1);
        // With ranks up to 7 present, the new rows are numbered 8, 9 and so on; an empty list
        // starts at 1, and rank cells that don't parse count as 0.
        addition.rows.append({QString::number(highest + 1 + addition.rows.size()), text,
                              QString::fromUtf8(found.counter)});
        addition.foundBy.append(foundBy);
    }
    return addition;
}

} // namespace app
