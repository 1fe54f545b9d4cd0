#include "platform/HelpPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

constexpr auto kEmbeddedFolder = ":/orvalis/help";

QString InstalledHelpPage() {
    // bin/orvalis finds share/orvalis/help/index.html under the same prefix.
    const QDir binDir(QCoreApplication::applicationDirPath());
    const QString candidate = binDir.absoluteFilePath("../share/orvalis/help/index.html");
    return QFileInfo::exists(candidate) ? QFileInfo(candidate).canonicalFilePath() : QString();
}

// Writes one file of the embedded help into folder unless it is there already; false when
// it could not.
bool WriteEmbeddedFile(const QString& name, const QString& folder) {
    QFile embedded(QString::fromLatin1(kEmbeddedFolder) + u'/' + name);
    if (!embedded.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = embedded.readAll();
    const QString path = folder + u'/' + name;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

// The page and its pictures, written out where a browser can open them.
QString WriteEmbeddedCopy() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + "/orvalis";
    folder += QStringLiteral("/help");
    if (!QDir().mkpath(folder))
        return {};
    const QStringList names = QDir(QString::fromLatin1(kEmbeddedFolder)).entryList(QDir::Files);
    for (const QString& name : names) {
        if (!WriteEmbeddedFile(name, folder) && name == u"index.html")
            return {};
    }
    return names.contains(u"index.html") ? folder + QStringLiteral("/index.html") : QString();
}

} // namespace

QUrl HelpPageUrl() {
    // Found, or written out, once per run: every About box asks for it.
    static const QUrl url = [] {
        QString path = InstalledHelpPage();
        if (path.isEmpty())
            path = WriteEmbeddedCopy();
        return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
    }();
    return url;
}

} // namespace platform
