/*
 * Hashes and checks passwords on a bounded pool, and makes random secrets, digests and reset codes
 * with libsodium. Password work passes through onPool, which queues it and blocks the calling
 * thread until a pool thread has finished. initialiseCrypto has to run before a PasswordHasher is
 * built, because the constructor already draws random bytes and hashes them.
 */
#include "crypto.h"

#include <algorithm>
#include <future>
#include <memory>
#include <sodium.h>
#include <thread>

namespace {
// Half the cores, one or two: hashing never has the whole machine.
std::size_t hashingThreads() {
    // hardware_concurrency may answer 0 when the count is unknown; the clamp still gives one
    // thread. Eight cores give 4, cut to 2.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 2);
}

std::string hashNow(std::string_view password, unsigned long long opsLimit, std::size_t memLimit) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), opsLimit, memLimit) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}
} // namespace

void initialiseCrypto() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

// The decoy hash uses both limits, so they must stay declared before it in the class. It is
// computed on the constructing thread, not on the pool.
PasswordHasher::PasswordHasher(bool fast)
    : m_opsLimit(fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      m_memLimit(fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE),
      m_decoyHash(hashNow(randomTokenSecret(), m_opsLimit, m_memLimit)),
      m_pool(hashingThreads(), kMaxWaiting) {}

// Runs `work` on the pool and waits for its result; the caller's arguments outlive the wait.
template <class Result, class Work> Result PasswordHasher::onPool(Work work) {
    // A packaged_task can only be moved; the shared pointer lets the queued lambda be copied. An
    // exception inside the work reaches the caller through result.get().
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    auto result = task->get_future();
    if (!m_pool.tryPush([task] { (*task)(); }))
        throw HasherBusy();
    return result.get();
}

std::string PasswordHasher::hash(std::string_view password) {
    return onPool<std::string>([&] { return hashNow(password, m_opsLimit, m_memLimit); });
}

// The cost is read from the stored hash itself, so hashes made under other limits still verify.
bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) {
    return onPool<bool>([&] {
        return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
    });
}

void PasswordHasher::verifyAgainstNothing(std::string_view password) {
    verify(m_decoyHash, password);
}

std::string randomTokenSecret() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

std::string sha256Hex(std::string_view text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::int64_t randomResetCode() {
    // The draw is 0 to 899999, so codes run from 100000 to 999999.
    return 100000 + static_cast<std::int64_t>(randombytes_uniform(900000));
}
