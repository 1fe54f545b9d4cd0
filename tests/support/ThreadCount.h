#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// The process's threads now, but for Qt's pool of name look-ups, which idles for half a
// minute and never touches TLS. A
// network thread has finished when its wait returns, but OpenSSL frees each thread's
// random generators and error queue only as the thread exits: a test that fetched waits
// for this to fall back before the program ends, or that state is left over.
inline int ThreadsRunning() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int count = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && !name.readAll().startsWith("Thread (pooled)"))
            ++count;
    }
    return count;
}
