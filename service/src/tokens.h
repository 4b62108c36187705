#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Connection;

// Bearer tokens. The client sends back exactly what the sign-in answer gave it, so the
// issued value is the whole Authorization header ("Bearer <secret>"); only the SHA-256 of
// the secret is stored.
namespace tokens {

constexpr const char* kScheme = "Bearer";

// Creates a token for the account and returns the full header value.
std::string issue(Connection& db, std::int64_t userId);

// The stored hash for an Authorization header value, or nothing when the value is not a
// well-formed bearer token.
std::optional<std::string> hashFromHeader(const std::string& headerValue);

// Ends every session of the account except the one with `keepHash` (empty: end them all).
void revokeAll(Connection& db, std::int64_t userId, const std::string& keepHash = {});

} // namespace tokens
