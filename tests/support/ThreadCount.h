#pragma once

#include <QDir>
#include <QString>

// The process's threads now. A network thread has finished when its wait returns, but
// OpenSSL frees each thread's random generators and error queue, and Qt its thread data,
// only as the thread exits: a test that fetched waits for this to fall back before the
// program ends, or that state is reported as leaked. A name look-up would leave one of
// Qt's pooled threads idling for half a minute, so the tests connect to addresses only.
inline int ThreadsRunning() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}
