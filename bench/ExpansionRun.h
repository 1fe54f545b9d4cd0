#pragma once

#include "lookup/CExpandThread.h"
#include "lookup/CLookupThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

// The wall time of one whole expansion, from its start to its end, made by `make` with the
// host that hears the end; waits for its threads to be gone. Leaves the program when the
// expansion did not send all `requests` requests and end as done: a figure of a run cut
// short would mean nothing.
inline double TimeExpansion(const std::function<CExpandThread*(CExpandThread::Host)>& make,
                            qsizetype requests) {
    std::optional<lookup::ExpansionResult> result;
    CExpandThread::Host host;
    host.ended = [&result](const lookup::ExpansionResult& ended) { result = ended; };
    QElapsedTimer clock;
    clock.start();
    make(std::move(host))->start();
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    while (CLookupThread::RunningCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (result->end != lookup::ExpansionResult::End::Done || result->requestsSent != requests) {
        std::fprintf(stderr, "the expansion did not run to its end\n");
        std::exit(1);
    }
    return ms;
}
