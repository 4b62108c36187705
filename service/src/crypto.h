#pragma once

#include <cstdint>
#include <semaphore>
#include <string>
#include <string_view>

// Argon2id password hashes (libsodium's crypto_pwhash_str). The cost is fixed at start:
// interactive limits normally, the library minimum with --fast-hash so tests stay quick.
class PasswordHasher {
public:
    explicit PasswordHasher(bool fast);

    std::string hash(std::string_view password);
    bool verify(const std::string& storedHash, std::string_view password);
    // Spends the same work as a real verification, so an unknown e-mail answers no faster
    // than a wrong password.
    void verifyAgainstNothing(std::string_view password);

private:
    unsigned long long m_opsLimit;
    std::size_t m_memLimit;
    // Each hash can take 64 MiB; at most two run at once whatever the request load.
    std::counting_semaphore<2> m_slots{2};
    std::string m_decoyHash;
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
