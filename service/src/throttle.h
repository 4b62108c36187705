#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

// Counts events per key (an e-mail, a client address, a user) in a sliding window, so that
// guessing passwords or reset codes and flooding the outbox are slowed down.
class Throttle {
public:
    Throttle(std::size_t limit, std::chrono::seconds window);

    // True while the key has had fewer than `limit` events in the window.
    bool allows(const std::string& key);
    void record(const std::string& key);
    // Records the event and tells whether it was still within the limit.
    bool tryRecord(const std::string& key);
    void forget(const std::string& key);

private:
    using Clock = std::chrono::steady_clock;
    void pruneLocked(std::deque<Clock::time_point>& events, Clock::time_point now) const;
    void pruneKeysLocked(Clock::time_point now);

    std::size_t m_limit;
    std::chrono::seconds m_window;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<Clock::time_point>> m_events;
};
