/*
 * Runs an expansion: it takes g_lookupLock (giving up if cancelled while waiting), asks each
 * engine for every plan text in turn with per-host pacing, and sorts each reply through
 * JudgeExpansionRequest. With one engine, RunEngine runs on the calling thread and its live merge
 * becomes the result. With several, each engine gets its own QThread and connection, and their
 * kept answers are merged afterwards in engine order, then plan order. m_progressLock guards the
 * progress counts, the live merge and the hand-over of each engine's run. Each Lookup passes its
 * result to the host's ended callback once, on whichever path it returns.
 */
#include "lookup/CExpandThread.h"

#include "lookup/AnswerText.h"
#include "lookup/OpenSearchAnswer.h"
#include "lookup/ParseAnswer.h"

#include <QThread>

// The checks run in a fixed order: certificate failure, then no answer at all, then a stopped
// redirect, then blocking statuses, then other non-2xx statuses, and only then the body. For
// example, a 429 with a long body is Blocked and never parsed, while a 404 is Silent.
ExpansionVerdict JudgeExpansionRequest(const lookup::FetchResult& fetched,
                                       lookup::SuggestionTable* table, lookup::AnswerForm form) {
    if (fetched.failure == lookup::FetchResult::Failure::Insecure)
        return ExpansionVerdict::Insecure;
    if (fetched.outcome != lookup::FetchResult::Outcome::Answer)
        return ExpansionVerdict::Silent; // refused, closed before any header, time-out
    // A non-empty stoppedAt counts as a block whatever the status.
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
    if (fetched.httpStatus < 200 || fetched.httpStatus >= 300)
        return ExpansionVerdict::Silent;
    // The body is decoded once and both answer forms read it.
    const QByteArray decoded = lookup::DecodeAnswer(fetched.body, fetched.contentType);
    if (form == lookup::AnswerForm::OpenSearchJson) {
        // A short answer may be a whole one ("[\"q\",[]]"); what is not JSON is read as before.
        lookup::SuggestionTable parsed;
        // Without a caller's table the answer is parsed into a scratch table, so the verdict is
        // the same whether or not suggestions are wanted.
        if (lookup::ParseOpenSearchAnswer(decoded, table ? *table : parsed))
            return ExpansionVerdict::Answered;
        // If the JSON parse failed, a body of up to kLongestRejectedAnswer bytes counts as empty
        // and a longer one counts as a page.
        return fetched.body.size() <= lookup::kLongestRejectedAnswer
                   ? ExpansionVerdict::Silent
                   : ExpansionVerdict::NotSuggestions;
    }
    // For the XML form, a body that short is Silent before its content is looked at. A longer one
    // must contain "<toplevel" to be taken as an answer.
    if (fetched.body.size() <= lookup::kLongestRejectedAnswer)
        return ExpansionVerdict::Silent;
    if (!decoded.contains("<toplevel"))
        return ExpansionVerdict::NotSuggestions;
    if (table)
        lookup::ParseAnswer(decoded, *table);
    return ExpansionVerdict::Answered;
}

// Only the path is checked, so /sorry/ on any host matches.
bool IsBlockPage(const QUrl& url) {
    return url.path().startsWith(u"/sorry/");
}

CExpandThread::CExpandThread(Host host, QStringList plan, QByteArray serviceBase,
                             std::chrono::milliseconds pacing, lookup::QueryLocale locale)
    : CExpandThread(std::move(host), std::move(plan),
                    lookup::ServiceBases::WithGoogleAt(std::move(serviceBase)), pacing,
                    std::move(locale)) {}

CExpandThread::CExpandThread(Host host, QStringList plan, const lookup::ServiceBases& bases,
                             std::chrono::milliseconds pacing, lookup::QueryLocale locale)
    : m_host(std::move(host)), m_plan(std::move(plan)), m_bases(bases), m_pacing(pacing),
      m_locale(std::move(locale)), m_engines(lookup::EnginesOf(m_locale.source)) {}

void CExpandThread::Cancel() {
    {
        const std::lock_guard lock(m_waitLock);
        // The flag is stored under m_waitLock, so a waiter cannot test the predicate, miss the
        // store and then sleep past the notify.
        m_cancelled.store(true);
    }
    m_wake.notify_all();
    // This also cuts short a RunEngine waiting for its host turn, since WaitForTurn is given
    // &m_cancelled.
    lookup::HostPacer::Shared().WakeAll();
}

bool CExpandThread::WaitForLookupLock(std::unique_lock<std::mutex>& lock) {
    // A search may hold the lock for its whole transfer; a cancel must not wait that out.
    constexpr std::chrono::milliseconds kRetry{10};
    // The thread polls try_lock every 10 ms and sleeps on m_wake in between. wait_for returns true
    // once cancelled, and the lock is then left untaken.
    while (!lock.try_lock()) {
        std::unique_lock wait(m_waitLock);
        if (m_wake.wait_for(wait, kRetry, [this] { return m_cancelled.load(); }))
            return false;
    }
    return true;
}

void CExpandThread::Progress(int request, const lookup::SuggestionTable* answered) {
    const std::lock_guard lock(m_progressLock);
    ++m_requestsDone;
    if (answered)
        m_liveMerge.Add(request, *answered);
    // Under the lock, so that the counts reach the window in the order they grew.
    emit progressed(m_requestsDone, m_liveMerge.Count());
}

void CExpandThread::RunEngine(int engineIndex, lookup::ExpansionResult::EngineRun& ended,
                              Answers* kept) {
    const lookup::Engine engine = m_engines[engineIndex];
    lookup::ExpansionResult::EngineRun run;
    run.engine = engine;
    Answers answers;
    // One connection per engine: its requests share it, kept alive.
    lookup::FetchConnection connection;
    lookup::FetchOptions options;
    options.connection = &connection;
    options.cancelled = &m_cancelled;
    options.stopAtRedirect = IsBlockPage;

    const QByteArray& base = m_bases[engine];
    const QString host = lookup::HostPacer::HostOf(base);
    const lookup::AnswerForm form = lookup::AnswerFormOf(engine);
    const int planSize = static_cast<int>(m_plan.size());
    // This counts consecutive Silent verdicts; any answered request sets it back to zero.
    int silentInARow = 0;
    // No request could ever be sent: Search's words, at once, and no turn taken from the
    // host's next asker.
    if (!connection.Session()) {
        run.end = lookup::ExpansionResult::End::NoSession;
        run.failure = lookup::DescribeFetchFailure(lookup::FetchResult{});
    }
    // The loop runs only while run.end still holds Done, so the NoSession end set above skips it
    // and requestsSent stays 0.
    for (int request = 0; run.end == lookup::ExpansionResult::End::Done && request < planSize;
         ++request) {
        // The gap also holds after the request of a search or another run.
        lookup::HostPacer::Turn turn =
            lookup::HostPacer::Shared().WaitForTurn(host, m_pacing, &m_cancelled);
        if (!turn) {
            run.end = lookup::ExpansionResult::End::Cancelled;
            break;
        }
        QByteArray keyword = m_plan[request].toUtf8();
        lookup::NormalizeKeyword(keyword);
        const lookup::FetchResult fetched = lookup::FetchAnswer(
            lookup::BuildEngineRequestAddress(engine, keyword, base, m_locale), options);
        // The turn is released right after the fetch, so the next asker's gap counts from the end
        // of this request.
        turn.Release();
        // A cancel during the fetch ends the run before the request is judged, counted or
        // reported.
        if (m_cancelled.load()) {
            run.end = lookup::ExpansionResult::End::Cancelled;
            break;
        }
        // requestsSent counts only requests whose reply got past the cancel check.
        run.requestsSent = request + 1;
        auto table = std::make_unique<lookup::SuggestionTable>();
        const ExpansionVerdict verdict = JudgeExpansionRequest(fetched, table.get(), form);
        if (verdict == ExpansionVerdict::Blocked || verdict == ExpansionVerdict::NotSuggestions) {
            run.end = verdict == ExpansionVerdict::Blocked
                          ? lookup::ExpansionResult::End::Blocked
                          : lookup::ExpansionResult::End::NotSuggestions;
            // blockedRequest is 1-based: a stop on the first request stores 1.
            run.blockedRequest = request + 1;
            run.httpStatus = fetched.httpStatus;
            break;
        }
        if (verdict == ExpansionVerdict::Insecure) {
            run.end = lookup::ExpansionResult::End::Insecure;
            run.failure = lookup::DescribeFetchFailure(fetched);
            break;
        }
        if (verdict == ExpansionVerdict::Silent) {
            // The silent request that reaches kSilentRequestsToStop ends the run without a
            // Progress call, so requestsDone stays one below the requests sent.
            if (++silentInARow == lookup::kSilentRequestsToStop) {
                run.end = lookup::ExpansionResult::End::Silent;
                break;
            }
            // Requests are numbered across engines as engineIndex * planSize + request. With a
            // 50-text plan, engine 1's third request is 52.
            Progress(engineIndex * planSize + request, nullptr);
        } else {
            silentInARow = 0;
            Progress(engineIndex * planSize + request, table.get());
            // The table is moved only after Progress has read it.
            if (kept)
                answers.emplace_back(request, std::move(table));
        }
    }
    // kept is non-null only when several engines run, so engineStopped is emitted only when other
    // engines are still going.
    if (kept) {
        if (const QString stop = lookup::DescribeEngineStop(run, planSize); !stop.isEmpty())
            emit engineStopped(stop);
    }
    // Handed over under the lock that the expansion thread takes to read them, which
    // ThreadSanitizer sees, unlike the end of a QThread.
    const std::lock_guard lock(m_progressLock);
    ended = std::move(run);
    if (kept)
        *kept = std::move(answers);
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

    result.engines.resize(static_cast<std::size_t>(m_engines.size()));
    // A lone engine runs on this thread with no kept answers. Its fields are copied into the
    // overall result, and m_liveMerge is the ranking.
    if (m_engines.size() == 1) {
        RunEngine(0, result.engines.front(), nullptr);
        const lookup::ExpansionResult::EngineRun& run = result.engines.front();
        result.end = run.end;
        result.requestsSent = run.requestsSent;
        result.blockedRequest = run.blockedRequest;
        result.httpStatus = run.httpStatus;
        result.failure = run.failure;
        // The live merge is read under the same lock that Progress writes it under.
        const std::lock_guard progress(m_progressLock);
        result.keywords = m_liveMerge.Ranked();
    } else {
        // Side by side: each engine on a thread of its own, so the run takes as long as the
        // slowest engine, not as long as all of them.
        std::vector<Answers> answers(static_cast<std::size_t>(m_engines.size()));
        std::vector<std::unique_ptr<QThread>> threads;
        for (int engine = 0; engine < m_engines.size(); ++engine) {
            const auto slot = static_cast<std::size_t>(engine);
            // Each thread writes only its own slot of result.engines and answers. Both vectors
            // outlive the threads, because every thread is waited on before they are read.
            threads.emplace_back(QThread::create([this, engine, slot, &result, &answers] {
                RunEngine(engine, result.engines[slot], &answers[slot]);
            }));
            threads.back()->start();
        }
        for (const std::unique_ptr<QThread>& thread : threads)
            thread->wait();
        const std::lock_guard handedOver(m_progressLock);
        // Merged engine by engine, in plan order, so that ties rank the same in every run.
        lookup::KeywordMerge merge;
        // Numbering matches Progress, engine * planSize + request, so ties break in the same order
        // in every run.
        for (std::size_t engine = 0; engine < answers.size(); ++engine) {
            for (const auto& [request, table] : answers[engine])
                merge.Add(static_cast<int>(engine) * result.planSize + request, *table);
        }
        result.keywords = merge.Ranked();
        // With several engines the overall end is only Done or Cancelled. Each engine's own stop
        // stays in result.engines.
        result.end = m_cancelled.load() ? lookup::ExpansionResult::End::Cancelled
                                        : lookup::ExpansionResult::End::Done;
        // requestsSent is summed over every engine's run.
        for (const lookup::ExpansionResult::EngineRun& run : result.engines)
            result.requestsSent += run.requestsSent;
    }
    CallHost(m_host.ended, result);
    return 0;
}
