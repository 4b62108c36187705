#include "crypto.h"

#include <sodium.h>
#include <stdexcept>

void initialiseCrypto() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

PasswordHasher::PasswordHasher(bool fast)
    : m_opsLimit(fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE),
      m_memLimit(fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) {
    m_decoyHash = hash(randomTokenSecret());
}

std::string PasswordHasher::hash(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    m_slots.acquire();
    const int rc = crypto_pwhash_str(out, password.data(), password.size(), m_opsLimit, m_memLimit);
    m_slots.release();
    if (rc != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) {
    m_slots.acquire();
    const int rc = crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size());
    m_slots.release();
    return rc == 0;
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
    return 100000 + static_cast<std::int64_t>(randombytes_uniform(900000));
}
