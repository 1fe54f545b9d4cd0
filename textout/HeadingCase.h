#pragma once

#include <QString>

// Headings in written language: the words a spelling dictionary knows only capitalised or
// only in capitals are written so ("Wärmepumpe", "IKEA"), the first letter is upper case
// where the script has cases, and a question gets its language's marks.
namespace textout {

// The marks around a question: Spanish opens one with "¿", every language closes it.
struct QuestionMark {
    QString opening;
    QString closing;
    bool operator==(const QuestionMark&) const = default;
};

// A word file's "question mark" line: "?", "？", "¿ ?" (the opening mark first).
QuestionMark ParseQuestionMark(const QString& line);
// What a language uses where its word file has no such line.
QuestionMark DefaultQuestionMark(const QString& language);

// Where Hunspell dictionaries are looked for: /usr/share/hunspell unless set otherwise.
// Setting the folder forgets every dictionary loaded so far.
void SetDictionaryFolder(const QString& folder);
QString DictionaryFolder();

// The file Hunspell is opened from with the first dictionary: the soname of the library the
// build found, unless set otherwise (empty: that one again). Where it cannot be opened there
// is no dictionary for any language. Setting it forgets every dictionary loaded so far.
void SetHunspellLibrary(const QString& fileName);

// The dictionary's path without ".dic"/".aff" for a language tag ("de", "de-AT", "pt-BR")
// and a region ("AT"; may be empty): the region's first, then the language's own country
// ("de_DE"), the bare language ("fr"), then any other region in name order. Empty when the
// folder holds none.
QString DictionaryPathFor(const QString& language, const QString& region = {});

// Whether a dictionary for the language is at hand (loads it, once).
bool HasDictionary(const QString& language, const QString& region = {});

// The phrase as a heading. Words typed in lower case that the language's dictionary accepts
// only capitalised or only in capitals are written that way, every other word stays as
// typed; the first letter goes to title case in the language's way (ICU). A question ends
// with the closing mark (unless it ends with a question mark already) and opens with the
// opening one where the language has it. Dictionaries are loaded on first use and kept, one
// per language; safe to call from any thread.
QString WriteHeading(const QString& phrase, const QString& language, const QString& region,
                     bool question, const QuestionMark& mark);

} // namespace textout
