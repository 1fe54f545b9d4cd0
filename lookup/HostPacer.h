#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lookup {

// The least time between two requests to one host, whichever runs send them.
inline constexpr std::chrono::milliseconds kHostPacing{300};

// Keeps the requests of every lookup of the process apart on each host: one request to a
// host at a time, the next at least the gap after the last one ended. Thread-safe.
class HostPacer {
public:
    // The program's one pacer.
    static HostPacer& Shared();

    // A request's right to go; its end is recorded when the turn is let go (or destroyed).
    class Turn {
    public:
        Turn() = default;
        Turn(Turn&& other) noexcept;
        Turn& operator=(Turn&& other) noexcept;
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        ~Turn();

        // False: the wait was cancelled, nothing may be sent.
        explicit operator bool() const { return m_pacer != nullptr; }
        // The request has ended: the host's gap counts from now.
        void Release();

    private:
        friend class HostPacer;
        Turn(HostPacer* pacer, QString host) : m_pacer(pacer), m_host(std::move(host)) {}
        HostPacer* m_pacer = nullptr;
        QString m_host;
    };

    // Waits until host may be asked: no request to it in flight, and gap since the last one
    // ended. An empty turn, at once, when cancelled is or becomes true (see WakeAll).
    Turn WaitForTurn(const QString& host, std::chrono::milliseconds gap,
                     const std::atomic<bool>* cancelled = nullptr);

    // Makes every wait look at its cancel flag again; call after setting one.
    void WakeAll();

    // "host:port" of a request address: what the pacing is kept per.
    static QString HostOf(QByteArrayView address);

private:
    struct HostState {
        bool inFlight = false;
        std::chrono::steady_clock::time_point lastEnded{};
        bool everAsked = false;
    };
    void Ended(const QString& host);

    std::mutex m_lock;
    std::condition_variable m_changed;
    QHash<QString, HostState> m_hosts; // guarded by m_lock
};

} // namespace lookup
