#pragma once

#include "textout/PageOutline.h"

#include <QString>

class CKeywordListCtrl;

namespace app {

class ListFilter;

// What a page outline is made of: the shown rows in their order, each as a question, a
// comparison or another phrase by its group, in the groups' language; the words of that
// language's lists and its common words are never words to cover.
textout::OutlineSource OutlineSourceOf(const CKeywordListCtrl& list, ListFilter& groups,
                                       const QString& title);

} // namespace app
