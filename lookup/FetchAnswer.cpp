#include "lookup/FetchAnswer.h"

#include "lookup/FetchSession.h"
#include "platform/OpenedLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <mutex>
#include <optional>

namespace lookup {

namespace {

// The fetch module, opened once: kept open until the process ends, as the sessions it made
// run its code.
class FetchModule {
public:
    explicit FetchModule(const QStringList& paths) {
        for (const QString& path : paths) {
            if (!QFile::exists(path)) {
                m_problem = path + QStringLiteral(": no such file");
                continue;
            }
            platform::OpenedLibrary& library = m_library.emplace(path);
            if (library.Resolve(m_open, kOpenFetchSessionSymbol)) {
                m_problem.clear();
                return;
            }
            m_problem = library.Problem();
        }
    }

    OpenFetchSessionFunction Open() const { return m_open; }
    QString Problem() const { return m_problem; }

private:
    std::optional<platform::OpenedLibrary> m_library;
    OpenFetchSessionFunction m_open = nullptr;
    QString m_problem;
};

struct ModuleState {
    std::mutex lock;
    QString path; // set by SetFetchModule; empty: the installed or the built one
    std::unique_ptr<FetchModule> module;
};

ModuleState& Shared() {
    static ModuleState state;
    return state;
}

// The installed module first: a program run from the build tree has none beside it. The
// program's folder is read from the link the kernel keeps, as a worker may ask while the
// main thread reads QCoreApplication's unguarded cache of the same.
QStringList ModulePaths(const QString& chosen) {
    if (!chosen.isEmpty())
        return {chosen};
    QStringList paths;
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (!program.isEmpty()) {
        paths.append(
            QFileInfo(program).dir().filePath(QStringLiteral(ORVALIS_FETCH_MODULE_INSTALLED)));
    }
    paths.append(QStringLiteral(ORVALIS_FETCH_MODULE_BUILT));
    return paths;
}

} // namespace

FetchConnection::FetchConnection() {
    // Without an application object there is no event loop to drive a transfer.
    if (!QCoreApplication::instance()) {
        m_problem = QStringLiteral("no application object");
        return;
    }
    OpenFetchSessionFunction open = nullptr;
    {
        ModuleState& shared = Shared();
        const std::lock_guard guard(shared.lock);
        if (!shared.module)
            shared.module = std::make_unique<FetchModule>(ModulePaths(shared.path));
        open = shared.module->Open();
        m_problem = shared.module->Problem();
    }
    if (open)
        m_session.reset(open());
}

FetchConnection::~FetchConnection() = default;

void SetFetchModule(const QString& path) {
    ModuleState& shared = Shared();
    const std::lock_guard guard(shared.lock);
    shared.path = path;
    shared.module.reset();
}

FetchResult FetchAnswer(const QByteArray& requestAddress, const FetchOptions& options) {
    // Without an application object there is no event loop to drive a transfer.
    if (!QCoreApplication::instance())
        return {};
    std::unique_ptr<FetchConnection> own;
    FetchConnection* connection = options.connection;
    if (!connection) {
        own = std::make_unique<FetchConnection>();
        connection = own.get();
    }
    if (IFetchSession* session = connection->Session())
        return session->Fetch(requestAddress, options);
    FetchResult result;
    result.errorText =
        QStringLiteral("The network module could not be opened: ") + connection->Problem();
    return result;
}

QString DescribeFetchFailure(const FetchResult& result) {
    switch (result.outcome) {
    case FetchResult::Outcome::NoSession:
        return QStringLiteral("Could not open a network session.");
    case FetchResult::Outcome::AddressNotOpened:
        switch (result.failure) {
        case FetchResult::Failure::TimedOut:
            return QStringLiteral("The suggestion service did not answer in time.");
        case FetchResult::Failure::TooManyRedirects:
            return QStringLiteral("The suggestion service redirected the request too many times.");
        case FetchResult::Failure::Insecure:
            return QStringLiteral("The connection to the suggestion service is not secure: ") +
                   result.sslErrors;
        case FetchResult::Failure::None:
        case FetchResult::Failure::Cancelled:
        case FetchResult::Failure::ConnectionRefused:
        case FetchResult::Failure::HostNotFound:
        case FetchResult::Failure::Other:
            break;
        }
        return QStringLiteral("Could not reach the suggestion service.");
    case FetchResult::Outcome::Answer:
        break;
    }
    if (result.httpStatus >= 200 && result.httpStatus < 300)
        return {};
    return QStringLiteral("The suggestion service refused the request (HTTP %1).")
        .arg(result.httpStatus);
}

} // namespace lookup
