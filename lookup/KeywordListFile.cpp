#include "lookup/KeywordListFile.h"

#include "analysis/Analyzer.h"
#include "lookup/AnswerCharset.h"
#include "lookup/AnswerText.h"
#include "platform/TextFold.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace lookup {

namespace {

// Headings of a phrase column, in the languages Orvalis has word lists for.
constexpr const char16_t* kPhraseHeadings[] = {
    u"keyword", u"keywords", u"query", u"queries", u"top queries", u"search term", u"search query",
    u"phrase", u"similar keywords", u"suchbegriff", u"keyword (by relevance)", u"palabra clave",
    u"mot clé", u"ключевое слово",
    // and the like
    u"search terms", u"phrases", u"suchbegriffe", u"schlüsselwort", u"suchanfrage", u"suchanfragen",
    u"palabras clave", u"consulta", u"consultas", u"mots clés", u"requête", u"requêtes",
    u"ключевые слова", u"запрос", u"запросы", u"parola chiave", u"parole chiave", u"palavra-chave",
    u"palavras-chave", u"zoekwoord", u"zoekwoorden", u"zoekterm", u"słowo kluczowe",
    u"słowa kluczowe", u"zapytanie", u"klíčové slovo", u"klíčová slova", u"dotaz", u"søgeord",
    u"nøgleord", u"sökord", u"nyckelord", u"søkeord", u"nøkkelord", u"avainsana", u"avainsanat",
    u"hakusana", u"kulcsszó", u"kulcsszavak", u"cuvânt cheie", u"cuvinte cheie", u"anahtar kelime",
    u"anahtar kelimeler", u"sorgu", u"ключове слово", u"ключові слова", u"запит", u"λέξη-κλειδί",
    u"λέξεις-κλειδιά", u"كلمة رئيسية", u"الكلمة الرئيسية", u"الكلمات الرئيسية", u"कीवर्ड", u"खोजशब्द",
    u"kata kunci", u"từ khóa", u"キーワード", u"검색어", u"키워드", u"关键词", u"关键字",
    // a search console's queries export in the languages it is read in most, and other
    // tools' headings
    u"häufigste suchanfragen", u"consultas principales", u"requêtes les plus fréquentes",
    u"query più frequenti", u"principais consultas", u"populairste zoekopdrachten", u"zoekopdracht",
    u"zoekopdrachten", u"najczęstsze zapytania", u"zapytania", u"самые частые запросы", u"фраза",
    u"ключевая фраза", u"поисковый запрос", u"上位のクエリ", u"クエリ", u"search queries",
    u"suggestion", u"suggestions"};

// Headings of a count column; the first of them that the table has is its count column.
constexpr const char16_t* kCountHeadings[] = {
    u"avg. monthly searches", u"search volume", u"volume", u"impressions", u"counter", u"searches",
    // other tools' and a search console's in other languages; never clicks, which are
    // fewer than the searches
    u"monthly volume", u"monthly searches", u"impressionen", u"suchvolumen", u"impresiones",
    u"volumen de búsqueda", u"volume de recherche", u"impressioni", u"volume di ricerca",
    u"impressões", u"volume de pesquisa", u"vertoningen", u"zoekvolume", u"wyświetlenia", u"показы",
    u"частотность", u"表示回数", u"検索ボリューム"};

// Headings are read as the groups and the filter read phrases, in no language: a heading
// names its column in whatever language the file is.
const analysis::Analyzer& HeadingAnalyzer() {
    static const analysis::Analyzer analyzer;
    return analyzer;
}

// A heading as compared: its folded words, one blank apart ("Mot clé" = "mot-cle").
QString HeadingKey(QStringView text) {
    QString key;
    for (const analysis::Word& word : HeadingAnalyzer().Words(text)) {
        if (!key.isEmpty())
            key.append(u' ');
        key.append(word.folded);
    }
    return key;
}

const QSet<QString>& PhraseHeadingKeys() {
    static const QSet<QString> keys = [] {
        QSet<QString> set;
        for (const char16_t* heading : kPhraseHeadings)
            set.insert(HeadingKey(QStringView(heading)));
        return set;
    }();
    return keys;
}

const QList<QString>& CountHeadingKeys() {
    static const QList<QString> keys = [] {
        QList<QString> list;
        for (const char16_t* heading : kCountHeadings)
            list.append(HeadingKey(QStringView(heading)));
        return list;
    }();
    return keys;
}

// The text of the bytes; nothing when they are not text.
std::optional<QString> DecodeList(const QByteArray& bytes) {
    const auto decodeStrict = [](QByteArrayView body,
                                 QStringConverter::Encoding encoding) -> std::optional<QString> {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        QString text = decoder.decode(body);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    };
    const QByteArrayView view(bytes);
    const bool utf16 = view.startsWith("\xFF\xFE") || view.startsWith("\xFE\xFF");
    if (!utf16 && view.contains('\0'))
        return std::nullopt;
    if (view.startsWith("\xEF\xBB\xBF"))
        return decodeStrict(view.sliced(3), QStringConverter::Utf8);
    if (utf16) {
        if (view.size() % 2 != 0)
            return std::nullopt;
        return decodeStrict(view.sliced(2), view.startsWith("\xFF\xFE")
                                                ? QStringConverter::Utf16LE
                                                : QStringConverter::Utf16BE);
    }
    if (std::optional<QString> text = decodeStrict(view, QStringConverter::Utf8))
        return text;
    // Not UTF-8: windows-1252, as an answer labelled Latin-1 is read.
    return QString::fromUtf8(DecodeLabelled(view, "windows-1252").value_or(QByteArray()));
}

bool IsControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// A cell as a row shows it: control characters blanked as in answers, no outer blanks.
QString CleanCell(QString cell) {
    if (std::any_of(cell.cbegin(), cell.cend(), IsControl)) {
        QByteArray utf8 = cell.toUtf8();
        BlankControlCharacters(utf8);
        cell = QString::fromUtf8(utf8);
    }
    return cell.trimmed();
}

// Reads RFC 4180 records from text, starting at `at`: quotes doubled inside quoted fields,
// separators and line breaks inside them kept (a CR LF as one LF). Line ends LF, CR LF or
// CR. separator 0: a record is one whole line.
class RecordReader {
public:
    RecordReader(QStringView text, QChar separator, qsizetype at = 0)
        : m_text(text), m_separator(separator), m_at(at) {}

    bool AtEnd() const { return m_at >= m_text.size(); }
    qsizetype Position() const { return m_at; }

    // The next record's fields, valid until the next call. A field that stands whole in the
    // text is a view of it; one with a doubled quote or a line break inside quotes is spelt
    // out in the reader's own store. Text between quotes, separators and line ends is taken
    // a run at a time.
    const QList<QStringView>& NextFields() {
        m_fields.clear();
        m_spelt.clear();
        const qsizetype size = m_text.size();
        const bool separated = !m_separator.isNull();
        bool quoted = false;
        bool fieldStart = true;
        while (m_at < size) {
            if (quoted) {
                qsizetype stop = m_at;
                while (stop < size && m_text[stop] != u'"' && m_text[stop] != u'\r')
                    ++stop;
                Append(m_text.sliced(m_at, stop - m_at));
                m_at = stop;
                if (m_at >= size)
                    break;
                if (m_text[m_at++] == u'"') {
                    if (m_at < size && m_text[m_at] == u'"')
                        Append(m_text.sliced(m_at++, 1));
                    else
                        quoted = false;
                } else {
                    if (m_at < size && m_text[m_at] == u'\n')
                        ++m_at;
                    Append(u"\n");
                }
                continue;
            }
            if (fieldStart && separated && m_text[m_at] == u'"') {
                quoted = true;
                fieldStart = false;
                ++m_at;
                continue;
            }
            qsizetype stop = m_at;
            while (stop < size) {
                const QChar c = m_text[stop];
                if (c == u'\n' || c == u'\r' || (separated && c == m_separator))
                    break;
                ++stop;
            }
            if (stop > m_at) {
                Append(m_text.sliced(m_at, stop - m_at));
                fieldStart = false;
            }
            m_at = stop;
            if (m_at >= size)
                break;
            const QChar c = m_text[m_at++];
            if (c == u'\n' || c == u'\r') {
                if (c == u'\r' && m_at < size && m_text[m_at] == u'\n')
                    ++m_at;
                break;
            }
            EndField();
            fieldStart = true;
        }
        EndField();
        return m_fields;
    }

    // The next record's fields as texts of their own.
    QList<QString> Next() {
        QList<QString> fields;
        for (const QStringView field : NextFields())
            fields.append(field.toString());
        return fields;
    }

private:
    void Append(QStringView piece) {
        if (m_spelling) {
            m_spelling->append(piece);
        } else if (!m_hasPiece) {
            m_piece = piece;
            m_hasPiece = true;
        } else {
            m_spelling = &m_spelt.emplace_back(m_piece.toString());
            m_spelling->append(piece);
        }
    }

    void EndField() {
        m_fields.append(m_spelling ? QStringView(*m_spelling) : m_piece);
        m_spelling = nullptr;
        m_piece = {};
        m_hasPiece = false;
    }

    QStringView m_text;
    QChar m_separator;
    qsizetype m_at;
    QList<QStringView> m_fields;
    std::deque<QString> m_spelt; // stays put as it grows
    QStringView m_piece;         // the field so far, while it is one run of the text
    bool m_hasPiece = false;
    QString* m_spelling = nullptr;
};

struct Header {
    qsizetype dataStart = 0; // where the first record after the heading line begins
    QChar separator;
    qsizetype phraseColumn = -1;
    qsizetype countColumn = -1;
    qsizetype rankColumn = -1; // Orvalis's own export only
    bool ownExport = false;
};

// The column of the first of headings that cells holds; -1 when none.
qsizetype CountColumn(const QList<QString>& keys, qsizetype phraseColumn) {
    for (const QString& heading : CountHeadingKeys()) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i != phraseColumn && keys[i] == heading)
                return i;
        }
    }
    return -1;
}

QString Extension(const QString& fileName) {
    return QFileInfo(fileName).suffix().toLower();
}

// The heading line among the first five, and what its columns are.
std::optional<Header> FindHeader(QStringView text, const QString& fileName, bool& countsOnly) {
    const QString extension = Extension(fileName);
    static constexpr std::array<char16_t, 3> kSeparators{u'\t', u';', u','};
    RecordReader lines(text, QChar());
    for (int line = 0; line < 5 && !lines.AtEnd(); ++line) {
        const qsizetype lineStart = lines.Position();
        const QString whole = lines.Next().constFirst();
        const qsizetype dataStart = lines.Position();
        for (const char16_t separator : kSeparators) {
            RecordReader reader(whole, QChar(separator));
            const QList<QString> cells = reader.Next();
            QList<QString> keys;
            keys.reserve(cells.size());
            for (const QString& cell : cells)
                keys.append(HeadingKey(cell));
            qsizetype phraseColumn = -1;
            for (qsizetype i = 0; i < keys.size() && phraseColumn < 0; ++i) {
                if (PhraseHeadingKeys().contains(keys[i]))
                    phraseColumn = i;
            }
            if (phraseColumn < 0) {
                // A lone "Volume" may as well be a phrase.
                countsOnly = countsOnly || (keys.size() > 1 && CountColumn(keys, -1) >= 0);
                continue;
            }
            Header header;
            header.phraseColumn = phraseColumn;
            header.countColumn = CountColumn(keys, phraseColumn);
            header.separator = QChar(separator);
            if (cells.size() == 1) {
                // A lone heading tells no separator: a .csv or .tsv keeps its own, any
                // other file is a plain list under a heading.
                header.separator = extension == u"csv"   ? QChar(u',')
                                   : extension == u"tsv" ? QChar(u'\t')
                                                         : QChar();
            }
            // The header of a quoted first cell may hold a line break; read the line again
            // as a record.
            RecordReader record(text, header.separator, lineStart);
            record.Next();
            header.dataStart = header.separator.isNull() ? dataStart : record.Position();
            QList<QString> trimmed;
            for (const QString& cell : cells)
                trimmed.append(cell.trimmed());
            static const QList<QString> kOwn{QStringLiteral("Popularity"),
                                             QStringLiteral("Similar Keywords"),
                                             QStringLiteral("Counter")};
            if (trimmed.size() == kOwn.size() &&
                std::is_permutation(trimmed.cbegin(), trimmed.cend(), kOwn.cbegin())) {
                header.ownExport = true;
                header.rankColumn = trimmed.indexOf(kOwn[0]);
                header.phraseColumn = trimmed.indexOf(kOwn[1]);
                header.countColumn = trimmed.indexOf(kOwn[2]);
            }
            return header;
        }
    }
    return std::nullopt;
}

// Orvalis's export put an apostrophe before a cell that a spreadsheet would run as a
// formula; it is taken away again only in that export, where it is known to be ours.
QString WithoutOwnApostrophe(QString cell) {
    if (cell.size() >= 2 && cell.front() == u'\'' && QStringView(u"=+-@").contains(cell[1]))
        cell.remove(0, 1);
    return cell;
}

// Qt's seeded string hash costs twenty times the analyzer's here.
template <typename T>
using TextMap = std::unordered_map<QString, T, analysis::WordHash, analysis::WordEqual>;

struct Candidate {
    QString phrase;
    QString counter;
    std::optional<qint64> count;
    std::optional<int> rank;
};

// Phrases in file order, a phrase seen again merged into its first place.
struct Collected {
    QList<Candidate> rows;
    int leftOut = 0;
};

class Collector {
public:
    Collector() { m_places.reserve(kMostListRows); }

    void Add(Candidate candidate) {
        candidate.phrase = CleanCell(std::move(candidate.phrase));
        if (candidate.phrase.isEmpty())
            return;
        QString key = platform::FoldForCompare(candidate.phrase);
        if (const auto place = m_places.find(key); place != m_places.end()) {
            Candidate& kept = m_out.rows[place->second];
            if (candidate.count && (!kept.count || *candidate.count > *kept.count)) {
                kept.count = candidate.count;
                kept.counter = candidate.counter;
            }
            return;
        }
        if (m_out.rows.size() >= kMostListRows) {
            m_leftOut.insert(std::move(key));
            return;
        }
        m_places.emplace(std::move(key), static_cast<int>(m_out.rows.size()));
        m_out.rows.append(std::move(candidate));
    }

    Collected Take() {
        m_out.leftOut = static_cast<int>(m_leftOut.size());
        return std::move(m_out);
    }

private:
    Collected m_out;
    TextMap<int> m_places;
    std::unordered_set<QString, analysis::WordHash, analysis::WordEqual> m_leftOut;
};

QString CountText(const std::optional<qint64>& count) {
    return count ? QString::number(*count) : QString();
}

} // namespace

QString SharedWords(const QList<QString>& phrases, const QString& language) {
    const qsizetype rows = phrases.size();
    if (rows == 0)
        return {};
    const analysis::Analyzer analyzer(language);
    // Every word of every phrase in one array, a phrase's words from begin[row] to
    // begin[row + 1]; each distinct word (as the analyzer compares) gets a number, and where
    // it stands in its phrase is kept to spell what is found as the phrase does.
    std::unordered_map<QString, int, analysis::WordHash, analysis::WordEqual> ids;
    std::vector<int> word;
    std::vector<qsizetype> from, to, begin;
    ids.reserve(static_cast<std::size_t>(rows));
    word.reserve(static_cast<std::size_t>(rows) * 4);
    from.reserve(word.capacity());
    to.reserve(word.capacity());
    begin.reserve(static_cast<std::size_t>(rows) + 1);
    begin.push_back(0);
    for (const QString& phrase : phrases) {
        for (const analysis::Word& read : analyzer.Words(phrase)) {
            word.push_back(
                ids.try_emplace(read.folded, static_cast<int>(ids.size())).first->second);
            from.push_back(read.start);
            to.push_back(read.start + read.length);
        }
        begin.push_back(static_cast<qsizetype>(word.size()));
    }
    // The runs of one length: by number, how many phrases hold them and where they were
    // first held (the words lie in the phrases' order).
    struct Runs {
        std::vector<qsizetype> count, lastRow, firstRow, firstAt;
        void Add(qsizetype run, qsizetype row, qsizetype at) {
            if (run >= static_cast<qsizetype>(count.size())) {
                const auto size = static_cast<std::size_t>(run + 1);
                count.resize(size, 0);
                lastRow.resize(size, -1);
                firstRow.resize(size, 0);
                firstAt.resize(size, 0);
            }
            if (count[run] == 0) {
                firstRow[run] = row;
                firstAt[run] = at;
            }
            if (lastRow[run] != row) {
                lastRow[run] = row;
                ++count[run];
            }
        }
    };
    // At each word: whether a held run of the last length starts there, and the number of
    // the run of this length and of the one before. A run is numbered by the run one word
    // shorter and its last word, so no run is ever copied.
    std::vector<char> heldAt(word.size(), char(1));
    std::vector<qsizetype> runAt(word.size(), -1);
    std::vector<qsizetype> shorterAt(word.size(), -1);
    QString found;
    for (qsizetype length = 1;; ++length) {
        Runs runs;
        std::unordered_map<std::uint64_t, qsizetype> numbers; // runs of two words and more
        runAt.swap(shorterAt);
        std::fill(runAt.begin(), runAt.end(), -1);
        for (qsizetype row = 0; row < rows; ++row) {
            const auto first = static_cast<std::size_t>(begin[row]);
            const auto end = static_cast<std::size_t>(begin[row + 1]);
            for (std::size_t at = first; at + static_cast<std::size_t>(length) <= end; ++at) {
                if (!heldAt[at])
                    continue;
                // A run of one word is numbered as its word; held here means the shorter
                // run at this word was held, so numbered.
                qsizetype run = word[at];
                if (length > 1) {
                    const auto key =
                        (static_cast<std::uint64_t>(shorterAt[at]) << 32) |
                        static_cast<std::uint32_t>(word[at + static_cast<std::size_t>(length) - 1]);
                    run = numbers.try_emplace(key, static_cast<qsizetype>(numbers.size()))
                              .first->second;
                }
                runAt[at] = run;
                runs.Add(run, row, static_cast<qsizetype>(at));
            }
        }
        qsizetype best = -1;
        std::vector<bool> held(runs.count.size());
        for (std::size_t run = 0; run < runs.count.size(); ++run) {
            held[run] = runs.count[run] * 2 >= rows;
            if (!held[run])
                continue;
            const auto better =
                best < 0 || runs.count[run] > runs.count[best] ||
                (runs.count[run] == runs.count[best] && runs.firstAt[run] < runs.firstAt[best]);
            if (better)
                best = static_cast<qsizetype>(run);
        }
        if (best < 0)
            break;
        const auto at = static_cast<std::size_t>(runs.firstAt[best]);
        found = phrases[runs.firstRow[best]].mid(
            from[at], to[at + static_cast<std::size_t>(length) - 1] - from[at]);
        for (std::size_t i = 0; i < heldAt.size(); ++i)
            heldAt[i] = runAt[i] >= 0 && held[static_cast<std::size_t>(runAt[i])];
    }
    return found;
}

namespace {

// The common counts, "1200" and "1,200" (groups of three apart by one separator), read
// without a copy; nothing for any other cell, which the full reading takes.
std::optional<qint64> PlainCount(QStringView cell) {
    cell = cell.trimmed();
    if (cell.isEmpty() || cell.size() > 20)
        return std::nullopt;
    qint64 value = 0;
    int digits = 0;
    int run = 0;       // digits since the last separator
    int firstRun = -1; // digits before the first separator
    QChar separator;
    for (const QChar c : cell) {
        if (c >= u'0' && c <= u'9') {
            if (++digits > 15)
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
            ++run;
            continue;
        }
        if (!(c == u',' || c == u'.' || c == u' ' || c == u'\'') || run == 0 ||
            (!separator.isNull() && c != separator) || (firstRun >= 0 && run != 3) ||
            (firstRun < 0 && run > 3))
            return std::nullopt;
        if (firstRun < 0)
            firstRun = run;
        separator = c;
        run = 0;
    }
    if (run == 0 || (firstRun >= 0 && run != 3))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<qint64> ParseListCount(QStringView cell) {
    if (const std::optional<qint64> plain = PlainCount(cell))
        return plain;
    QString text = cell.toString();
    for (QChar& c : text) {
        if (c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) || c == QChar(0x2007))
            c = u' ';
    }
    text = text.trimmed();
    // A range counts by its lower bound.
    const auto isDash = [](QChar c) { return QStringView(u"-\u2013\u2014~").contains(c); };
    if (const auto dash = std::find_if(text.cbegin(), text.cend(), isDash); dash != text.cend()) {
        const qsizetype at = dash - text.cbegin();
        if (at == 0)
            return std::nullopt;
        text = text.left(at).trimmed();
    }
    qint64 multiplier = 1;
    if (!text.isEmpty()) {
        switch (text.back().toLower().unicode()) {
        case u'k':
            multiplier = 1000;
            break;
        case u'm':
            multiplier = 1000000;
            break;
        case u'b':
            multiplier = 1000000000;
            break;
        default:
            break;
        }
        if (multiplier != 1)
            text = text.chopped(1).trimmed();
    }
    // Runs of digits, each two apart by one separator.
    QList<QStringView> runs;
    QList<QChar> separators;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            continue;
        if (i == start)
            return std::nullopt; // empty run: no digits, or two separators together
        runs.append(QStringView(text).sliced(start, i - start));
        if (i < text.size()) {
            if (!QStringView(u",. '").contains(text[i]))
                return std::nullopt;
            separators.append(text[i]);
        }
        start = i + 1;
    }
    QString digits;
    QString fraction;
    const bool grouped = runs.size() > 1 && runs.front().size() <= 3 &&
                         std::all_of(runs.cbegin() + 1, runs.cend(),
                                     [](QStringView run) { return run.size() == 3; }) &&
                         std::all_of(separators.cbegin(), separators.cend(),
                                     [&](QChar c) { return c == separators.front(); });
    const bool decimal =
        runs.size() == 2 && (separators.front() == u'.' || separators.front() == u',');
    if (runs.size() == 1) {
        digits = runs.front().toString();
    } else if (decimal && (multiplier != 1 || !grouped)) {
        // "1.5K"; "12.5" counts 12.
        digits = runs.front().toString();
        fraction = runs.back().toString();
    } else if (grouped) {
        for (const QStringView run : runs)
            digits += run;
    } else {
        return std::nullopt;
    }
    if (digits.size() > 15 || fraction.size() > 15)
        return std::nullopt;
    qint64 value = digits.toLongLong() * multiplier;
    if (!fraction.isEmpty()) {
        qint64 scale = 1;
        for (qsizetype i = 0; i < fraction.size(); ++i)
            scale *= 10;
        // Long fractions lose their tail, which never reaches a whole count.
        value += static_cast<qint64>(static_cast<double>(fraction.toLongLong()) *
                                     static_cast<double>(multiplier) / static_cast<double>(scale));
    }
    return value;
}

KeywordListFile ReadKeywordList(const QByteArray& bytes, const QString& fileName,
                                const QString& language) {
    KeywordListFile file;
    if (bytes.isEmpty()) {
        file.error = ListFileError::Empty;
        return file;
    }
    const std::optional<QString> decoded = DecodeList(bytes);
    if (!decoded) {
        file.error = ListFileError::NotText;
        return file;
    }
    const QString& text = *decoded;

    bool countsOnly = false;
    const std::optional<Header> header = FindHeader(text, fileName, countsOnly);
    Collector collector;
    bool counted = false;
    bool ownExport = false;
    if (header) {
        counted = header->countColumn >= 0;
        ownExport = header->ownExport;
        RecordReader reader(text, header->separator, header->dataStart);
        while (!reader.AtEnd()) {
            const QList<QStringView>& cells = reader.NextFields();
            // Only the cells read become texts of their own.
            const auto cell = [&](qsizetype column) {
                QString text = cells.value(column).toString();
                return header->ownExport ? WithoutOwnApostrophe(std::move(text)) : text;
            };
            Candidate candidate;
            candidate.phrase = cell(header->phraseColumn);
            if (header->countColumn >= 0) {
                const QString counter = CleanCell(cell(header->countColumn));
                candidate.count = ParseListCount(counter);
                candidate.counter = header->ownExport ? counter : CountText(candidate.count);
            }
            if (header->rankColumn >= 0) {
                bool ok = false;
                const int rank = cell(header->rankColumn).trimmed().toInt(&ok);
                if (ok && rank > 0)
                    candidate.rank = rank;
            }
            collector.Add(std::move(candidate));
        }
    } else {
        const QString extension = Extension(fileName);
        const QChar separator = extension == u"csv"   ? QChar(u',')
                                : extension == u"tsv" ? QChar(u'\t')
                                                      : QChar();
        if (countsOnly) {
            file.error = ListFileError::NoPhraseColumn;
            return file;
        }
        RecordReader reader(text, separator);
        bool first = true;
        while (!reader.AtEnd()) {
            const QList<QStringView>& cells = reader.NextFields();
            // A table whose columns have no heading of phrases cannot say which to read.
            if (std::exchange(first, false) && cells.size() > 1) {
                file.error = ListFileError::NoPhraseColumn;
                return file;
            }
            collector.Add({cells.constFirst().toString(), {}, {}, {}});
        }
    }

    Collected collected = collector.Take();
    if (collected.rows.isEmpty()) {
        file.error = ListFileError::NoPhrase;
        return file;
    }
    QList<Candidate>& rows = collected.rows;
    if (counted && !ownExport) {
        std::stable_sort(rows.begin(), rows.end(), [](const Candidate& a, const Candidate& b) {
            if (a.count.has_value() != b.count.has_value())
                return a.count.has_value();
            return a.count && *a.count > *b.count;
        });
    }
    file.rows.reserve(rows.size());
    QList<QString> phrases;
    phrases.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        Candidate& row = rows[i];
        const int rank = ownExport && row.rank ? *row.rank : static_cast<int>(i + 1);
        phrases.append(row.phrase);
        file.rows.append({std::move(row.phrase), std::move(row.counter), rank});
    }
    file.leftOut = collected.leftOut;
    file.keyword = SharedWords(phrases, language);
    if (file.keyword.isEmpty())
        file.keyword = QFileInfo(fileName).completeBaseName();
    return file;
}

QString ListFileReason(ListFileError error) {
    switch (error) {
    case ListFileError::None:
        break;
    case ListFileError::Empty:
        return QStringLiteral("The file is empty.");
    case ListFileError::NoPhrase:
        return QStringLiteral("The file holds no phrase.");
    case ListFileError::NotText:
        return QStringLiteral("The file is not text.");
    case ListFileError::NoPhraseColumn:
        return QStringLiteral(
            "The table has no column of phrases (a heading such as Keyword, Query or Phrase).");
    case ListFileError::TooLarge:
        return QStringLiteral("The file is larger than %1 MB, too large to be a keyword list.")
            .arg(kMostListFileBytes / (1024 * 1024));
    }
    return {};
}

OpenedList OpenKeywordList(const QString& path, const QString& language) {
    OpenedList opened;
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.failure = OpenListFailure(shownPath, file.errorString());
        return opened;
    }
    if (file.size() > kMostListFileBytes) {
        opened.failure = OpenListFailure(shownPath, ListFileReason(ListFileError::TooLarge));
        return opened;
    }
    QByteArray bytes;
    if (!file.isSequential()) {
        bytes = file.readAll();
    } else {
        // A pipe tells no size: it is read no further than the limit.
        for (QByteArray piece; bytes.size() <= kMostListFileBytes; bytes += piece) {
            piece = file.read(64 * 1024);
            if (piece.isEmpty())
                break;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        opened.failure = OpenListFailure(shownPath, file.errorString());
        return opened;
    }
    if (bytes.size() > kMostListFileBytes) {
        opened.failure = OpenListFailure(shownPath, ListFileReason(ListFileError::TooLarge));
        return opened;
    }
    file.close();
    opened.list = ReadKeywordList(bytes, path, language);
    if (opened.list.error != ListFileError::None) {
        opened.failure = OpenListFailure(shownPath, ListFileReason(opened.list.error));
    } else if (opened.list.leftOut > 0) {
        opened.note = LeftOutNote(shownPath, opened.list.leftOut);
    }
    return opened;
}

QString OpenListFailure(const QString& path, const QString& reason) {
    return QStringLiteral("Could not open %1:\n%2").arg(path, reason);
}

QString LeftOutNote(const QString& path, int leftOut) {
    return QStringLiteral("%1 holds more phrases than a list opens: the first 10,000 are in the "
                          "list, %2 were left out.")
        .arg(path)
        .arg(leftOut);
}

} // namespace lookup
