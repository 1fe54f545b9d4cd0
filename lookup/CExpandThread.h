#pragma once

#include "lookup/CLookupThread.h"
#include "lookup/ExpansionMerge.h"
#include "lookup/ExpansionResult.h"
#include "lookup/FetchAnswer.h"
#include "lookup/HostPacer.h"
#include "lookup/KeywordRequest.h"
#include "lookup/SuggestionTable.h"

#include <QByteArray>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// What one request of an expansion came to.
enum class ExpansionVerdict {
    Answered,       // an answer to merge
    Blocked,        // 403, 429, 503 or a redirect to the block page: stop at once, no retry
    Silent,         // no answer worth reading: counts as empty, the expansion goes on
    Insecure,       // the certificate did not verify: every further request would fail too
    NotSuggestions, // a page, not the service's answer (a consent or CAPTCHA page): a refusal
};
// table, when given, receives the suggestions of an Answered request, read in the
// engine's form.
ExpansionVerdict JudgeExpansionRequest(const lookup::FetchResult& fetched,
                                       lookup::SuggestionTable* table = nullptr,
                                       lookup::AnswerForm form = lookup::AnswerForm::ToolbarXml);

// The service's page for clients it blocks; an expansion never follows a redirect there.
bool IsBlockPage(const QUrl& url);

// An expansion: asks each engine of the source for every text of a plan, exactly as a
// search asks for one, one request at a time per engine, the next at least the pacing after
// the last request to the engine's host ended (whichever run sent it, see
// lookup::HostPacer), all over one connection per engine, holding g_lookupLock for the
// whole run (a cancel ends the wait for it too). Several engines run side by side, each on
// a thread and a connection of its own; one that stops leaves the others going. It merges
// the phrases of the answers and hands the result to the main window once, however it
// ends. Deletes itself when its thread ends.
class CExpandThread final : public CLookupThread {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPacing = lookup::kHostPacing;

    // The main window's side. ended runs on the main thread while the thread waits.
    struct Host {
        std::function<void(const lookup::ExpansionResult& result)> ended;
    };

    // serviceBase: where Google is asked.
    CExpandThread(Host host, QStringList plan, QByteArray serviceBase = lookup::kServiceBase,
                  std::chrono::milliseconds pacing = kPacing, lookup::QueryLocale locale = {});
    CExpandThread(Host host, QStringList plan, const lookup::ServiceBases& bases,
                  std::chrono::milliseconds pacing, lookup::QueryLocale locale);

    const QStringList& Plan() const { return m_plan; }

    // From the main thread: abandons the requests in flight and ends the expansion.
    void Cancel();

signals:
    // After each request, queued to the main thread: how far the expansion is (requests of
    // every engine).
    void progressed(int requestsDone, int keywords);
    // One engine of several stopped, and why; the others go on.
    void engineStopped(const QString& reason);

private:
    // One engine's answered requests, by their place in the plan.
    using Answers = std::vector<std::pair<int, std::unique_ptr<lookup::SuggestionTable>>>;

    int Lookup() override;
    // Asks one engine for the whole plan, on the calling thread, and hands its end over
    // into ended; kept, when given, receives its answers for the merge at the end.
    void RunEngine(int engineIndex, lookup::ExpansionResult::EngineRun& ended, Answers* kept);
    // Counts a request done, and its phrases (request numbered as in ExpansionResult).
    void Progress(int request, const lookup::SuggestionTable* answered);
    // Takes g_lookupLock once the lookup before has let it go; false, without the lock,
    // when the expansion was cancelled while it waited.
    bool WaitForLookupLock(std::unique_lock<std::mutex>& lock);

    Host m_host;
    const QStringList m_plan;
    const lookup::ServiceBases m_bases;
    const std::chrono::milliseconds m_pacing;
    const lookup::QueryLocale m_locale;
    const QList<lookup::Engine> m_engines;
    std::atomic<bool> m_cancelled{false};
    std::mutex m_waitLock;
    std::condition_variable m_wake; // Cancel() cuts the wait for g_lookupLock short

    std::mutex m_progressLock;
    int m_requestsDone = 0;           // guarded by m_progressLock
    lookup::KeywordMerge m_liveMerge; // guarded by m_progressLock; the result with one engine
};
