/*
 * Reads a language's word-list file into WordLists and turns a keyword plus those lists into the
 * ordered, capped list of texts an expansion asks for. ParseWordLists splits "key = value" lines
 * into deduplicated entries and "~" templates. Per-script letter lists are kept only when all
 * their letters share one script. LettersFor picks letters by the keyword's first scripted
 * character. BuildExpansionPlan fills the templates, drops repeats across all parts and cuts the
 * result to kMostExpansionRequests.
 */
#include "lookup/ExpansionPlan.h"

#include "res/ExpansionWords.h"

#include <QSet>

#include <algorithm>

namespace lookup {

namespace {

constexpr QChar kKeywordMark = u'~';

// Each part is simplified, so inner runs of blanks collapse and the ends are trimmed. Empty parts
// and repeats are dropped, keeping first-seen order: "a  b | a" split at '|' gives "a b".
QStringList Entries(const QString& value, QChar separator) {
    QStringList entries;
    for (const QString& part : value.split(separator)) {
        const QString entry = part.simplified();
        if (!entry.isEmpty() && !entries.contains(entry))
            entries.append(entry);
    }
    return entries;
}

QStringList Templates(const QString& value) {
    QStringList templates;
    for (const QString& entry : Entries(value, u'|')) {
        // A bare "~" would only repeat the keyword itself, so it is dropped. An entry with two
        // marks is not a template.
        if (entry.count(kKeywordMark) == 1 && entry != kKeywordMark)
            templates.append(entry);
    }
    return templates;
}

// The script of the first character of text that belongs to one (not a digit, blank or
// mark shared by all scripts); Script_Unknown when none does.
QChar::Script FirstScript(const QString& text) {
    for (const QChar c : text) {
        const QChar::Script script = c.script();
        if (script != QChar::Script_Common && script != QChar::Script_Inherited &&
            script != QChar::Script_Unknown)
            return script;
    }
    return QChar::Script_Unknown;
}

// The one script all letters are written in; Script_Unknown when they mix scripts.
QChar::Script ScriptOf(const QStringList& letters) {
    // A letter with no scripted character, such as a digit, gets Script_Unknown and so fails the
    // check unless the whole list has none. In that case the result is Unknown, and the caller
    // drops the line.
    const QChar::Script script = FirstScript(letters.join(QString()));
    for (const QString& letter : letters) {
        if (FirstScript(letter) != script)
            return QChar::Script_Unknown;
    }
    return script;
}

QStringList LatinLetters() {
    QStringList letters;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        letters.append(QString(QChar(letter)));
    return letters;
}

} // namespace

WordLists ParseWordLists(QByteArrayView text) {
    WordLists lists;
    for (const QString& rawLine : QString::fromUtf8(text).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A line without '=' is ignored. A key repeated on a later line replaces the earlier list,
        // except "letters." lines, which each add a ScriptLetters.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.first(equals).trimmed();
        // The value is left untrimmed here because Entries and simplified() trim each entry.
        const QString value = line.sliced(equals + 1);
        if (key == u"letters") {
            lists.letters = Entries(value, u' ');
        } else if (key.startsWith(u"letters.")) {
            ScriptLetters own{QChar::Script_Unknown, Entries(value, u' ')};
            own.script = ScriptOf(own.letters);
            if (own.script != QChar::Script_Unknown)
                lists.scriptLetters.append(own);
        } else if (key == u"questions") {
            lists.questions = Templates(value);
        } else if (key == u"buying") {
            lists.buying = Templates(value);
        } else if (key == u"prepositions") {
            lists.prepositions = Templates(value);
        } else if (key == u"comparisons") {
            lists.comparisons = Templates(value);
        } else if (key == u"common") {
            lists.common = Entries(value, u' ');
        } else if (key == u"question words") {
            lists.questionWords = Entries(value, u'|');
        } else if (key == u"comparison words") {
            lists.comparisonWords = Entries(value, u'|');
        } else if (key == u"buying words") {
            lists.buyingWords = Entries(value, u'|');
        } else if (key == u"preposition words") {
            lists.prepositionWords = Entries(value, u'|');
        } else if (key == u"question mark") {
            lists.questionMark = value.simplified();
        } else if (key == u"title case") {
            lists.titleCase = value.simplified();
        }
    }
    return lists;
}

WordLists WordListsFor(const QString& language) {
    const QByteArray file = res::ExpansionWordList(language);
    // With no file for the language, only Latin letters are asked for. All template lists stay
    // empty, so the plan is keyword, letters and digits.
    if (file.isEmpty())
        return {.letters = LatinLetters(), .language = language};
    WordLists lists = ParseWordLists(file);
    lists.language = language;
    return lists;
}

QStringList WordListLanguages() {
    return res::ExpansionLanguages();
}

QString ExpansionLanguage(const QString& chosen, const QString& systemLocale,
                          const QStringList& languagesWithLists) {
    if (!chosen.isEmpty())
        return chosen;
    // "zh_CN" has a list as "zh-CN"; "de_AT" as "de"; Bokmål ("nb") and Nynorsk ("nn") share
    // the Norwegian one.
    const QString withRegion = QString(systemLocale).replace(u'_', u'-').section(u'.', 0, 0);
    const QString alone = withRegion.section(u'-', 0, 0);
    const QString norwegian = alone == u"nb" || alone == u"nn" ? QStringLiteral("no") : QString();
    for (const QString& candidate : {withRegion, alone, norwegian}) {
        if (languagesWithLists.contains(candidate))
            return candidate;
    }
    return QStringLiteral("en");
}

const QStringList& LettersFor(const QString& keyword, const WordLists& lists) {
    const QChar::Script script = FirstScript(keyword);
    // ParseWordLists never keeps a list with Script_Unknown, so a keyword with no scripted
    // character always falls back to `letters`.
    for (const ScriptLetters& own : lists.scriptLetters) {
        if (own.script == script)
            return own.letters;
    }
    return lists.letters;
}

QStringList BuildExpansionPlan(const QString& keyword, const WordLists& lists) {
    const QString key = keyword.trimmed();
    QStringList letters{key};
    for (const QString& letter : LettersFor(key, lists))
        letters.append(key + u' ' + letter);
    for (char digit = '0'; digit <= '9'; ++digit)
        letters.append(key + u' ' + QChar(digit));
    // Each '~' is replaced by the trimmed keyword. Templates hold exactly one mark, so "how ~"
    // with "heat pump" becomes "how heat pump".
    const auto filled = [&key](const QStringList& templates) {
        QStringList texts;
        for (const QString& text : templates)
            texts.append(QString(text).replace(kKeywordMark, key));
        return texts;
    };

    // Each part without what an earlier text already asks.
    QSet<QString> seen;
    const auto fresh = [&seen](const QStringList& texts) {
        QStringList kept;
        for (const QString& text : texts) {
            if (!seen.contains(text)) {
                seen.insert(text);
                kept.append(text);
            }
        }
        return kept;
    };
    // seen is shared across all five parts and they are evaluated in this order. So a template
    // text equal to an earlier letter text, or to an earlier template, is dropped from the later
    // part.
    const QStringList parts[] = {fresh(letters), fresh(filled(lists.questions)),
                                 fresh(filled(lists.buying)), fresh(filled(lists.prepositions)),
                                 fresh(filled(lists.comparisons))};

    // Within the limit, in that order: what comes later gives way first.
    QStringList plan;
    for (const QStringList& part : parts)
        plan.append(part.first(std::min(part.size(), kMostExpansionRequests - plan.size())));
    return plan;
}

} // namespace lookup
