#pragma once

#include "analysis/Analyzer.h"
#include "lookup/ExpansionPlan.h"
#include "lookup/PhraseGroups.h"

#include <QObject>
#include <QString>

#include <memory>
#include <unordered_map>

class CFilterBar;
class CKeywordListCtrl;

namespace app {

// Keeps the list's shown rows in step with the filter bar: every row belongs to a group
// of the language's word lists, and is shown while the bar is open only when it holds the
// bar's words and belongs to its group. The bar's counts follow the list.
class ListFilter final : public QObject {
    Q_OBJECT
public:
    explicit ListFilter(CKeywordListCtrl& list, QObject* parent = nullptr);
    ~ListFilter() override;

    // The bar is built when first wanted; until then every row is shown.
    void AttachBar(CFilterBar& bar);

    // The language whose word lists sort phrases into groups; a new language sorts again.
    // Its lists are read when a phrase is first grouped, not at start.
    void SetLanguage(const QString& language);
    const QString& Language() const { return m_language; }
    // That language's word lists.
    const lookup::WordLists& Lists();

    lookup::PhraseGroup GroupOf(const QString& phrase);
    // "Group: Questions", the end of a phrase's tooltip.
    QString GroupTip(const QString& phrase);

    // After the list was filled, emptied or pruned: counts and shown rows again.
    void Refresh();

private:
    struct Entry {
        QString folded;
        lookup::PhraseGroup group;
    };
    const Entry& EntryOf(const QString& phrase);
    const lookup::PhraseGrouper& Grouper();

    CKeywordListCtrl& m_list;
    CFilterBar* m_bar = nullptr;
    QString m_language;
    lookup::WordLists m_lists;
    std::unique_ptr<lookup::PhraseGrouper> m_grouper;
    // By the phrase as shown; Qt's seeded string hash cost more than grouping here.
    std::unordered_map<QString, Entry, analysis::WordHash> m_entries;
};

} // namespace app
