#include "throttle.h"

Throttle::Throttle(std::size_t limit, std::chrono::seconds window, std::size_t capacity)
    : m_limit(limit), m_window(window), m_capacity(capacity) {}

bool Throttle::tryRecord(const std::string& key) {
    std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        if (m_entries.size() >= m_capacity && !makeRoomLocked(now))
            return false;
        it = m_entries.emplace(key, Entry{}).first;
        it->second.position = m_open.insert(m_open.end(), key);
    }
    Entry& entry = it->second;
    pruneLocked(entry, now);
    // A refused attempt leaves the key where it is: keys at the limit stay in the order
    // they reached it, which is the order their windows pass.
    if (entry.events.size() >= m_limit)
        return false;
    entry.events.push_back(now);
    placeLocked(it);
    return true;
}

void Throttle::refund(const std::string& key) {
    std::lock_guard lock(m_mutex);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    auto& events = it->second.events;
    if (!events.empty())
        events.pop_back();
    if (events.empty())
        eraseLocked(it);
    else
        placeLocked(it);
}

void Throttle::forget(const std::string& key) {
    std::lock_guard lock(m_mutex);
    if (const auto it = m_entries.find(key); it != m_entries.end())
        eraseLocked(it);
}

std::size_t Throttle::trackedKeys() {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void Throttle::pruneLocked(Entry& entry, Clock::time_point now) const {
    while (!entry.events.empty() && now - entry.events.front() >= m_window)
        entry.events.pop_front();
}

// Moves the key to the end of the list its count belongs in: it is now the newest there.
void Throttle::placeLocked(Table::iterator it) {
    Entry& entry = it->second;
    Order& from = entry.atLimit ? m_full : m_open;
    entry.atLimit = entry.events.size() >= m_limit;
    Order& to = entry.atLimit ? m_full : m_open;
    to.splice(to.end(), from, entry.position);
}

void Throttle::eraseLocked(Table::iterator it) {
    (it->second.atLimit ? m_full : m_open).erase(it->second.position);
    m_entries.erase(it);
}

bool Throttle::makeRoomLocked(Clock::time_point now) {
    // Keys at the limit are ordered by the attempt that filled them, so the first one whose
    // window has partly passed is at the front; it rejoins the others as the oldest of them.
    while (!m_full.empty()) {
        const auto it = m_entries.find(m_full.front());
        pruneLocked(it->second, now);
        if (it->second.events.size() >= m_limit)
            break;
        it->second.atLimit = false;
        m_open.splice(m_open.begin(), m_full, it->second.position);
    }
    if (m_open.empty())
        return false;
    eraseLocked(m_entries.find(m_open.front()));
    return true;
}
