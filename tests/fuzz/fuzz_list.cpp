// Feeds arbitrary bytes through the keyword list reader. The first byte picks the file's
// name, which decides what a file without a heading is; the rest is the file. A list
// opens within its limit, with trimmed phrases free of control characters, each phrase
// once, ranks from 1, and counters that read back as counts.
#include "lookup/KeywordListFile.h"
#include "platform/TextFold.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            return true;
    }
    return false;
}

void Check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::array<QString, 5> kNames{
        QStringLiteral("list.csv"), QStringLiteral("list.tsv"), QStringLiteral("list.txt"),
        QStringLiteral("Keyword Stats"), QString()};
    if (size == 0)
        return 0;
    const QString& name = kNames[data[0] % kNames.size()];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));

    const lookup::KeywordListFile file = lookup::ReadKeywordList(bytes, name);
    Check((file.error == lookup::ListFileError::None) != file.rows.isEmpty());
    Check(file.rows.size() <= lookup::kMostListRows);
    Check(file.leftOut >= 0 && (file.leftOut == 0 || file.rows.size() == lookup::kMostListRows));
    Check(!HasControlCharacter(file.keyword));
    QSet<QString> seen;
    for (const lookup::ListRow& row : file.rows) {
        Check(!row.phrase.isEmpty() && row.phrase == row.phrase.trimmed());
        Check(!HasControlCharacter(row.phrase) && !HasControlCharacter(row.counter));
        Check(row.rank > 0);
        const QString key = platform::FoldForCompare(row.phrase);
        Check(!seen.contains(key));
        seen.insert(key);
        if (const auto count = lookup::ParseListCount(row.counter))
            Check(*count >= 0);
    }
    if (const auto count = lookup::ParseListCount(QString::fromUtf8(bytes)))
        Check(*count >= 0);
    return 0;
}
