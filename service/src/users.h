#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class Connection;

// An account as stored by the service.
struct UserRecord {
    std::int64_t id = 0;
    std::string username;
    std::string name;
    std::string email;
    std::string passwordHash;
    std::int64_t status = 0;
    std::array<std::optional<std::int64_t>, 3> utmeSubjects;
    std::int64_t canReview = 0;
    std::array<std::optional<std::int64_t>, 8> waecSubjects;
    std::optional<std::string> fcmToken;
    std::optional<std::string> platform;
    std::optional<std::string> version;
    std::string createdAt;
    std::string updatedAt;
};

// JSON keys of the subject slots, in the order of the account answer.
extern const std::array<const char*, 3> kUtmeSubjectKeys;
extern const std::array<const char*, 8> kWaecSubjectKeys;

namespace users {

std::optional<UserRecord> findById(Connection& db, std::int64_t id);
std::optional<UserRecord> findByEmail(Connection& db, const std::string& email);
std::optional<UserRecord> findByUsername(Connection& db, const std::string& username);
std::optional<UserRecord> findByTokenHash(Connection& db, const std::string& tokenHash);

// Inserts the account (id and timestamps are filled in) and returns it as stored.
UserRecord create(Connection& db, UserRecord user);
// Writes every changeable column of the account and stamps updated_at.
void save(Connection& db, UserRecord& user);
void setPasswordHash(Connection& db, std::int64_t id, const std::string& passwordHash);
void remove(Connection& db, std::int64_t id);

// The account answer: the 21 keys the application reads, in its order. The password is
// never sent back in any form, so `password` is always null.
nlohmann::ordered_json toJson(const UserRecord& user);

} // namespace users
