#pragma once

#include <cstdint>
#include <optional>

class Connection;

// Password reset codes: six digits, valid for 15 minutes, usable once. A new request for
// the same account replaces the old code. Only the hash of a code is stored.
namespace reset_codes {

constexpr std::int64_t kLifetimeSeconds = 15 * 60;

// Issues a code for the account and returns it; no two live codes are equal, since the
// reset request carries the code alone.
std::int64_t issue(Connection& db, std::int64_t userId);

// The account a live code belongs to; the code is consumed when found.
std::optional<std::int64_t> redeem(Connection& db, std::int64_t code);

} // namespace reset_codes
