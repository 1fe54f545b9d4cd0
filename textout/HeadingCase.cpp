/*
 * Turns a phrase into a heading: WriteHeading trims it, restores the dictionary's capitalisation
 * of lower-case words, adds the language's question marks and finally title-cases the first letter
 * with ICU. Hunspell is opened at run time through OpenedLibrary when the first dictionary is
 * needed, and each Dictionary caches how it writes the words it has been asked about. One
 * process-wide Dictionaries object, guarded by a single mutex, caches the path found for each
 * language and region and the dictionary loaded from each path, failed lookups included. The
 * setters clear those caches, so later calls search and load again.
 */
#include "textout/HeadingCase.h"

#include "platform/OpenedLibrary.h"
#include "textout/IcuText.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <hunspell.h>
#include <unicode/locid.h>
#include <unicode/stringoptions.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace textout {

namespace {

constexpr char16_t kFullwidthQuestionMark = u'\uFF1F';
constexpr char16_t kArabicQuestionMark = u'\u061F';
constexpr char16_t kGreekQuestionMark = u'\u037E';
constexpr char16_t kInvertedQuestionMark = u'\u00BF';

QString PrimaryLanguage(const QString& language) {
    // Keeps the part before the first "-" or "_", lower-cased: "pt-BR" and "de_AT" give "pt" and
    // "de", "EL" gives "el".
    return language.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
}

using icutext::FromIcu;
using icutext::LocaleOf;
using icutext::ToIcu;

// The first letter in title case, nothing else changed: ICU skips leading punctuation
// ("¿qué" -> "¿Qué"), stops at a leading digit ("2024 calendar" stays), and knows the
// language's own rules (Turkish "i" -> "İ", Dutch "ij" -> "IJ").
QString UpperFirstLetter(const QString& text, const icu::Locale& locale) {
    icu::UnicodeString titled = ToIcu(text);
    // A null break iterator with U_TITLECASE_WHOLE_STRING titles only the first cased letter of
    // the whole text, and U_TITLECASE_NO_LOWERCASE keeps the rest as given, so "ikea möbel"
    // becomes "Ikea möbel", not "Ikea Möbel".
    titled.toTitle(nullptr, locale, U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_LOWERCASE);
    return FromIcu(titled);
}

bool EndsWithQuestionMark(const QString& text, const QString& primaryLanguage) {
    if (text.isEmpty())
        return false;
    // Only the final character counts, so callers pass trimmed text; the inverted mark opens a
    // question and never counts as its end.
    const QChar last = text.back();
    if (last == u'?' || last == kFullwidthQuestionMark || last == kArabicQuestionMark ||
        last == kGreekQuestionMark)
        return true;
    // Greek is typed with the semicolon, to which U+037E is canonically equivalent.
    return primaryLanguage == u"el" && last == u';';
}

// Hunspell's C interface, opened with the first dictionary rather than linked: the window
// comes up without mapping it. Kept open until the process ends.
struct HunspellLibrary {
    platform::OpenedLibrary library;
    decltype(&Hunspell_create) create = nullptr;
    decltype(&Hunspell_destroy) destroy = nullptr;
    decltype(&Hunspell_get_dic_encoding) encoding = nullptr;
    decltype(&Hunspell_spell) spell = nullptr;
    decltype(&Hunspell_suggest) suggest = nullptr;
    decltype(&Hunspell_free_list) freeList = nullptr;

    explicit HunspellLibrary(const QString& fileName) : library(fileName) {
        library.Resolve(create, "Hunspell_create");
        library.Resolve(destroy, "Hunspell_destroy");
        library.Resolve(encoding, "Hunspell_get_dic_encoding");
        library.Resolve(spell, "Hunspell_spell");
        library.Resolve(suggest, "Hunspell_suggest");
        library.Resolve(freeList, "Hunspell_free_list");
    }
    // All six entry points are needed; if the file did not open or any symbol is missing, Load
    // refuses every dictionary.
    bool Loaded() const { return create && destroy && encoding && spell && suggest && freeList; }
};

// One loaded dictionary and what it said about the words asked so far.
class Dictionary {
public:
    // The library outlives the dictionary.
    static std::unique_ptr<Dictionary> Load(const HunspellLibrary& library, const QString& path) {
        if (!library.Loaded())
            return nullptr;
        // Hunspell takes file names as 8-bit strings, so the paths are encoded for the file
        // system; both files must exist before Hunspell is asked to create the handle.
        const QByteArray aff = QFile::encodeName(path + QStringLiteral(".aff"));
        const QByteArray dic = QFile::encodeName(path + QStringLiteral(".dic"));
        if (!QFile::exists(QString::fromLocal8Bit(aff)) ||
            !QFile::exists(QString::fromLocal8Bit(dic)))
            return nullptr;
        // The constructor is private, so make_unique cannot reach it; the handle's deleter is the
        // library's destroy function.
        auto dictionary = std::unique_ptr<Dictionary>(new Dictionary(library));
        dictionary->m_hunspell.reset(library.create(aff.constData(), dic.constData()));
        if (!dictionary->m_hunspell)
            return nullptr;
        const char* named = library.encoding(dictionary->m_hunspell.get());
        const std::string encoding = named ? named : "";
        // Only a dictionary reporting exactly "UTF-8" or "utf-8" is used without conversion; any
        // other encoding gets an ICU converter, and one ICU cannot open means no dictionary.
        if (encoding != "UTF-8" && encoding != "utf-8") {
            UErrorCode status = U_ZERO_ERROR;
            dictionary->m_converter.reset(ucnv_open(encoding.c_str(), &status));
            if (U_FAILURE(status))
                return nullptr;
        }
        return dictionary;
    }

    // How the dictionary writes a word typed in lower case.
    QString Written(const QString& lower, const icu::Locale& locale) {
        // Answers are cached by the lower-case word, unchanged ones included, so each word is
        // spelled at most once per loaded dictionary.
        const auto known = m_written.constFind(lower);
        if (known != m_written.cend())
            return *known;
        QString written = lower;
        // A word the dictionary accepts as typed stays in lower case; only a rejected one is tried
        // capitalised and in capitals. With German, "wärmepumpe" rejected and "Wärmepumpe"
        // accepted gives the capitalised form.
        if (!Spells(lower)) {
            icu::UnicodeString upper = ToIcu(lower);
            upper.toUpper(locale);
            const QString capitals = FromIcu(upper);
            const QString capitalised = UpperFirstLetter(lower, locale);
            const bool asCapitalised = Spells(capitalised);
            // For a one-letter word the capitals equal the capitalised form, so the comparison
            // keeps it from counting as both and reaching Preferred.
            const bool inCapitals = capitals != capitalised && Spells(capitals);
            // A capitalised entry also accepts the word in capitals; where the dictionary
            // holds both ("Ikea", "IKEA"), its suggestion decides.
            if (asCapitalised && inCapitals)
                written = Preferred(lower, capitalised, capitals);
            else if (asCapitalised)
                written = capitalised;
            else if (inCapitals)
                written = capitals;
        }
        m_written.insert(lower, written);
        return written;
    }

private:
    struct CloseConverter {
        void operator()(UConverter* converter) const { ucnv_close(converter); }
    };

    struct Destroy {
        decltype(&Hunspell_destroy) destroy;
        void operator()(Hunhandle* handle) const { destroy(handle); }
    };

    // The suggestions of one call, handed back to Hunspell when done.
    class Suggestions {
    public:
        Suggestions(const HunspellLibrary& library, Hunhandle* handle, const std::string& word)
            : m_library(library), m_handle(handle) {
            m_count = library.suggest(handle, &m_list, word.c_str());
        }
        ~Suggestions() {
            if (m_list)
                m_library.freeList(m_handle, &m_list, m_count);
        }
        // Copying is deleted so exactly one destructor hands the list back to Hunspell.
        Suggestions(const Suggestions&) = delete;
        Suggestions& operator=(const Suggestions&) = delete;
        const char* const* begin() const { return m_list; }
        // A null list gives an empty range and a negative count is clamped to zero, so a range-for
        // over a failed call does nothing.
        const char* const* end() const { return m_list ? m_list + std::max(m_count, 0) : m_list; }

    private:
        const HunspellLibrary& m_library;
        Hunhandle* m_handle;
        char** m_list = nullptr;
        int m_count = 0;
    };

    // The handle starts empty; Load fills it with create.
    explicit Dictionary(const HunspellLibrary& library)
        : m_library(library), m_hunspell(nullptr, Destroy{library.destroy}) {}

    std::string Encoded(const QString& word) const {
        if (!m_converter)
            return word.toStdString();
        UErrorCode status = U_ZERO_ERROR;
        // Room for four bytes per UTF-16 unit plus four spare; any ICU failure returns an empty
        // string, which Spells reads as an unknown word.
        std::string out(static_cast<std::size_t>(word.size()) * 4 + 4, '\0');
        const int32_t length =
            ucnv_fromUChars(m_converter.get(), out.data(), static_cast<int32_t>(out.size()),
                            reinterpret_cast<const UChar*>(word.utf16()),
                            static_cast<int32_t>(word.size()), &status);
        if (U_FAILURE(status))
            return {};
        // length counts the bytes ICU wrote, without a terminator, so the spare bytes are cut off.
        out.resize(static_cast<std::size_t>(length));
        return out;
    }

    QString Decoded(const std::string& word) const {
        if (!m_converter)
            return QString::fromStdString(word);
        UErrorCode status = U_ZERO_ERROR;
        // Two UTF-16 units per input byte plus two spare; on failure the empty result never
        // matches either form in Preferred.
        std::u16string out(word.size() * 2 + 2, u'\0');
        const int32_t length =
            ucnv_toUChars(m_converter.get(), out.data(), static_cast<int32_t>(out.size()),
                          word.data(), static_cast<int32_t>(word.size()), &status);
        if (U_FAILURE(status))
            return {};
        return QString::fromUtf16(out.data(), length);
    }

    bool Spells(const QString& word) const {
        const std::string encoded = Encoded(word);
        // An empty encoding is never passed to Hunspell; a non-zero spell result means the word is
        // accepted.
        return !encoded.empty() && m_library.spell(m_hunspell.get(), encoded.c_str()) != 0;
    }

    QString Preferred(const QString& lower, const QString& capitalised, const QString& capitals) {
        // The temporary Suggestions lives until the loop ends, so the list is freed after the last
        // suggestion or on the early return. The first suggestion matching either form wins: a
        // dictionary suggesting "IKEA" first for "ikea" gives capitals, and no match keeps the
        // capitalised form.
        for (const char* suggestion : Suggestions(m_library, m_hunspell.get(), Encoded(lower))) {
            const QString text = Decoded(suggestion);
            if (text == capitals || text == capitalised)
                return text;
        }
        return capitalised;
    }

    const HunspellLibrary& m_library;
    std::unique_ptr<Hunhandle, Destroy> m_hunspell;
    std::unique_ptr<UConverter, CloseConverter> m_converter;
    // Lower-case word to written form; it is dropped only together with its dictionary.
    QHash<QString, QString> m_written;
};

// The dictionaries loaded so far, by path (an empty entry: none to be had), and the path
// each language and region came to. Hunspell is not safe to share between threads, and
// the cache is shared: one lock for both. The library is opened with the first dictionary
// and declared before the dictionaries, so that it outlives them.
struct Dictionaries {
    std::mutex lock;
    QString folder = QStringLiteral("/usr/share/hunspell");
    QString libraryName = QStringLiteral(ORVALIS_HUNSPELL_LIBRARY);
    std::unique_ptr<HunspellLibrary> library;
    QHash<QString, QString> pathOf; // "de|AT" -> "/usr/share/hunspell/de_AT"
    // A path whose load failed maps to a null pointer, so it is not retried until a setter clears
    // the map.
    std::unordered_map<QString, std::unique_ptr<Dictionary>> loaded;
};

Dictionaries& Shared() {
    // Constructed once on first use; C++ makes this initialisation of a function-local static
    // thread-safe.
    static Dictionaries dictionaries;
    return dictionaries;
}

QString PathFor(const QString& folder, const QString& language, const QString& region) {
    const QDir dir(folder);
    const QString primary = PrimaryLanguage(language);
    if (primary.isEmpty())
        return {};
    const auto has = [&dir](const QString& name) {
        return dir.exists(name + QStringLiteral(".dic")) &&
               dir.exists(name + QStringLiteral(".aff"));
    };
    QStringList names;
    // The part after the first "-" of the tag, cut at "_"; only a two-letter one is used, so
    // "zh-Hans" contributes nothing.
    QString tagRegion = language.section(u'-', 1, 1).section(u'_', 0, 0);
    if (!region.isEmpty())
        names.append(primary + u'_' + region.toUpper());
    if (tagRegion.size() == 2)
        names.append(primary + u'_' + tagRegion.toUpper());
    names.append(primary + u'_' + primary.toUpper());
    names.append(primary);
    // For "de-AT" with region "CH" the order is de_CH, de_AT, de_DE, de; the first name with both
    // a .dic and an .aff file wins.
    for (const QString& name : names) {
        if (has(name))
            return dir.filePath(name);
    }
    // Then any other region of the language, in name order.
    QStringList others =
        dir.entryList({primary + QStringLiteral("_*.dic")}, QDir::Files, QDir::Name);
    for (QString name : others) {
        // Removes ".dic" so the name fits has() and the returned path.
        name.chop(4);
        if (has(name))
            return dir.filePath(name);
    }
    return {};
}

// The language's dictionary, loaded on first use; null where there is none. The caller
// holds the lock.
Dictionary* DictionaryFor(Dictionaries& shared, const QString& language, const QString& region) {
    const QString key = language + u'|' + region;
    auto path = shared.pathOf.constFind(key);
    // An empty path is cached too, so a language with no dictionary is looked up on disk only
    // once.
    if (path == shared.pathOf.cend())
        path = shared.pathOf.insert(key, PathFor(shared.folder, language, region));
    if (path->isEmpty())
        return nullptr;
    auto found = shared.loaded.find(*path);
    if (found == shared.loaded.end()) {
        // The library is opened only when a first dictionary path is found; if it fails to open,
        // each path still gets an entry, holding null.
        if (!shared.library)
            shared.library = std::make_unique<HunspellLibrary>(shared.libraryName);
        found = shared.loaded.emplace(*path, Dictionary::Load(*shared.library, *path)).first;
    }
    return found->second.get();
}

bool IsWordPart(QChar c) {
    // Apostrophes, straight and typographic, keep "don't" or "l’eau" as one word.
    return c.isLetterOrNumber() || c.isMark() || c == u'\'' || c == u'\u2019';
}

bool IsLowerCaseWord(QStringView word) {
    bool letter = false;
    for (const QChar c : word) {
        // Any upper-case, title-case or digit character leaves the word as typed: "iPhone" and
        // "mp3" are never looked up.
        if (c.isUpper() || c.isTitleCase() || c.isDigit())
            return false;
        letter = letter || c.isLetter();
    }
    // At least one letter is needed, so a lone apostrophe is not a word.
    return letter;
}

// The words typed in lower case, as the dictionary writes them.
QString TrueCase(const QString& text, Dictionary& dictionary, const icu::Locale& locale) {
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    // Copies each non-word character as it is and handles each maximal run of word characters in
    // one step, so punctuation and spacing between words are kept.
    while (i < text.size()) {
        if (!IsWordPart(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && IsWordPart(text[end]))
            ++end;
        const QStringView word = QStringView(text).sliced(i, end - i);
        if (IsLowerCaseWord(word))
            out += dictionary.Written(word.toString(), locale);
        else
            out += word;
        i = end;
    }
    return out;
}

} // namespace

QuestionMark ParseQuestionMark(const QString& line) {
    // Whitespace is collapsed first; an empty line gives empty marks, one token is a closing mark,
    // two are opening then closing, and any tokens past the second are ignored.
    const QStringList marks = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (marks.isEmpty())
        return {};
    if (marks.size() == 1)
        return {{}, marks[0]};
    return {marks[0], marks[1]};
}

QuestionMark DefaultQuestionMark(const QString& language) {
    const QString primary = PrimaryLanguage(language);
    if (primary == u"ja" || primary == u"zh")
        return {{}, QString(QChar(kFullwidthQuestionMark))};
    if (primary == u"ar" || primary == u"fa" || primary == u"ur")
        return {{}, QString(QChar(kArabicQuestionMark))};
    if (primary == u"el")
        return {{}, QString(QChar(kGreekQuestionMark))};
    if (primary == u"es")
        return {QString(QChar(kInvertedQuestionMark)), QStringLiteral("?")};
    // Every other language, Spanish included, closes with the ASCII "?".
    return {{}, QStringLiteral("?")};
}

void SetDictionaryFolder(const QString& folder) {
    Dictionaries& shared = Shared();
    const std::lock_guard guard(shared.lock);
    shared.folder = folder;
    // Both caches depend on the folder; the opened library is kept.
    shared.pathOf.clear();
    shared.loaded.clear();
}

void SetHunspellLibrary(const QString& fileName) {
    Dictionaries& shared = Shared();
    const std::lock_guard guard(shared.lock);
    // The dictionaries are dropped before the library, since each holds a reference to it and its
    // destroy function; the path cache is kept, as paths do not depend on the library.
    shared.loaded.clear();
    shared.library.reset();
    shared.libraryName = fileName.isEmpty() ? QStringLiteral(ORVALIS_HUNSPELL_LIBRARY) : fileName;
}

QString DictionaryFolder() {
    Dictionaries& shared = Shared();
    const std::lock_guard guard(shared.lock);
    return shared.folder;
}

QString DictionaryPathFor(const QString& language, const QString& region) {
    // Reads the folder under the lock but scans it without, and neither reads nor fills the path
    // cache.
    return PathFor(DictionaryFolder(), language, region);
}

bool HasDictionary(const QString& language, const QString& region) {
    Dictionaries& shared = Shared();
    const std::lock_guard guard(shared.lock);
    return DictionaryFor(shared, language, region) != nullptr;
}

QString WriteHeading(const QString& phrase, const QString& language, const QString& region,
                     bool question, const QuestionMark& mark) {
    const icu::Locale locale = LocaleOf(language);
    QString text = phrase.trimmed();
    // Empty or blank input comes back empty, without any question mark.
    if (text.isEmpty())
        return text;
    {
        Dictionaries& shared = Shared();
        // The lock covers only the dictionary lookup and the word casing; the ICU title-casing
        // below runs without it.
        const std::lock_guard guard(shared.lock);
        if (Dictionary* dictionary = DictionaryFor(shared, language, region))
            text = TrueCase(text, *dictionary, locale);
    }
    if (question) {
        const QString primary = PrimaryLanguage(language);
        // The opening mark is added unless the text already starts with it, the closing one unless
        // the text ends in a question mark the language knows, so Spanish "qué es" becomes "¿qué
        // es?".
        if (!mark.opening.isEmpty() && !text.startsWith(mark.opening))
            text.prepend(mark.opening);
        if (!EndsWithQuestionMark(text, primary))
            text += mark.closing;
    }
    // Title-casing comes last so that it skips the opening mark: "¿qué es?" becomes "¿Qué es?".
    return UpperFirstLetter(text, locale);
}

} // namespace textout
