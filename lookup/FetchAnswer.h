#pragma once

#include "lookup/FetchResult.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace lookup {

class IFetchSession;

// What a run's fetches share: one kept-alive connection per host. Opens the network stack
// (the fetch module) if no fetch has yet. Made, used and destroyed on the thread that
// fetches.
class FetchConnection {
public:
    FetchConnection();
    ~FetchConnection();
    FetchConnection(const FetchConnection&) = delete;
    FetchConnection& operator=(const FetchConnection&) = delete;

    // Null where the network stack could not be opened: each fetch then ends as NoSession.
    IFetchSession* Session() const { return m_session.get(); }
    // Why it could not be opened; empty when it was.
    QString Problem() const { return m_problem; }

private:
    std::unique_ptr<IFetchSession> m_session;
    QString m_problem;
};

// The fetch module's file: the installed one (in the library folder's orvalis/, found from
// the program's folder), else where CMake built it, unless this names another; empty: those
// again. Opened on the first fetch after the call.
void SetFetchModule(const QString& path);

// One blocking HTTP GET of requestAddress with the program's user agent, the system's
// proxy setting, 2-second connect and silence time-outs and a 30-second limit on the
// whole transfer. Runs its own event loop; call it on a thread that is not running one.
// NoSession without an application object or where the fetch module cannot be opened.
FetchResult FetchAnswer(const QByteArray& requestAddress, const FetchOptions& options = {});

// The one-line message for a search that could not get an answer, or an empty text when
// the result is an answer the program should show (2xx status).
QString DescribeFetchFailure(const FetchResult& result);

} // namespace lookup
