#pragma once

#include "lookup/ExpansionMerge.h"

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
    };

    End end = End::Done;
    int planSize = 0;
    int requestsSent = 0;                  // the refused or last silent request included
    int blockedRequest = 0;                // Blocked, NotSuggestions: which request, counted from 1
    int httpStatus = 0;                    // Blocked: the status it was refused with
    QString failure;                       // Insecure: what a search there would have said
    std::vector<ExpandedKeyword> keywords; // ranked, at most kMostExpandedRows
};

// Silent requests in a row that end an expansion.
inline constexpr int kSilentRequestsToStop = 3;

// What an expansion's phrases did to the list: filled it anew, or were added to its rows.
enum class ListUse { Filled, AddedTo };

// The message for an expansion's end: why the service stopped it, and what became of the
// list. Empty when it was done with phrases found, which fill the list, and whenever it was
// cancelled, waiting or running.
QString DescribeExpansionEnd(const ExpansionResult& result, ListUse use = ListUse::Filled);

} // namespace lookup
