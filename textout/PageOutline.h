#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The outline of a web page made from the list's phrases: the questions and comparisons
// people search for become its sections, the words that keep coming back are what its text
// must mention. One model built by a pure function, and two renderers.
namespace textout {

// One shown row of the list, in list order, with the group its phrase belongs to.
struct OutlinePhrase {
    enum class Role { Question, Comparison, Other };
    QString text;
    Role role = Role::Other;
};

struct OutlineSource {
    QString title;    // the keyword of the search or expansion that filled the list
    QString language; // the word lists' language tag: "en", "de", "ja", "zh-CN", "ar", "el"...
    QList<OutlinePhrase> phrases;
    // Never words to cover: the word lists' template words (without the "~") and the
    // language's common words. Each entry is broken into words as the phrases are.
    QStringList leftOut;
};

struct PageOutline {
    QString title;                           // first letter upper case where the script has cases
    QStringList sections;                    // questions and comparisons, in list order
    QStringList alsoSearched;                // the other phrases, in list order
    QList<QPair<QString, int>> wordsToCover; // word, number of phrases that hold it; most first
};

// Line breaks and control characters in the texts become one blank each run, and the texts
// are trimmed, so a phrase cannot break either format. Questions and comparisons get an
// upper-case first letter; a question ends with its language's question mark. The words to
// cover are at most 20 words, each held by two phrases or more, found by ICU's word break
// iterator for the language (its dictionaries split Japanese and Chinese) and compared with
// platform::FoldForCompare; the title's own words, the left-out words and words without a
// letter do not count.
PageOutline BuildPageOutline(const OutlineSource& source);

// UTF-8 with CR LF line ends: <h1>, a comment with the words to cover, an <h2> and an empty
// <p> per section, a comment with the other phrases. & < > " are escaped in the headings.
// A comment that would be empty is left out, and no comment holds "--".
QByteArray MakeHtmlOutline(const PageOutline& outline);

// UTF-8 with CR LF line ends: "# title", the words comment, "## section" per section and the
// other phrases' comment, with a blank line between them. The headings get backslashes
// wherever Markdown would otherwise read markup, so each renders as the plain text it is.
QByteArray MakeMarkdownOutline(const PageOutline& outline);

} // namespace textout
