#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The plan of a web page made from the list's phrases: the topics people search for become
// its sections, the more specific searches inside a topic its subsections, and each heading
// says which searches it answers; the words that keep coming back are what its text must
// mention. One model built by a pure function, and two renderers.
namespace textout {

// One shown row of the list, in list order, with the group its phrase belongs to.
struct OutlinePhrase {
    enum class Role { Question, Comparison, Other, Buying };
    QString text;
    Role role = Role::Other;
};

struct OutlineSource {
    QString title;    // the keyword of the search or expansion that filled the list
    QString language; // the word lists' language tag: "en", "de", "ja", "zh-CN", "ar", "el"...
    QList<OutlinePhrase> phrases;
    // Never words to cover: the word lists' template and group words (without the "~") and
    // the language's common words. Each entry is broken into words as the phrases are.
    QStringList leftOut;
    // Words that only shape a search and make no topic: the question, comparison and
    // preposition words and the common words (buying words do make one).
    QStringList notTopic;
    QString region;       // the list's region ("AT"), for the spelling dictionary; may be empty
    QString questionMark; // the word file's "question mark" line; empty: the language's own
};

// A heading and the rows it stands for, as shown in the list.
struct OutlineHeading {
    QString text;
    QStringList covers;
};

struct OutlineSection {
    OutlineHeading heading;
    QList<OutlineHeading> subsections;
};

struct PageOutline {
    OutlineHeading title;                    // the keyword, in written language
    QList<OutlineSection> sections;          // one per topic, the introduction first
    QStringList alsoSearched;                // rows in no section: questions first, then the rest
    QList<QPair<QString, int>> wordsToCover; // word or term, number of rows that hold it
};

// One topic of the list, as the outline names it.
struct PageTopic {
    QString heading;
    QList<int> phrases; // indexes into OutlineSource::phrases, in list order
};

inline constexpr int kMostSections = 10;
inline constexpr int kMostSubsections = 5;

// Line breaks and control characters in the texts become one blank each run, and the texts
// are trimmed, so a phrase cannot break either format. A row's words are read with ICU's
// word breaks for the language, compared folded and by stem. Topics as FindTopics finds
// them, from each row's words less the title's and the words of notTopic; the first ten
// become sections, named in written language (HeadingCase), each with up to five
// subsections; no two headings share their words. The words to cover are at most 20 words
// or two-word terms, each held by two rows or more; the title's words and the left-out
// words never count.
PageOutline BuildPageOutline(const OutlineSource& source);

// Every topic of the list in the outline's order, each with the heading the outline gives
// it (the title for rows about nothing but the title). Every phrase with text is in one.
QList<PageTopic> BuildPageTopics(const OutlineSource& source);

// UTF-8 with CR LF line ends: <h1>, an <h2> per section and an <h3> per subsection, each
// followed by a comment naming the rows it covers and an empty <p>; the words to cover after
// the title, the rows in no section in a last comment, one a line. & < > " are escaped in
// the headings. A comment that would be empty is left out, and no comment holds "--".
QByteArray MakeHtmlOutline(const PageOutline& outline);

// UTF-8 with CR LF line ends: "#", "##" and "###" headings with the same comments, a blank
// line between blocks. The headings get backslashes wherever Markdown would otherwise read
// markup, so each renders as the plain text it is.
QByteArray MakeMarkdownOutline(const PageOutline& outline);

} // namespace textout
