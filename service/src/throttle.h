#pragma once

#include <chrono>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

// Counts attempts per key (an e-mail, a client address, a user) in a sliding window, so that
// guessing passwords or reset codes and flooding the outbox are slowed down.
//
// The table holds at most `capacity` keys. When it is full, keys whose window has passed go
// first, then the key counted longest ago among those still under the limit. A key at its
// limit stays until its window passes: filling the table with other keys must not reopen it.
// If every tracked key is at its limit, a new key is refused rather than tracked.
class Throttle {
public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    Throttle(std::size_t limit, std::chrono::seconds window,
             std::size_t capacity = kDefaultCapacity);

    // Counts an attempt and tells whether it was within the limit. Check and count are one
    // step, so a burst of concurrent attempts lets exactly `limit` through.
    bool tryRecord(const std::string& key);
    // Takes back the latest counted attempt, for one that turned out not to count (a right
    // code or password).
    void refund(const std::string& key);
    void forget(const std::string& key);

    std::size_t trackedKeys();

private:
    using Clock = std::chrono::steady_clock;
    using Order = std::list<std::string>;
    struct Entry {
        std::deque<Clock::time_point> events;
        Order::iterator position;
        bool atLimit = false;
    };
    using Table = std::unordered_map<std::string, Entry>;

    void pruneLocked(Entry& entry, Clock::time_point now) const;
    void placeLocked(Table::iterator it);
    void eraseLocked(Table::iterator it);
    // Frees one place in a full table; false when every key is at its limit.
    bool makeRoomLocked(Clock::time_point now);

    std::size_t m_limit;
    std::chrono::seconds m_window;
    std::size_t m_capacity;
    std::mutex m_mutex;
    Table m_entries;
    // Keys by their latest counted attempt, oldest first: those under the limit, and those at it.
    Order m_open;
    Order m_full;
};
