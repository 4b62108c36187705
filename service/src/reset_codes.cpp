/*
 * Issues and redeems password reset codes kept as hashes in one table. Both directions hash the
 * number through codeHash, so a code is looked up by its hash alone, without a user id. Both also
 * treat a code as live only while expires_at is later than the current second.
 */
#include "reset_codes.h"

#include "clock.h"
#include "crypto.h"
#include "store.h"

#include <string>

namespace reset_codes {
namespace {
std::string codeHash(std::int64_t code) {
    return sha256Hex(std::to_string(code));
}

bool isLive(Connection& db, const std::string& hash, std::int64_t now) {
    auto statement = db.prepare("SELECT 1 FROM reset_codes WHERE code_hash = ? AND expires_at > ?");
    statement.bind(1, std::string_view(hash)).bind(2, now);
    return statement.step();
}
} // namespace

std::int64_t issue(Connection& db, std::int64_t userId) {
    const std::int64_t now = unixSeconds();
    // Clears the account's earlier code and, in passing, expired codes of all accounts.
    db.prepare("DELETE FROM reset_codes WHERE user_id = ? OR expires_at <= ?")
        .bind(1, userId)
        .bind(2, now)
        .run();
    std::int64_t code = randomResetCode();
    // Redeeming finds the account by the code alone, so a number that is live for someone else is
    // drawn again.
    while (isLive(db, codeHash(code), now))
        code = randomResetCode();
    db.prepare("INSERT INTO reset_codes (user_id, code_hash, expires_at, created_at) VALUES (?, ?, "
               "?, ?)")
        .bind(1, userId)
        .bind(2, std::string_view(codeHash(code)))
        .bind(3, now + kLifetimeSeconds)
        .bind(4, std::string_view(utcTimestamp()))
        .run();
    return code;
}

std::optional<std::int64_t> redeem(Connection& db, std::int64_t code) {
    const std::string hash = codeHash(code);
    auto statement =
        db.prepare("SELECT id, user_id FROM reset_codes WHERE code_hash = ? AND expires_at > ?");
    statement.bind(1, std::string_view(hash)).bind(2, unixSeconds());
    if (!statement.step())
        return std::nullopt;
    // Both columns are read before the row is deleted, which is what makes the code single-use.
    const std::int64_t rowId = statement.integer(0);
    const std::int64_t userId = statement.integer(1);
    db.prepare("DELETE FROM reset_codes WHERE id = ?").bind(1, rowId).run();
    return userId;
}

} // namespace reset_codes
