#include "lookup/ExpansionResult.h"

namespace lookup {

using namespace Qt::StringLiterals;

namespace {

QString KeywordsFound(qsizetype count) {
    return count == 1 ? QStringLiteral("1 keyword") : QStringLiteral("%1 keywords").arg(count);
}

// What became of the list after a stop: with nothing found it was left as it was.
QString ListNote(qsizetype found, QLatin1StringView before, ListUse use) {
    if (found == 0)
        return QStringLiteral("No keyword was found; the list was kept.");
    // Added to a list, the phrases found are among its rows, not all of them.
    const QString note = use == ListUse::AddedTo
                             ? QStringLiteral("The list now also holds the %1 found %2.")
                             : QStringLiteral("The list holds the %1 found %2.");
    return note.arg(KeywordsFound(found), before);
}

// Why the expansion stopped before its plan's end; empty when it did not.
QString StopReason(const ExpansionResult& result) {
    switch (result.end) {
    case ExpansionResult::End::Done:
    case ExpansionResult::End::Cancelled:
        return {};
    case ExpansionResult::End::Blocked:
        return QStringLiteral("The suggestion service refused request %1 of %2 (HTTP %3).")
            .arg(result.blockedRequest)
            .arg(result.planSize)
            .arg(result.httpStatus);
    case ExpansionResult::End::Silent:
        return QStringLiteral("The suggestion service did not answer %1 requests in a row.")
            .arg(kSilentRequestsToStop);
    case ExpansionResult::End::Insecure:
        // Search's own words, which end in the certificate's errors.
        return result.failure.endsWith(u'.') ? result.failure : result.failure + u'.';
    case ExpansionResult::End::NotSuggestions:
        return QStringLiteral("The suggestion service answered request %1 of %2 with a page "
                              "instead of suggestions.")
            .arg(result.blockedRequest)
            .arg(result.planSize);
    }
    return {};
}

} // namespace

QString DescribeExpansionEnd(const ExpansionResult& result, ListUse use) {
    const qsizetype found = static_cast<qsizetype>(result.keywords.size());
    switch (result.end) {
    case ExpansionResult::End::Done:
        return found == 0 ? QStringLiteral("The expansion found no keywords; the list was kept.")
                          : QString();
    case ExpansionResult::End::Cancelled:
        // The person pressed Cancel and knows; a box would only keep the window blocked.
        return {};
    case ExpansionResult::End::Silent:
        return StopReason(result) + u' ' + ListNote(found, "before"_L1, use);
    case ExpansionResult::End::Blocked:
    case ExpansionResult::End::Insecure:
    case ExpansionResult::End::NotSuggestions:
        break;
    }
    return StopReason(result) + u' ' + ListNote(found, "before it"_L1, use);
}

} // namespace lookup
