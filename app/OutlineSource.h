#pragma once

#include "lookup/ExpansionPlan.h"
#include "lookup/PhraseGroups.h"
#include "textout/PageOutline.h"

#include <QString>
#include <QStringList>

namespace app {

// What a page outline is made of: phrases in list order, each as a question, a comparison,
// a buying phrase or another phrase by its group, in the word lists' language; the words of
// those lists and the common words are never words to cover, and only the buying words
// among them make a topic.
textout::OutlineSource MakeOutlineSource(const QStringList& phrases,
                                         const QList<lookup::PhraseGroup>& groups,
                                         const QString& title, const QString& language,
                                         const lookup::WordLists& lists);

} // namespace app
