#include "lookup/ExpansionResult.h"

#include <QStringList>

namespace lookup {

using namespace Qt::StringLiterals;

namespace {

QString KeywordsFound(qsizetype count) {
    return count == 1 ? QStringLiteral("1 keyword") : QStringLiteral("%1 keywords").arg(count);
}

// What became of the list after a stop: with nothing found it was left as it was. before:
// when the phrases were found ("before it"); empty when others went on after the stop.
QString ListNote(qsizetype found, QLatin1StringView before, ListUse use) {
    if (found == 0)
        return QStringLiteral("No keyword was found; the list was kept.");
    // Added to a list, the phrases found are among its rows, not all of them.
    const QString note = use == ListUse::AddedTo
                             ? QStringLiteral("The list now also holds the %1 found%2.")
                             : QStringLiteral("The list holds the %1 found%2.");
    return note.arg(KeywordsFound(found), before.isEmpty() ? QString() : u' ' + before);
}

// Why a run stopped before its plan's end, said of subject; empty when it did not.
QString StopReason(const ExpansionResult::EngineRun& run, int planSize, const QString& subject) {
    switch (run.end) {
    case ExpansionResult::End::Done:
    case ExpansionResult::End::Cancelled:
        return {};
    case ExpansionResult::End::Blocked:
        return QStringLiteral("%1 refused request %2 of %3 (HTTP %4).")
            .arg(subject, QString::number(run.blockedRequest), QString::number(planSize),
                 QString::number(run.httpStatus));
    case ExpansionResult::End::Silent:
        return QStringLiteral("%1 did not answer %2 requests in a row.")
            .arg(subject, QString::number(kSilentRequestsToStop));
    case ExpansionResult::End::Insecure:
    case ExpansionResult::End::NoSession: {
        // Search's own words, which end in the certificate's errors for the first.
        const QString failure = run.failure.endsWith(u'.') ? run.failure : run.failure + u'.';
        return subject.startsWith(u"The ") ? failure : subject + QStringLiteral(": ") + failure;
    }
    case ExpansionResult::End::NotSuggestions:
        return QStringLiteral("%1 answered request %2 of %3 with a page instead of suggestions.")
            .arg(subject, QString::number(run.blockedRequest), QString::number(planSize));
    }
    return {};
}

// The one engine's run of a result whose fields are that run's.
ExpansionResult::EngineRun OnlyRun(const ExpansionResult& result) {
    ExpansionResult::EngineRun run;
    if (!result.engines.empty())
        run.engine = result.engines.front().engine;
    run.end = result.end;
    run.requestsSent = result.requestsSent;
    run.blockedRequest = result.blockedRequest;
    run.httpStatus = result.httpStatus;
    run.failure = result.failure;
    return run;
}

// How a message names an engine: Google alone is "the suggestion service", as it always was.
QString Subject(Engine engine, bool several) {
    if (!several && engine == Engine::Google)
        return QStringLiteral("The suggestion service");
    return EngineName(engine);
}

} // namespace

QString DescribeEngineStop(const ExpansionResult::EngineRun& run, int planSize) {
    return StopReason(run, planSize, Subject(run.engine, true));
}

QString DescribeExpansionEnd(const ExpansionResult& result, ListUse use) {
    const qsizetype found = static_cast<qsizetype>(result.keywords.size());
    if (result.engines.size() > 1 && result.end != ExpansionResult::End::Cancelled) {
        // The engines that stopped, each with its reason; the others went on.
        QStringList stops;
        bool onlySilence = true;
        bool anyWentOn = false;
        for (const ExpansionResult::EngineRun& run : result.engines) {
            if (const QString stop = DescribeEngineStop(run, result.planSize); !stop.isEmpty()) {
                stops.append(stop);
                onlySilence = onlySilence && run.end == ExpansionResult::End::Silent;
            } else {
                anyWentOn = true;
            }
        }
        // An engine that went on found phrases after the stops, not only before them.
        const QLatin1StringView before = anyWentOn     ? ""_L1
                                         : onlySilence ? "before"_L1
                                                       : "before it"_L1;
        if (!stops.isEmpty())
            return stops.join(u' ') + u' ' + ListNote(found, before, use);
    }
    switch (result.end) {
    case ExpansionResult::End::Done:
        return found == 0 ? QStringLiteral("The expansion found no keywords; the list was kept.")
                          : QString();
    case ExpansionResult::End::Cancelled:
        // The person pressed Cancel and knows; a box would only keep the window blocked.
        return {};
    case ExpansionResult::End::Silent:
    case ExpansionResult::End::Blocked:
    case ExpansionResult::End::Insecure:
    case ExpansionResult::End::NotSuggestions:
    case ExpansionResult::End::NoSession:
        break;
    }
    const ExpansionResult::EngineRun run = OnlyRun(result);
    return StopReason(run, result.planSize, Subject(run.engine, false)) + u' ' +
           ListNote(found,
                    result.end == ExpansionResult::End::Silent ? "before"_L1 : "before it"_L1, use);
}

QString FoundByText(const ExpandedKeyword& keyword, const QStringList& plan,
                    const ExpansionResult& result) {
    if (result.engines.size() <= 1 || result.planSize <= 0)
        return FoundByText(keyword, plan, result.requestsSent);
    QStringList parts;
    for (std::size_t engine = 0; engine < result.engines.size(); ++engine) {
        QStringList texts;
        for (const int request : keyword.requests) {
            if (request / result.planSize == static_cast<int>(engine))
                texts.append(plan.value(request % result.planSize));
        }
        if (!texts.isEmpty())
            parts.append(EngineName(result.engines[engine].engine) + QStringLiteral(" (") +
                         texts.join(QStringLiteral(", ")) + u')');
    }
    return QStringLiteral("Found by: ") + parts.join(QStringLiteral(", "));
}

} // namespace lookup
