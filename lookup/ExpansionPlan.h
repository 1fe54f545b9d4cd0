#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace lookup {

// Letters for a keyword written in one script: Hindi asks a keyword in Devanagari with
// Devanagari letters and one in Latin letters (Hinglish) with a to z.
struct ScriptLetters {
    QChar::Script script = QChar::Script_Unknown;
    QStringList letters{};
};

// The words an expansion puts around a keyword to find the phrases people search for.
// Templates are texts in which "~" stands for the keyword: "how ~", "~ とは". Each member
// has its "{}" so that a list can be written naming only the members it fills.
struct WordLists {
    QStringList letters{};      // each asked for as "keyword letter"; a letter may be "ch"
    QStringList questions{};    // templates: "how ~", "what is ~"
    QStringList buying{};       // templates of buying intent: "best ~", "~ price"
    QStringList prepositions{}; // templates: "~ for", "~ near"
    QStringList comparisons{};  // templates: "~ vs", "~ or"
    QStringList common{};       // the language's most frequent function words, never asked for
    QList<ScriptLetters> scriptLetters{}; // used instead of `letters` for a keyword in their script

    // What puts a phrase in a group, never asked for: entries of one or more words,
    // "^" before an entry when it counts only at the phrase's start ("^is").
    QStringList questionWords{};
    QStringList comparisonWords{};
    QStringList buyingWords{};
    QStringList prepositionWords{};
    QString questionMark{}; // as written: "?", "¿ ?"
    QString titleCase{};    // as written: "first word only", "nouns"
    QString language{};     // the tag of the file the lists were read from; empty when made
};

// No expansion asks the service more often than this.
inline constexpr int kMostExpansionRequests = 60;

// Reads a word-list file: lines "letters = a b ch", "questions = how ~ | what ~",
// "buying = best ~", "prepositions = ~ for | ~ with", "comparisons = ~ vs" and
// "common = the a of"; the group words "question words = what | ^is", "comparison words",
// "buying words", "preposition words", and "question mark", "title case"; '#' starts a
// comment. A line "letters.deva = क ख ग" adds letters for
// a keyword in another script: the script is the one its letters are written in (the name
// after the dot is for the reader); a line whose letters mix scripts is left out. Empty
// entries, templates without exactly one "~" and unknown keys are left out.
WordLists ParseWordLists(QByteArrayView text);

// The word lists of a language ("de", "zh-CN") from the program's own data; for a language
// without a list, the Latin letters a to z alone.
WordLists WordListsFor(const QString& language);

// The languages the program has word lists for.
QStringList WordListLanguages();

// The language whose word lists an expansion uses: the chosen one (a language without a
// list then gets the Latin letters alone); with none chosen, the system's (a locale name
// such as "de_DE", "zh_CN" or "nb_NO") when it has a list, else English.
QString ExpansionLanguage(const QString& chosen, const QString& systemLocale,
                          const QStringList& languagesWithLists);

// The letters an expansion of keyword asks for: those of the keyword's script (that of its
// first letter) when the lists have them, else `letters`.
const QStringList& LettersFor(const QString& keyword, const WordLists& lists);

// The texts an expansion of keyword asks for, in order: the keyword, the keyword with
// each of LettersFor(keyword) and then each digit 0 to 9, each question, buying,
// preposition and comparison template. Never more than kMostExpansionRequests: the later
// lines give way first, from the end, and letters only when nothing else is left. A text
// that repeats an earlier one is left out.
QStringList BuildExpansionPlan(const QString& keyword, const WordLists& lists);

} // namespace lookup
