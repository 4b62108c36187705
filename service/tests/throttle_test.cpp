// The attempt counter in isolation: a full table must not reopen keys at their limit, keys
// under it leave oldest first, and concurrent attempts on one key let exactly the limit through.
#include "throttle.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;

// More keys than the table holds, as a client sending one request per made-up e-mail would.
constexpr int kFloodKeys = static_cast<int>(Throttle::kDefaultCapacity) + 50;

void flood(Throttle& throttle, const std::string& prefix, int keys) {
    for (int i = 0; i < keys; ++i)
        throttle.tryRecord(prefix + std::to_string(i));
}

int allowedAttempts(Throttle& throttle, const std::string& key, int attempts) {
    int allowed = 0;
    for (int i = 0; i < attempts; ++i)
        allowed += throttle.tryRecord(key) ? 1 : 0;
    return allowed;
}

// A key used up to its limit (10 failed sign-ins, 5 reset codes) stays shut after the flood.
bool lockedKeySurvivesFlood(std::size_t limit) {
    Throttle throttle(limit, 15min);
    allowedAttempts(throttle, "victim@example.com", static_cast<int>(limit));
    flood(throttle, "flood", kFloodKeys);
    return allowedAttempts(throttle, "victim@example.com", 3) == 0;
}

bool lockedKeySurvivesFloodOfTen() {
    return lockedKeySurvivesFlood(10);
}

bool lockedKeySurvivesFloodOfFive() {
    return lockedKeySurvivesFlood(5);
}

// Room is made from the key counted longest ago; a recently counted key keeps its count.
bool oldestKeyLeavesFirst() {
    Throttle throttle(10, 15min);
    throttle.tryRecord("oldest");
    flood(throttle, "fill", static_cast<int>(Throttle::kDefaultCapacity) - 2);
    allowedAttempts(throttle, "recent", 8);
    flood(throttle, "more", 50);
    return allowedAttempts(throttle, "recent", 5) == 2 && allowedAttempts(throttle, "oldest", 1);
}

// With every tracked key at its limit there is nothing to give up: the newcomer is refused.
bool fullTableOfLockedKeysRefusesNewKeys() {
    Throttle throttle(1, 15min);
    flood(throttle, "locked", static_cast<int>(Throttle::kDefaultCapacity));
    return !throttle.tryRecord("newcomer") && !throttle.tryRecord("locked0");
}

bool burstLetsExactlyTheLimitThrough() {
    constexpr int kThreads = 16;
    constexpr int kAttemptsEach = 8;
    Throttle throttle(10, 15min);
    std::atomic<int> allowed{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kAttemptsEach; ++i)
                allowed += throttle.tryRecord("burst@example.com") ? 1 : 0;
        });
    go = true;
    for (auto& thread : threads)
        thread.join();
    return allowed == 10;
}

bool windowReopensKey() {
    Throttle throttle(2, 1s);
    allowedAttempts(throttle, "key", 2);
    if (throttle.tryRecord("key"))
        return false;
    std::this_thread::sleep_for(1100ms);
    return allowedAttempts(throttle, "key", 3) == 2;
}

bool forgetClearsKey() {
    Throttle throttle(3, 15min);
    allowedAttempts(throttle, "key", 3);
    throttle.forget("key");
    return allowedAttempts(throttle, "key", 4) == 3;
}
} // namespace

int main() {
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"a key at a limit of 10 survives a flood of other keys", lockedKeySurvivesFloodOfTen},
        {"a key at a limit of 5 survives a flood of other keys", lockedKeySurvivesFloodOfFive},
        {"the oldest key leaves first", oldestKeyLeavesFirst},
        {"a table full of keys at their limit refuses new keys",
         fullTableOfLockedKeysRefusesNewKeys},
        {"a concurrent burst lets exactly the limit through", burstLetsExactlyTheLimitThrough},
        {"a key reopens once its window has passed", windowReopensKey},
        {"forget clears a key", forgetClearsKey},
    };
    int failures = 0;
    for (const auto& [name, check] : cases) {
        const bool passed = check();
        std::cout << (passed ? "PASS " : "FAIL ") << name << "\n";
        failures += passed ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
