#pragma once

#include "lookup/FetchResult.h"

#include <QByteArray>

// What the fetch module (orvalis_fetch: FetchSession.cpp) gives the program. It
// alone links Qt Network, which with what it pulls in (Kerberos, libproxy...) would slow
// every start; the program opens it on its first fetch.
namespace lookup {

// One run's network access: its fetches share one kept-alive connection. Made, used and
// deleted on one thread.
class IFetchSession {
public:
    IFetchSession() = default;
    IFetchSession(const IFetchSession&) = delete;
    IFetchSession& operator=(const IFetchSession&) = delete;
    virtual ~IFetchSession() = default;

    // lookup::FetchAnswer as described there; options.connection is not looked at.
    virtual FetchResult Fetch(const QByteArray& requestAddress, const FetchOptions& options) = 0;
};

// The module's one entry point, which makes a session the caller owns. The number in its
// name changes with this interface, FetchOptions or FetchResult: a module of another
// build is then refused rather than misread.
inline constexpr char kOpenFetchSessionSymbol[] = "orvalis_open_fetch_session_1";
using OpenFetchSessionFunction = IFetchSession* (*)();

} // namespace lookup

extern "C" lookup::IFetchSession* orvalis_open_fetch_session_1();
