#pragma once

#include "lookup/ExpansionPlan.h"
#include "lookup/PhraseGroups.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class CFilterBar;
class CKeywordListCtrl;

namespace app {

// Keeps the list's shown rows in step with the filter bar: every row belongs to a group
// of the language's word lists, and is shown while the bar is open only when it holds the
// bar's words and belongs to its group. The bar's counts follow the list.
class ListFilter final : public QObject {
    Q_OBJECT
public:
    ListFilter(CKeywordListCtrl& list, CFilterBar& bar, QObject* parent = nullptr);
    ~ListFilter() override;

    // The language whose word lists sort phrases into groups; a new language sorts again.
    void SetLanguage(const QString& language);
    const QString& Language() const { return m_language; }
    // That language's word lists.
    const lookup::WordLists& Lists() const { return m_lists; }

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

    CKeywordListCtrl& m_list;
    CFilterBar& m_bar;
    QString m_language;
    lookup::WordLists m_lists;
    std::unique_ptr<lookup::PhraseGrouper> m_grouper;
    QHash<QString, Entry> m_entries; // by the phrase as shown
};

} // namespace app
