#pragma once

#include "lookup/ExpansionMerge.h"
#include "lookup/KeywordRequest.h"

#include <QString>

#include <vector>

namespace lookup {

// How an expansion ended and what it found.
struct ExpansionResult {
    enum class End {
        Done,           // every request of the plan was answered
        Cancelled,      // the user stopped it
        Blocked,        // the service refused a request (403, 429, 503 or its block page)
        Silent,         // the service did not answer several requests in a row
        Insecure,       // the service's certificate did not verify
        NotSuggestions, // the service answered with a page that holds no suggestions
        NoSession,      // no network access could be set up; nothing was sent
    };

    // How one engine's part of the run ended.
    struct EngineRun {
        Engine engine = Engine::Google;
        End end = End::Done;
        int requestsSent = 0;
        int blockedRequest = 0;
        int httpStatus = 0;
        QString failure;
    };

    // With one engine, its run; with several, Done or Cancelled (each engine's end is in
    // engines) and the requests of all of them.
    End end = End::Done;
    int planSize = 0;
    int requestsSent = 0;   // the refused or last silent request included
    int blockedRequest = 0; // Blocked, NotSuggestions: which request, counted from 1
    int httpStatus = 0;     // Blocked: the status it was refused with
    QString failure;        // Insecure, NoSession: what a search there would have said
    std::vector<ExpandedKeyword> keywords; // ranked, at most kMostExpandedRows
    // Each engine asked, in the order of EnginesOf. A keyword's request number is the
    // engine's place in this list times planSize plus the request's place in the plan.
    std::vector<EngineRun> engines;
};

// Why an engine of a run of several stopped ("Bing refused request 9 of 60 (HTTP 429)."),
// for the progress window; empty when it did not stop.
QString DescribeEngineStop(const ExpansionResult::EngineRun& run, int planSize);

// "Found by ..." for a row: FoundByText's line with one engine; with several, the plan's
// texts per engine, "Found by: Google (heat pump a, heat pump c), Bing (heat pump a)".
QString FoundByText(const ExpandedKeyword& keyword, const QStringList& plan,
                    const ExpansionResult& result);

// Silent requests in a row that end an expansion.
inline constexpr int kSilentRequestsToStop = 3;

// What an expansion's phrases did to the list: filled it anew, or were added to its rows.
enum class ListUse { Filled, AddedTo };

// The message for an expansion's end: why the service stopped it, and what became of the
// list. Empty when it was done with phrases found, which fill the list, and whenever it was
// cancelled, waiting or running.
QString DescribeExpansionEnd(const ExpansionResult& result, ListUse use = ListUse::Filled);

} // namespace lookup
