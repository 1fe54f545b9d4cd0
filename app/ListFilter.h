#pragma once

#include "analysis/Analyzer.h"
#include "lookup/ExpansionPlan.h"
#include "lookup/PhraseGroups.h"
#include "textout/PageOutline.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <unordered_map>

class CFilterBar;
class CKeywordListCtrl;

namespace app {

// Keeps the list's shown rows in step with the filter bar: every row belongs to a group
// of the language's word lists and to a topic of the list, and is shown while the bar is
// open only when it holds the bar's words and belongs to its group and topic. The bar's
// counts follow the list. Topics are found when first asked for after the list changed
// (a tooltip, the open bar), never before.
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
    // The keyword that filled the list (the topics leave its words out) and the region it
    // was asked for (the spelling dictionary's; may be empty).
    void SetTitle(const QString& title, const QString& region = {});
    // The last lines of a row's tooltip, its group and its topic in the list as it is now:
    // "Group: Questions\nTopic: How to make sourdough bread?".
    QString RowTip(int row);
    // Whether a tooltip's line is one of those.
    static bool IsTipLine(QStringView line);

    // The tooltips' last lines ("Group: …\nTopic: …") of the phrases that are about to fill
    // the emptied list, in their order, found in one pass; TopicsFilled() after the list
    // holds exactly them keeps the topics found for them.
    QStringList TipsForFill(const QStringList& phrases);
    void TopicsFilled();

    // What an outline of the shown rows is made of, titled title: the rows in their order,
    // grouped as the bar groups them.
    textout::OutlineSource ShownOutlineSource(const QString& title);

    // After the list was filled, emptied or pruned: counts and shown rows again.
    void Refresh();

private:
    struct Entry {
        QString folded;
        lookup::PhraseGroup group;
    };
    const Entry& EntryOf(const QString& phrase);
    const lookup::PhraseGrouper& Grouper();
    // The topics of the list as it is now.
    void FindTopics();
    // A tooltip's lines that name a phrase's group and its topic (-1: none).
    QString TipLines(lookup::PhraseGroup group, int topic) const;
    QString PhraseAt(int row) const;
    // The outline's reading of phrases with their groups under title, in the list's market.
    textout::OutlineSource SourceOf(const QStringList& phrases,
                                    const QList<lookup::PhraseGroup>& groups, const QString& title);
    QList<lookup::PhraseGroup> GroupsOf(const QStringList& phrases);
    // The topics of phrases, rows of the list in that order.
    void FindTopicsOf(const QStringList& phrases, const QList<lookup::PhraseGroup>& groups);

    CKeywordListCtrl& m_list;
    CFilterBar* m_bar = nullptr;
    QString m_language;
    lookup::WordLists m_lists;
    std::unique_ptr<lookup::PhraseGrouper> m_grouper;
    // By the phrase as shown; Qt's seeded string hash cost more than grouping here.
    std::unordered_map<QString, Entry, analysis::WordHash> m_entries;
    QString m_title;
    QString m_region;
    bool m_topicsFound = false;
    QList<textout::PageTopic> m_topics; // phrases as rows of the list
    QList<int> m_topicOfRow;
    bool m_barHasTopics = false;
};

} // namespace app
