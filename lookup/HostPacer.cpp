/*
 * Paces requests per host under one mutex: WaitForTurn loops until the host has no request in
 * flight and the gap has passed since its last end, then marks it in flight and returns a Turn.
 * When that Turn is released, reassigned or destroyed, Ended records the end time and wakes every
 * waiter so each checks its host again. A move leaves the source Turn with no pacer, so each
 * granted turn ends its host's request once.
 */
#include "lookup/HostPacer.h"

#include <QUrl>

#include <utility>

namespace lookup {

HostPacer& HostPacer::Shared() {
    static HostPacer pacer;
    return pacer;
}

HostPacer::Turn::Turn(Turn&& other) noexcept
    : m_pacer(std::exchange(other.m_pacer, nullptr)), m_host(std::move(other.m_host)) {}

HostPacer::Turn& HostPacer::Turn::operator=(Turn&& other) noexcept {
    if (this != &other) {
        Release();
        m_pacer = std::exchange(other.m_pacer, nullptr);
        m_host = std::move(other.m_host);
    }
    return *this;
}

HostPacer::Turn::~Turn() {
    Release();
}

void HostPacer::Turn::Release() {
    // Clearing the pointer first makes a second Release, or one on a moved-from or empty turn, do
    // nothing.
    if (HostPacer* pacer = std::exchange(m_pacer, nullptr))
        pacer->Ended(m_host);
}

HostPacer::Turn HostPacer::WaitForTurn(const QString& host, std::chrono::milliseconds gap,
                                       const std::atomic<bool>* cancelled) {
    const auto isCancelled = [cancelled] { return cancelled && cancelled->load(); };
    std::unique_lock lock(m_lock);
    for (;;) {
        if (isCancelled())
            return {};
        HostState& state = m_hosts[host];
        if (state.inFlight) {
            m_changed.wait(lock);
            continue;
        }
        const auto due = state.lastEnded + gap;
        // The first request to a host goes at once. Otherwise, with a 300 ms gap and an end at
        // t=1000, a wait at t=1100 sleeps until 1300 or a notify, then checks again.
        if (!state.everAsked || std::chrono::steady_clock::now() >= due) {
            state.inFlight = true;
            state.everAsked = true;
            return Turn(this, host);
        }
        m_changed.wait_until(lock, due);
    }
}

void HostPacer::WakeAll() {
    // Taken so that a wait between its look at the flag and its sleep cannot miss this.
    { const std::lock_guard lock(m_lock); }
    m_changed.notify_all();
}

void HostPacer::Ended(const QString& host) {
    {
        const std::lock_guard lock(m_lock);
        HostState& state = m_hosts[host];
        state.inFlight = false;
        state.lastEnded = std::chrono::steady_clock::now();
    }
    m_changed.notify_all();
}

QString HostPacer::HostOf(QByteArrayView address) {
    const QUrl url = QUrl::fromEncoded(address.toByteArray());
    const int port = url.port(url.scheme() == u"http" ? 80 : 443);
    return url.host().toLower() + u':' + QString::number(port);
}

} // namespace lookup
