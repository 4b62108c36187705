#pragma once

#include "worker_pool.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown when so many hashes already wait that another request is better refused at once.
class HasherBusy : public std::runtime_error {
public:
    HasherBusy() : std::runtime_error("password hashing is busy") {}
};

// Argon2id password hashes (libsodium's crypto_pwhash_str). The cost is fixed at start:
// interactive limits normally, the library minimum with --fast-hash so tests stay quick.
// Hashes run on a small pool of their own: each takes a core and up to 64 MiB, and the
// request threads waiting for one are bounded, so sign-ins cannot take every request thread
// and the cores from the other endpoints. Calls throw HasherBusy when that bound is reached.
class PasswordHasher {
public:
    static constexpr std::size_t kMaxWaiting = 32;

    explicit PasswordHasher(bool fast);

    std::string hash(std::string_view password);
    bool verify(const std::string& storedHash, std::string_view password);
    // Spends the same work as a real verification, so an unknown e-mail answers no faster
    // than a wrong password.
    void verifyAgainstNothing(std::string_view password);

private:
    template <class Result, class Work> Result onPool(Work work);

    unsigned long long m_opsLimit;
    std::size_t m_memLimit;
    std::string m_decoyHash;
    WorkerPool m_pool;
};

// Initialises libsodium; call once before anything else here.
void initialiseCrypto();

// 32 random bytes as 64 hex digits, the secret part of a bearer token.
std::string randomTokenSecret();

// SHA-256 of the text as lowercase hex; tokens and reset codes are stored only in this form.
std::string sha256Hex(std::string_view text);

// A uniformly drawn six-digit number without a leading zero, so it survives being sent as
// a JSON integer.
std::int64_t randomResetCode();
