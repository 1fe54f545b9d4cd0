#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Keyword lists people already have, read into rows of the results list: a plain list
// (one phrase a line), a CSV or TSV table with a phrase column and maybe a count column
// (a search console's queries, a keyword planner's export, another tool's), or Orvalis's
// own export.
namespace lookup {

// A list opens at most this many phrases.
inline constexpr int kMostListRows = 10000;

// A file larger than this is not a keyword list (10,000 phrases take a few hundred kB), and
// is refused before it is read: reading it whole would only hold the window and its memory.
inline constexpr qint64 kMostListFileBytes = 64LL * 1024 * 1024;

struct ListRow {
    QString phrase;
    QString counter; // the Counter column's text; empty when the file gave no count
    int rank = 0;    // the Popularity column's number

    bool operator==(const ListRow&) const = default;
};

enum class ListFileError { None, Empty, NoPhrase, NotText, NoPhraseColumn, TooLarge };

struct KeywordListFile {
    ListFileError error = ListFileError::None;
    QList<ListRow> rows; // in the order the list shows them
    QString keyword;     // what the list is about: the outline's title
    int leftOut = 0;     // distinct phrases past kMostListRows
};

// Reads a file's bytes; fileName (its name or path) decides what a file without a header
// is, and gives the keyword when the rows share no words. Rows are ranked by count,
// highest first and ties in file order, when the table has a count column, else they keep
// the file's order; a phrase seen again (compared as the merge compares) keeps its first
// place with the higher count. Orvalis's own export comes back with its ranks and counters.
// language: the list's, in which its words are read for the keyword (none: no language's
// rules).
KeywordListFile ReadKeywordList(const QByteArray& bytes, const QString& fileName,
                                const QString& language = {});

// A file opened from disk: the list, or the message that names the file and says why it
// did not open; `note` says what was left out of a list that opened.
struct OpenedList {
    KeywordListFile list;
    QString failure;
    QString note;
};

// Reads the file at path (refusing one over kMostListFileBytes unread) into a list.
OpenedList OpenKeywordList(const QString& path, const QString& language = {});

// The number a count cell means: "1200", "1,200", "1.200", "1 200" (no-break and narrow
// blanks too), "1.5K", or a range such as "1K – 10K" (its lower bound); nothing for a
// cell that is not a count.
std::optional<qint64> ParseListCount(QStringView cell);

// The longest run of words that at least half of the phrases hold (most phrases first,
// then the earliest), spelt as in the first phrase that holds it; empty when none does.
// Words are the analyzer's of the language, compared folded: ICU's breaks split Japanese
// and Chinese. The list's groups then read its phrases again in the same language, from
// the analyzer's memory.
QString SharedWords(const QList<QString>& phrases, const QString& language = {});

// Why a file could not be opened, as a sentence.
QString ListFileReason(ListFileError error);

// "Could not open <path>:\n<reason>".
QString OpenListFailure(const QString& path, const QString& reason);

// The note for a file that held more phrases than a list opens.
QString LeftOutNote(const QString& path, int leftOut);

} // namespace lookup
