/*
 * Decides which list rows are shown and what the group and topic lines of their tooltips say.
 * Phrases are grouped by a PhraseGrouper built lazily from the language's word lists, and each
 * phrase's fold and group are cached. Topics come from BuildPageTopics over all rows and stay
 * cached until a model signal, or a change of title, region or language, clears m_topicsFound.
 * Refresh, run by the bar's filterChanged and by row removals, recomputes the counts and the
 * shown-row mask. TipsForFill followed by TopicsFilled lets a fill find the topics once for
 * phrases not yet in the list.
 */
#include "app/ListFilter.h"

#include "app/OutlineSource.h"
#include "controls/CFilterBar.h"
#include "listview/CKeywordListCtrl.h"

namespace app {

ListFilter::ListFilter(CKeywordListCtrl& list, QObject* parent) : QObject(parent), m_list(list) {
    // m_language starts empty, so this first call always differs from it and stores "en" without
    // reading any word lists.
    SetLanguage(QStringLiteral("en"));
    // A change to the rows, their texts or their order may change the topics; a tooltip
    // does not. They are forgotten before the counts follow a removal.
    const auto forget = [this] { m_topicsFound = false; };
    QAbstractItemModel* model = m_list.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // An empty roles list means any role in the range may have changed.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole) ||
                    roles.contains(Qt::EditRole))
                    m_topicsFound = false;
            });
    // Delete takes a row away: the counts follow.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListFilter::Refresh);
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
    // Dropping the grouper makes Grouper() read the new language's lists on next use; the cached
    // entries hold the old folds and groups, so they go too.
    m_lists = {};
    m_grouper.reset();
    m_entries.clear();
    m_topicsFound = false;
}

void ListFilter::SetTitle(const QString& title, const QString& region) {
    if (title != m_title || region != m_region)
        m_topicsFound = false;
    if (title != m_title) {
        // The keyword's own words group nothing.
        m_entries.clear();
        // Without a grouper yet, Grouper() passes m_title when it builds one, so nothing is lost
        // here.
        if (m_grouper)
            m_grouper->SetKeyword(title);
    }
    m_title = title;
    m_region = region;
}

namespace {
constexpr QStringView kGroupLine = u"Group: ";
constexpr QStringView kTopicLine = u"Topic: ";
} // namespace

QString ListFilter::TipLines(lookup::PhraseGroup group, int topic) const {
    QString lines = kGroupLine.toString();
    lines += lookup::PhraseGroupName(group);
    if (topic >= 0) {
        lines += u'\n';
        lines += kTopicLine;
        // topic must index m_topics; after FindTopicsOf, m_topicOfRow holds only -1 or a valid
        // index.
        lines += m_topics[topic].heading;
    }
    return lines;
}

bool ListFilter::IsTipLine(QStringView line) {
    return line.startsWith(kGroupLine) || line.startsWith(kTopicLine);
}

QString ListFilter::RowTip(int row) {
    FindTopics();
    return TipLines(GroupOf(PhraseAt(row)), m_topicOfRow.value(row, -1));
}

QString ListFilter::PhraseAt(int row) const {
    const QTableWidgetItem* cell = m_list.item(row, CKeywordListCtrl::Keyword);
    return cell ? cell->text() : QString();
}

textout::OutlineSource ListFilter::SourceOf(const QStringList& phrases,
                                            const QList<lookup::PhraseGroup>& groups,
                                            const QString& title) {
    textout::OutlineSource source = MakeOutlineSource(phrases, groups, title, m_language, Lists());
    source.region = m_region;
    return source;
}

void ListFilter::FindTopics() {
    if (m_topicsFound)
        return;
    const int rows = m_list.rowCount();
    QStringList phrases;
    phrases.reserve(rows);
    for (int row = 0; row < rows; ++row)
        phrases.append(PhraseAt(row));
    FindTopicsOf(phrases, GroupsOf(phrases));
}

QList<lookup::PhraseGroup> ListFilter::GroupsOf(const QStringList& phrases) {
    QList<lookup::PhraseGroup> groups;
    groups.reserve(phrases.size());
    for (const QString& phrase : phrases)
        groups.append(EntryOf(phrase).group);
    return groups;
}

void ListFilter::FindTopicsOf(const QStringList& phrases,
                              const QList<lookup::PhraseGroup>& groups) {
    // Marked as found first, so the empty-list return below also counts as up to date; the bar
    // must be handed the new topics again.
    m_topicsFound = true;
    m_barHasTopics = false;
    const auto rows = phrases.size();
    m_topicOfRow = QList<int>(rows, -1);
    // An emptied list has no topics; reading the word lists for none would cost the
    // replacing of a long list more than its topics.
    if (rows == 0) {
        m_topics.clear();
        return;
    }
    m_topics = textout::BuildPageTopics(SourceOf(phrases, groups, m_title));
    for (qsizetype topic = 0; topic < m_topics.size(); ++topic) {
        // Topic phrases are indices into phrases; a row listed under several topics keeps the last
        // one.
        for (const int row : m_topics[topic].phrases)
            m_topicOfRow[row] = static_cast<int>(topic);
    }
}

QStringList ListFilter::TipsForFill(const QStringList& phrases) {
    const QList<lookup::PhraseGroup> groups = GroupsOf(phrases);
    FindTopicsOf(phrases, groups);
    // A few groups and topics make all the tips: each text is made once and shared.
    QHash<std::pair<int, int>, QString> made;
    QStringList tips;
    tips.reserve(phrases.size());
    for (qsizetype row = 0; row < phrases.size(); ++row) {
        const lookup::PhraseGroup group = groups[row];
        const int topic = m_topicOfRow[row];
        // Keyed by group and topic. TipLines never returns an empty string, so an empty slot means
        // the text is not made yet; for example, 3 groups and 4 topics need at most 3 × 5 = 15
        // texts, counting topic -1.
        QString& tip = made[{static_cast<int>(group), topic}];
        if (tip.isEmpty())
            tip = TipLines(group, topic);
        tips.append(tip);
    }
    return tips;
}

void ListFilter::TopicsFilled() {
    // Filling the list told the model's watchers to forget them.
    m_topicsFound = true;
    m_barHasTopics = false;
}

textout::OutlineSource ListFilter::ShownOutlineSource(const QString& title) {
    QStringList phrases;
    for (const int row : m_list.ShownRows())
        phrases.append(PhraseAt(row));
    return SourceOf(phrases, GroupsOf(phrases), title);
}

const lookup::PhraseGrouper& ListFilter::Grouper() {
    // Built on first use, the only place the word lists are read; it gets the current title as its
    // keyword.
    if (!m_grouper) {
        m_lists = lookup::WordListsFor(m_language);
        m_grouper = std::make_unique<lookup::PhraseGrouper>(m_lists);
        m_grouper->SetKeyword(m_title);
    }
    return *m_grouper;
}

const lookup::WordLists& ListFilter::Lists() {
    // Called for its side effect: m_lists is filled only when the grouper is built.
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

void ListFilter::Refresh() {
    const int rows = m_list.rowCount();
    // Phrases long gone from the list would only use memory.
    if (m_entries.size() > 4 * std::size_t(rows) + 1000)
        m_entries.clear();
    // With the bar closed or not yet built, no filter applies, and the list is only reset when
    // some row is hidden.
    if (!m_bar || m_bar->isHidden()) {
        if (m_list.ShownRowCount() != rows)
            m_list.SetRowsShown({});
        return;
    }
    FindTopics();
    // The bar's topic names and counts are sent once per set of found topics, not on every change
    // of the filter.
    if (!m_barHasTopics) {
        QStringList names;
        QList<int> counts;
        for (const textout::PageTopic& topic : std::as_const(m_topics)) {
            names.append(topic.heading);
            counts.append(static_cast<int>(topic.phrases.size()));
        }
        m_bar->SetTopics(names, counts, rows);
        m_barHasTopics = true;
    }
    const int topicChoice = m_bar->TopicChoice(); // 0: all topics
    const lookup::PhraseFilter filter =
        lookup::ParsePhraseFilter(m_bar->Text(), Grouper().Analyzer());
    const int choice = m_bar->GroupChoice(); // 0: all groups
    QList<int> perGroup(lookup::kPhraseGroupCount, 0);
    QList<bool> shown(rows, true);
    int shownCount = 0;
    for (int row = 0; row < rows; ++row) {
        const Entry& entry = EntryOf(PhraseAt(row));
        const int group = static_cast<int>(entry.group);
        ++perGroup[group];
        // Choice 0 means all; otherwise choice g+1 picks group g and topic choice t+1 picks topic
        // t, so GroupChoice 2 keeps the rows of group 1. perGroup counts every row, shown or not.
        shown[row] = (choice == 0 || choice == group + 1) &&
                     (topicChoice == 0 || m_topicOfRow.value(row) == topicChoice - 1) &&
                     filter.Matches(entry.folded);
        shownCount += shown[row] ? 1 : 0;
    }
    m_list.SetRowsShown(shown);
    m_bar->SetCounts(perGroup, rows);
    m_bar->SetShown(shownCount, rows);
}

} // namespace app
