#include "app/OutlineSource.h"

#include "app/ListFilter.h"
#include "listview/CKeywordListCtrl.h"
#include "lookup/ExpansionPlan.h"

namespace app {

namespace {

textout::OutlinePhrase::Role RoleOf(lookup::PhraseGroup group) {
    switch (group) {
    case lookup::PhraseGroup::Questions:
        return textout::OutlinePhrase::Role::Question;
    case lookup::PhraseGroup::Comparisons:
        return textout::OutlinePhrase::Role::Comparison;
    case lookup::PhraseGroup::Buying:
    case lookup::PhraseGroup::Prepositions:
    case lookup::PhraseGroup::Others:
        break;
    }
    return textout::OutlinePhrase::Role::Other;
}

} // namespace

textout::OutlineSource OutlineSourceOf(const CKeywordListCtrl& list, ListFilter& groups,
                                       const QString& title) {
    textout::OutlineSource source;
    source.title = title;
    source.language = groups.Language();
    for (const int row : list.ShownRows()) {
        const QTableWidgetItem* cell = list.item(row, CKeywordListCtrl::Keyword);
        const QString text = cell ? cell->text() : QString();
        source.phrases.append({text, RoleOf(groups.GroupOf(text))});
    }
    const lookup::WordLists& lists = groups.Lists();
    for (const QStringList* line :
         {&lists.questions, &lists.buying, &lists.prepositions, &lists.comparisons}) {
        for (const QString& words : *line)
            source.leftOut.append(QString(words).remove(u'~').simplified());
    }
    source.leftOut += lists.common;
    return source;
}

} // namespace app
