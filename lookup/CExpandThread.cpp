#include "lookup/CExpandThread.h"

#include "lookup/AnswerText.h"
#include "lookup/ExpansionMerge.h"
#include "lookup/ParseAnswer.h"
#include "lookup/SuggestionTable.h"

#include <QNetworkAccessManager>

#include <memory>

ExpansionVerdict JudgeExpansionRequest(const lookup::FetchResult& fetched, QByteArray* answer) {
    if (fetched.failure == lookup::FetchResult::Failure::Insecure)
        return ExpansionVerdict::Insecure;
    if (fetched.outcome != lookup::FetchResult::Outcome::Answer)
        return ExpansionVerdict::Silent; // refused, closed before any header, time-out
    if (!fetched.stoppedAt.isEmpty())
        return ExpansionVerdict::Blocked;
    switch (fetched.httpStatus) {
    case 403:
    case 429:
    case 503:
        return ExpansionVerdict::Blocked;
    default:
        break;
    }
    if (fetched.httpStatus < 200 || fetched.httpStatus >= 300 ||
        fetched.body.size() <= lookup::kLongestRejectedAnswer)
        return ExpansionVerdict::Silent;
    QByteArray decoded = lookup::DecodeAnswer(fetched.body, fetched.contentType);
    if (!decoded.contains("<toplevel"))
        return ExpansionVerdict::NotSuggestions;
    if (answer)
        *answer = std::move(decoded);
    return ExpansionVerdict::Answered;
}

bool IsBlockPage(const QUrl& url) {
    return url.path().startsWith(u"/sorry/");
}

CExpandThread::CExpandThread(Host host, QStringList plan, QByteArray serviceBase,
                             std::chrono::milliseconds pacing, lookup::QueryLocale locale)
    : m_host(std::move(host)), m_plan(std::move(plan)), m_serviceBase(std::move(serviceBase)),
      m_pacing(pacing), m_locale(std::move(locale)) {}

void CExpandThread::Cancel() {
    {
        const std::lock_guard lock(m_waitLock);
        m_cancelled.store(true);
    }
    m_wake.notify_all();
    lookup::HostPacer::Shared().WakeAll();
}

bool CExpandThread::WaitForLookupLock(std::unique_lock<std::mutex>& lock) {
    // A search may hold the lock for its whole transfer; a cancel must not wait that out.
    constexpr std::chrono::milliseconds kRetry{10};
    while (!lock.try_lock()) {
        std::unique_lock wait(m_waitLock);
        if (m_wake.wait_for(wait, kRetry, [this] { return m_cancelled.load(); }))
            return false;
    }
    return true;
}

int CExpandThread::Lookup() {
    lookup::ExpansionResult result;
    result.planSize = static_cast<int>(m_plan.size());
    std::unique_lock lock(g_lookupLock, std::defer_lock);
    if (!WaitForLookupLock(lock)) {
        result.end = lookup::ExpansionResult::End::Cancelled;
        CallHost(m_host.ended, result);
        return 0;
    }

    // One manager for the run: its requests share one kept-alive connection.
    QNetworkAccessManager manager;
    lookup::FetchOptions options;
    options.manager = &manager;
    options.cancelled = &m_cancelled;
    options.stopAtRedirect = IsBlockPage;

    lookup::KeywordMerge merge;
    const auto table = std::make_unique<lookup::SuggestionTable>();
    int silentInARow = 0;
    const QString host = lookup::HostPacer::HostOf(m_serviceBase);
    for (int request = 0; request < result.planSize; ++request) {
        // The gap also holds after the request of a search or another run.
        lookup::HostPacer::Turn turn =
            lookup::HostPacer::Shared().WaitForTurn(host, m_pacing, &m_cancelled);
        if (!turn) {
            result.end = lookup::ExpansionResult::End::Cancelled;
            break;
        }
        QByteArray keyword = m_plan[request].toUtf8();
        lookup::NormalizeKeyword(keyword);
        const lookup::FetchResult fetched = lookup::FetchAnswer(
            lookup::BuildRequestAddress(keyword, m_serviceBase, m_locale), options);
        turn.Release();
        if (m_cancelled.load()) {
            result.end = lookup::ExpansionResult::End::Cancelled;
            break;
        }
        result.requestsSent = request + 1;
        QByteArray answer;
        const ExpansionVerdict verdict = JudgeExpansionRequest(fetched, &answer);
        if (verdict == ExpansionVerdict::Blocked || verdict == ExpansionVerdict::NotSuggestions) {
            result.end = verdict == ExpansionVerdict::Blocked
                             ? lookup::ExpansionResult::End::Blocked
                             : lookup::ExpansionResult::End::NotSuggestions;
            result.blockedRequest = request + 1;
            result.httpStatus = fetched.httpStatus;
            break;
        }
        if (verdict == ExpansionVerdict::Insecure) {
            result.end = lookup::ExpansionResult::End::Insecure;
            result.failure = lookup::DescribeFetchFailure(fetched);
            break;
        }
        if (verdict == ExpansionVerdict::Silent) {
            if (++silentInARow == lookup::kSilentRequestsToStop) {
                result.end = lookup::ExpansionResult::End::Silent;
                break;
            }
        } else {
            silentInARow = 0;
            table->Clear();
            lookup::ParseAnswer(answer, *table);
            merge.Add(request, *table);
        }
        emit progressed(request + 1, merge.Count());
    }
    result.keywords = merge.Ranked();
    CallHost(m_host.ended, result);
    return 0;
}
