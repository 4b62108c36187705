#include "throttle.h"

namespace {
// Past this many keys the table is swept, so hostile keys cannot grow it without bound.
constexpr std::size_t kSweepThreshold = 10000;
} // namespace

Throttle::Throttle(std::size_t limit, std::chrono::seconds window)
    : m_limit(limit), m_window(window) {}

bool Throttle::allows(const std::string& key) {
    std::lock_guard lock(m_mutex);
    auto found = m_events.find(key);
    if (found == m_events.end())
        return true;
    pruneLocked(found->second, Clock::now());
    return found->second.size() < m_limit;
}

void Throttle::record(const std::string& key) {
    tryRecord(key);
}

bool Throttle::tryRecord(const std::string& key) {
    std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    if (m_events.size() > kSweepThreshold)
        pruneKeysLocked(now);
    auto& events = m_events[key];
    pruneLocked(events, now);
    if (events.size() >= m_limit)
        return false;
    events.push_back(now);
    return true;
}

void Throttle::forget(const std::string& key) {
    std::lock_guard lock(m_mutex);
    m_events.erase(key);
}

void Throttle::pruneLocked(std::deque<Clock::time_point>& events, Clock::time_point now) const {
    while (!events.empty() && now - events.front() >= m_window)
        events.pop_front();
}

void Throttle::pruneKeysLocked(Clock::time_point now) {
    for (auto it = m_events.begin(); it != m_events.end();) {
        pruneLocked(it->second, now);
        it = it->second.empty() ? m_events.erase(it) : std::next(it);
    }
    // Everything still inside its window: start afresh rather than grow further.
    if (m_events.size() > kSweepThreshold)
        m_events.clear();
}
