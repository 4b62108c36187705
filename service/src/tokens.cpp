/*
 * Issues bearer tokens and turns an Authorization header back into the hash they are stored under.
 * The database receives only the SHA-256 of a secret, so the value issue() returns is the one
 * chance to hand it to the client. Later requests are matched by hashing the presented secret
 * again, which is why both paths must hash identical text.
 */
#include "tokens.h"

#include "clock.h"
#include "crypto.h"
#include "store.h"

#include <algorithm>
#include <cctype>

namespace tokens {
namespace {
// Has to equal the length randomTokenSecret() produces, as hashFromHeader refuses any other.
constexpr std::size_t kSecretLength = 64;

bool isHexSecret(const std::string& secret) {
    return secret.size() == kSecretLength &&
           std::all_of(secret.begin(), secret.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}
} // namespace

std::string issue(Connection& db, std::int64_t userId) {
    const std::string secret = randomTokenSecret();
    db.prepare("INSERT INTO tokens (user_id, token_hash, created_at) VALUES (?, ?, ?)")
        .bind(1, userId)
        .bind(2, std::string_view(sha256Hex(secret)))
        .bind(3, std::string_view(utcTimestamp()))
        .run();
    return std::string(kScheme) + " " + secret;
}

std::optional<std::string> hashFromHeader(const std::string& headerValue) {
    const std::string scheme(kScheme);
    // Requires at least one character after the space, which also keeps the index here and the
    // comparison below inside the header value.
    if (headerValue.size() <= scheme.size() + 1 || headerValue[scheme.size()] != ' ')
        return std::nullopt;
    const bool schemeMatches =
        std::equal(scheme.begin(), scheme.end(), headerValue.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    std::string secret = headerValue.substr(scheme.size() + 1);
    if (!schemeMatches || !isHexSecret(secret))
        return std::nullopt;
    // Hex digits pass in either case, but the hash depends on exact characters, so A-F become a-f
    // first.
    std::transform(secret.begin(), secret.end(), secret.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return sha256Hex(secret);
}

// Expects a hash as returned by hashFromHeader, not the secret itself; if it matches none of the
// user's rows, all their tokens go.
void revokeAll(Connection& db, std::int64_t userId, const std::string& keepHash) {
    db.prepare("DELETE FROM tokens WHERE user_id = ? AND token_hash != ?")
        .bind(1, userId)
        .bind(2, std::string_view(keepHash))
        .run();
}

} // namespace tokens
