#include "app/OutlineSource.h"

namespace app {

namespace {

textout::OutlinePhrase::Role RoleOf(lookup::PhraseGroup group) {
    switch (group) {
    case lookup::PhraseGroup::Questions:
        return textout::OutlinePhrase::Role::Question;
    case lookup::PhraseGroup::Comparisons:
        return textout::OutlinePhrase::Role::Comparison;
    case lookup::PhraseGroup::Buying:
        return textout::OutlinePhrase::Role::Buying;
    case lookup::PhraseGroup::Prepositions:
    case lookup::PhraseGroup::Others:
        break;
    }
    return textout::OutlinePhrase::Role::Other;
}

// A line's entries as plain words: without "~" and the start-only "^".
QStringList WordsOf(const QStringList& line) {
    QStringList words;
    words.reserve(line.size());
    for (const QString& entry : line)
        words.append(QString(entry).remove(u'~').remove(u'^').simplified());
    return words;
}

// Words that only shape a search make no topic: the one-word entries of the question,
// comparison and preposition lines and the common words. A longer entry's other words
// carry meaning ("kostet" in "was kostet", "cheaper" in "cheaper than").
void AddWordLists(textout::OutlineSource& source, const lookup::WordLists& lists) {
    const QStringList shaping = WordsOf(lists.questions) + WordsOf(lists.comparisons) +
                                WordsOf(lists.prepositions) + WordsOf(lists.questionWords) +
                                WordsOf(lists.comparisonWords) + WordsOf(lists.prepositionWords);
    source.notTopic = lists.common;
    for (const QString& entry : shaping) {
        if (!entry.contains(u' '))
            source.notTopic.append(entry);
    }
    source.leftOut = shaping + WordsOf(lists.buying) + WordsOf(lists.buyingWords) + lists.common;
    source.questionMark = lists.questionMark;
}

} // namespace

textout::OutlineSource MakeOutlineSource(const QStringList& phrases,
                                         const QList<lookup::PhraseGroup>& groups,
                                         const QString& title, const QString& language,
                                         const lookup::WordLists& lists) {
    textout::OutlineSource source;
    source.title = title;
    source.language = language;
    source.phrases.reserve(phrases.size());
    for (qsizetype i = 0; i < phrases.size(); ++i)
        source.phrases.append({phrases[i], RoleOf(groups.value(i, lookup::PhraseGroup::Others))});
    AddWordLists(source, lists);
    return source;
}

} // namespace app
