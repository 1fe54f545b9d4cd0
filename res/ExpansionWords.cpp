#include "res/ExpansionWords.h"

#include <QDir>
#include <QFile>

namespace res {

namespace {

constexpr auto kFolder = ":/orvalis/expansion";

} // namespace

QByteArray ExpansionWordList(const QString& language) {
    // A code names a file of the folder, never a path.
    if (language.isEmpty() || language.contains(u'/') || language.contains(u'.'))
        return {};
    QFile file(QStringLiteral("%1/%2.txt").arg(QLatin1String(kFolder), language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList ExpansionLanguages() {
    // The files are built in: listed once, where every list that opens would list them.
    static const QStringList languages = [] {
        QStringList names;
        for (const QString& name : QDir(QLatin1String(kFolder)).entryList({"*.txt"}, QDir::Files))
            names.append(name.chopped(4));
        names.sort();
        return names;
    }();
    return languages;
}

} // namespace res
