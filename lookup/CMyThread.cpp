#include "lookup/CMyThread.h"

#include "lookup/AnswerText.h"
#include "lookup/ExpansionMerge.h"
#include "lookup/FetchAnswer.h"
#include "lookup/OpenSearchAnswer.h"
#include "lookup/ParseAnswer.h"
#include "res/ResourceIds.h"

#include <QStringList>

#include <algorithm>

namespace {

int ExitCodeOf(const lookup::FetchResult& fetched) {
    switch (fetched.outcome) {
    case lookup::FetchResult::Outcome::NoSession:
        return CMyThread::kExitNoSession;
    case lookup::FetchResult::Outcome::AddressNotOpened:
        return CMyThread::kExitAddressNotOpened;
    case lookup::FetchResult::Outcome::Answer:
        break;
    }
    return CMyThread::kExitRefused;
}

const QString kNotAnAnswer =
    QStringLiteral("The suggestion service answered with a page instead of suggestions.");

// What an answer that arrived held: its suggestions, read into table; nothing (a short or
// empty answer); or a page that is no answer of the engine's form.
enum class Reading { Read, Empty, NotAnswer };

Reading ReadAnswer(const lookup::FetchResult& fetched, lookup::Engine engine,
                   lookup::SuggestionTable& table) {
    const bool shortAnswer = fetched.body.size() <= lookup::kLongestRejectedAnswer;
    if (lookup::AnswerFormOf(engine) == lookup::AnswerForm::OpenSearchJson) {
        // A whole answer may be short ("[\"q\",[]]"); what is not JSON is judged as before.
        if (lookup::ParseOpenSearchAnswer(lookup::DecodeAnswer(fetched.body, fetched.contentType),
                                          table))
            return Reading::Read;
        return shortAnswer ? Reading::Empty : Reading::NotAnswer;
    }
    if (shortAnswer)
        return Reading::Empty;
    lookup::ParseAnswer(lookup::DecodeAnswer(fetched.body, fetched.contentType), table);
    return Reading::Read;
}

} // namespace

CMyThread::CMyThread(Host host, QByteArray serviceBase, lookup::QueryLocale locale,
                     std::chrono::milliseconds pacing)
    : CMyThread(std::move(host), lookup::ServiceBases::WithGoogleAt(std::move(serviceBase)),
                std::move(locale), pacing) {}

CMyThread::CMyThread(Host host, const lookup::ServiceBases& bases, lookup::QueryLocale locale,
                     std::chrono::milliseconds pacing)
    : m_host(std::move(host)), m_bases(bases), m_locale(std::move(locale)), m_pacing(pacing),
      m_table(std::make_shared<lookup::SuggestionTable>()) {}

lookup::FetchResult CMyThread::Ask(lookup::Engine engine) {
    const QByteArray& base = m_bases[engine];
    lookup::HostPacer::Turn turn =
        lookup::HostPacer::Shared().WaitForTurn(lookup::HostPacer::HostOf(base), m_pacing);
    return lookup::FetchAnswer(
        lookup::BuildEngineRequestAddress(engine, m_keyword, base, m_locale));
}

int CMyThread::Lookup() {
    std::unique_lock lock(g_lookupLock);
    // The main thread may read this table during another worker's notice, but only
    // while this one waits above; from here on only this thread writes it.
    m_table->Clear();

    lookup::NormalizeKeyword(m_keyword);
    const QList<lookup::Engine> engines = lookup::EnginesOf(m_locale.source);
    if (engines.size() > 1)
        return LookupAll(engines);
    const lookup::Engine engine = engines.front();
    lookup::FetchResult fetched = Ask(engine);

    if (const QString failure = lookup::DescribeFetchFailure(fetched); !failure.isEmpty()) {
        CallHost(m_host.searchFailed, failure);
        return ExitCodeOf(fetched);
    }

    switch (ReadAnswer(fetched, engine, *m_table)) {
    case Reading::NotAnswer:
        CallHost(m_host.searchFailed, kNotAnAnswer);
        return kExitNotAnswer;
    case Reading::Empty:
        CallHost(m_host.showMessage, QStringLiteral("Server returned zero data"));
        break;
    case Reading::Read:
        break;
    }

    CallHost(m_host.sendCommand,
             res::MakeCommandParam(res::ID_SEARCH_DONE, res::SEARCH_DONE_NOTIFICATION), 0);
    return kExitDone; // the answer is released before the lock, which was taken first
}

int CMyThread::LookupAll(const QList<lookup::Engine>& engines) {
    lookup::KeywordMerge merge;
    QStringList failures;
    int exitCode = kExitDone;
    int answered = 0;
    for (int place = 0; place < engines.size(); ++place) {
        const lookup::Engine engine = engines[place];
        const lookup::FetchResult fetched = Ask(engine);
        QString failure = lookup::DescribeFetchFailure(fetched);
        lookup::SuggestionTable table;
        if (failure.isEmpty() && ReadAnswer(fetched, engine, table) == Reading::NotAnswer)
            failure = kNotAnAnswer;
        if (!failure.isEmpty()) {
            failures.append(lookup::EngineName(engine) + QStringLiteral(": ") + failure);
            if (exitCode == kExitDone)
                exitCode = failure == kNotAnAnswer ? kExitNotAnswer : ExitCodeOf(fetched);
            continue;
        }
        ++answered;
        merge.Add(place, table);
    }
    if (answered == 0) {
        CallHost(m_host.searchFailed, failures.join(u'\n'));
        return exitCode;
    }
    // Found by more engines first, as an expansion ranks.
    const std::vector<lookup::ExpandedKeyword> ranked = merge.Ranked();
    const int count =
        std::min(static_cast<int>(ranked.size()), lookup::SuggestionTable::kSlotCount);
    for (int slot = 0; slot < count; ++slot) {
        m_table->suggestions[slot] = ranked[static_cast<std::size_t>(slot)].text;
        m_table->popularities[slot] = ranked[static_cast<std::size_t>(slot)].counter;
    }
    m_table->count = count;
    CallHost(m_host.sendCommand,
             res::MakeCommandParam(res::ID_SEARCH_DONE, res::SEARCH_DONE_NOTIFICATION), 0);
    // The list shows what the others found; the user learns which engine is missing.
    if (!failures.isEmpty())
        CallHost(m_host.showMessage, failures.join(u'\n'));
    return kExitDone;
}
