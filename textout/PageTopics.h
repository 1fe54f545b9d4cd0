#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The topics of a list: rows that ask about the same thing, whatever their wording. What a
// row is about is its words less the title's and the words that only shape a search
// (question, comparison and preposition words, the language's common words); the caller
// reads them, this only groups.
namespace textout {

struct TopicRow {
    enum class Role { Question, Comparison, Buying, Other };
    Role role = Role::Other;
    QStringList key;      // the stems the row is about, in any order; may repeat
    bool isTitle = false; // the row is the title's own phrase
};

// Rows with the same words, and the more specific rows under them.
struct TopicPart {
    QStringList key; // sorted
    QList<int> rows; // in rank order
    double weight = 0;
    int heading = -1; // the row that names the part
};

struct Topic {
    enum class Kind { Introduction, Words, Comparisons, Buying };
    Kind kind = Kind::Words;
    QStringList key; // sorted; empty for the other kinds
    QList<int> rows; // every row of the topic, in rank order
    double weight = 0;
    int heading = -1;       // the row that names the topic
    QList<TopicPart> parts; // the more specific word sets, heaviest first; never the heading's
    QList<int> ownRows;     // the rows no part holds, in rank order
};

// A row's weight by its rank (0 = first): the first rows weigh most.
double RankWeight(int rank);

// The topics of rows given in rank order. Rows with the same key are one topic; a row
// whose key holds all of a topic's words joins the heaviest such topic; rows with an empty
// key are the introduction, the comparisons are one topic, and buying rows that would stand
// alone are one. A topic's weight is the sum of its rows' rank weights; the introduction
// comes first, the others by weight. A topic is named by its best-ranked question whose key
// is exactly the topic's, else its best-ranked question, else its best-ranked row (not the
// title's own phrase where another is at hand). Every row belongs to one topic.
QList<Topic> FindTopics(const QList<TopicRow>& rows);

} // namespace textout
