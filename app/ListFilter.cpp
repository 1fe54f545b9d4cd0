#include "app/ListFilter.h"

#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"

namespace app {

ListFilter::ListFilter(CKeywordListCtrl& list, QObject* parent) : QObject(parent), m_list(list) {
    SetLanguage(QStringLiteral("en"));
    // Delete takes a row away: the counts follow.
    connect(m_list.model(), &QAbstractItemModel::rowsRemoved, this, &ListFilter::Refresh);
}

ListFilter::~ListFilter() = default;

void ListFilter::AttachBar(CFilterBar& bar) {
    m_bar = &bar;
    connect(m_bar, &CFilterBar::filterChanged, this, &ListFilter::Refresh);
}

void ListFilter::SetLanguage(const QString& language) {
    if (language == m_language)
        return;
    m_language = language;
    m_lists = {};
    m_grouper.reset();
    m_entries.clear();
}

const lookup::PhraseGrouper& ListFilter::Grouper() {
    if (!m_grouper) {
        m_lists = lookup::WordListsFor(m_language);
        m_grouper = std::make_unique<lookup::PhraseGrouper>(m_lists);
    }
    return *m_grouper;
}

const lookup::WordLists& ListFilter::Lists() {
    Grouper();
    return m_lists;
}

const ListFilter::Entry& ListFilter::EntryOf(const QString& phrase) {
    auto found = m_entries.find(phrase);
    if (found == m_entries.end()) {
        // The filter compares folded texts, the groups analyzed words: the same folding.
        QString folded = Grouper().Analyzer().Fold(phrase);
        const lookup::PhraseGroup group = Grouper().GroupOf(phrase);
        found = m_entries.emplace(phrase, Entry{std::move(folded), group}).first;
    }
    return found->second;
}

lookup::PhraseGroup ListFilter::GroupOf(const QString& phrase) {
    return EntryOf(phrase).group;
}

QString ListFilter::GroupTip(const QString& phrase) {
    return QStringLiteral("Group: ") + lookup::PhraseGroupName(GroupOf(phrase));
}

void ListFilter::Refresh() {
    const int rows = m_list.rowCount();
    // Phrases long gone from the list would only use memory.
    if (m_entries.size() > 4 * std::size_t(rows) + 1000)
        m_entries.clear();
    if (!m_bar || m_bar->isHidden()) {
        if (m_list.ShownRowCount() != rows)
            m_list.SetRowsShown({});
        return;
    }
    const lookup::PhraseFilter filter =
        lookup::ParsePhraseFilter(m_bar->Text(), Grouper().Analyzer());
    const int choice = m_bar->GroupChoice(); // 0: all groups
    QList<int> perGroup(lookup::kPhraseGroupCount, 0);
    QList<bool> shown(rows, true);
    int shownCount = 0;
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem* cell = m_list.item(row, CKeywordListCtrl::Keyword);
        const Entry& entry = EntryOf(cell ? cell->text() : QString());
        const int group = static_cast<int>(entry.group);
        ++perGroup[group];
        shown[row] = (choice == 0 || choice == group + 1) && filter.Matches(entry.folded);
        shownCount += shown[row] ? 1 : 0;
    }
    m_list.SetRowsShown(shown);
    m_bar->SetCounts(perGroup, rows);
    m_bar->SetShown(shownCount, rows);
}

} // namespace app
