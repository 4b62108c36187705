/*
 * Maps rows of the users table to UserRecord and back, and turns a record into the JSON account
 * answer. The lookups share one SELECT and one row reader, so they differ only in the clause
 * appended and the key bound; create and save share the routine that binds the changeable columns.
 * Columns are matched by position, not by name, so the SELECT list, the reader, the binder and the
 * INSERT and UPDATE texts must be changed together.
 */
#include "users.h"

#include "clock.h"
#include "store.h"

// Entry i is the key for slot i of utmeSubjects, and readRow fills the slots in the same order, so
// reordering this list alone would send values under the wrong keys.
const std::array<const char*, 3> kUtmeSubjectKeys = {"subject_id_one", "subject_id_two",
                                                     "subject_id_three"};
const std::array<const char*, 8> kWaecSubjectKeys = {
    "sub_waec_one",  "sub_waec_two", "sub_waec_three", "sub_waec_four",
    "sub_waec_five", "sub_waec_six", "sub_waec_seven", "sub_waec_eight"};

namespace users {
namespace {

// These 23 columns stand in the order readRow consumes them. The prefix is the alias findOne gives
// the table, which keeps names unambiguous when the token lookup joins a second table.
constexpr const char* kColumns =
    "u.id, u.username, u.name, u.email, u.password_hash, u.status, "
    "u.subject_id_one, u.subject_id_two, u.subject_id_three, u.can_review, "
    "u.sub_waec_one, u.sub_waec_two, u.sub_waec_three, u.sub_waec_four, "
    "u.sub_waec_five, u.sub_waec_six, u.sub_waec_seven, u.sub_waec_eight, "
    "u.fcm_token, u.platform, u.version, u.created_at, u.updated_at";

// Columns count from 0 here, while bound parameters count from 1: status is column 5, the
// utmeSubjects slots are 6 to 8, canReview is 9, the waecSubjects slots are 10 to 17 and updatedAt
// is 22.
UserRecord readRow(const Statement& row) {
    UserRecord user;
    int column = 0;
    user.id = row.integer(column++);
    user.username = row.text(column++);
    user.name = row.text(column++);
    user.email = row.text(column++);
    user.passwordHash = row.text(column++);
    user.status = row.integer(column++);
    for (auto& subject : user.utmeSubjects)
        subject = row.optionalInteger(column++);
    user.canReview = row.integer(column++);
    for (auto& subject : user.waecSubjects)
        subject = row.optionalInteger(column++);
    user.fcmToken = row.optionalText(column++);
    user.platform = row.optionalText(column++);
    user.version = row.optionalText(column++);
    user.createdAt = row.text(column++);
    user.updatedAt = row.text(column++);
    return user;
}

// The tail becomes part of the SQL text, so it must be a fixed clause with exactly one
// placeholder; the searched value goes in through bind. Only the first row is read, and no row
// gives nullopt.
template <class Key>
std::optional<UserRecord> findOne(Connection& db, const std::string& tail, const Key& key) {
    auto statement = db.prepare(std::string("SELECT ") + kColumns + " FROM users u " + tail);
    statement.bind(1, key);
    if (!statement.step())
        return std::nullopt;
    return readRow(statement);
}

// Binds the changeable columns from index `first` on; returns the next free index.
int bindChangeable(Statement& statement, const UserRecord& user, int first) {
    // With first = 1, username takes 1, the utmeSubjects slots 6 to 8, canReview 9, the
    // waecSubjects slots 10 to 17 and updatedAt 21, so 22 is returned for the one value the caller
    // adds.
    int index = first;
    statement.bind(index++, std::string_view(user.username));
    statement.bind(index++, std::string_view(user.name));
    statement.bind(index++, std::string_view(user.email));
    statement.bind(index++, std::string_view(user.passwordHash));
    statement.bind(index++, user.status);
    for (const auto& subject : user.utmeSubjects)
        statement.bind(index++, subject);
    statement.bind(index++, user.canReview);
    for (const auto& subject : user.waecSubjects)
        statement.bind(index++, subject);
    statement.bind(index++, user.fcmToken);
    statement.bind(index++, user.platform);
    statement.bind(index++, user.version);
    statement.bind(index++, std::string_view(user.updatedAt));
    return index;
}

} // namespace

std::optional<UserRecord> findById(Connection& db, std::int64_t id) {
    return findOne(db, "WHERE u.id = ?", id);
}

std::optional<UserRecord> findByEmail(Connection& db, const std::string& email) {
    return findOne(db, "WHERE u.email = ?", std::string_view(email));
}

std::optional<UserRecord> findByUsername(Connection& db, const std::string& username) {
    return findOne(db, "WHERE u.username = ?", std::string_view(username));
}

// Expects the hash in its stored form, as tokens::hashFromHeader returns it, not the header value
// itself.
std::optional<UserRecord> findByTokenHash(Connection& db, const std::string& tokenHash) {
    return findOne(db, "JOIN tokens t ON t.user_id = u.id WHERE t.token_hash = ?",
                   std::string_view(tokenHash));
}

// Works on its own copy of the record: an id already in it is ignored, and both timestamps get the
// same string.
UserRecord create(Connection& db, UserRecord user) {
    user.createdAt = user.updatedAt = utcTimestamp();
    auto statement =
        db.prepare("INSERT INTO users (username, name, email, password_hash, status, "
                   "subject_id_one, subject_id_two, subject_id_three, can_review, "
                   "sub_waec_one, sub_waec_two, sub_waec_three, sub_waec_four, "
                   "sub_waec_five, sub_waec_six, sub_waec_seven, sub_waec_eight, "
                   "fcm_token, platform, version, updated_at, created_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The shared binder ends with updated_at at 21, which is why the INSERT names created_at last,
    // at 22, unlike the SELECT.
    const int next = bindChangeable(statement, user, 1);
    statement.bind(next, std::string_view(user.createdAt));
    statement.run();
    user.id = db.lastInsertId();
    return user;
}

// Overwrites the whole row apart from id and created_at, so the record should come from a lookup;
// fields left at their defaults would replace stored values. The caller's record gets the new
// updatedAt too.
void save(Connection& db, UserRecord& user) {
    user.updatedAt = utcTimestamp();
    auto statement = db.prepare(
        "UPDATE users SET username = ?, name = ?, email = ?, password_hash = ?, status = ?, "
        "subject_id_one = ?, subject_id_two = ?, subject_id_three = ?, can_review = ?, "
        "sub_waec_one = ?, sub_waec_two = ?, sub_waec_three = ?, sub_waec_four = ?, "
        "sub_waec_five = ?, sub_waec_six = ?, sub_waec_seven = ?, sub_waec_eight = ?, "
        "fcm_token = ?, platform = ?, version = ?, updated_at = ? WHERE id = ?");
    const int next = bindChangeable(statement, user, 1);
    statement.bind(next, user.id);
    statement.run();
}

// Touches two columns without needing a loaded record. A record read before this call still holds
// the old hash, and saving it afterwards would put that hash back.
void setPasswordHash(Connection& db, std::int64_t id, const std::string& passwordHash) {
    db.prepare("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?")
        .bind(1, std::string_view(passwordHash))
        .bind(2, std::string_view(utcTimestamp()))
        .bind(3, id)
        .run();
}

void remove(Connection& db, std::int64_t id) {
    db.prepare("DELETE FROM users WHERE id = ?").bind(1, id).run();
}

// ordered_json keeps insertion order, so the order of these assignments is the order of the
// answer. Empty optionals are sent as null rather than left out; platform and version are not part
// of the answer.
nlohmann::ordered_json toJson(const UserRecord& user) {
    const auto optionalNumber = [](const std::optional<std::int64_t>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    };
    nlohmann::ordered_json json;
    json["id"] = user.id;
    json["username"] = user.username;
    json["name"] = user.name;
    json["email"] = user.email;
    json["status"] = user.status;
    for (std::size_t slot = 0; slot < kUtmeSubjectKeys.size(); ++slot)
        json[kUtmeSubjectKeys[slot]] = optionalNumber(user.utmeSubjects[slot]);
    json["can_review"] = user.canReview;
    for (std::size_t slot = 0; slot < kWaecSubjectKeys.size(); ++slot)
        json[kWaecSubjectKeys[slot]] = optionalNumber(user.waecSubjects[slot]);
    json["fcm_token"] =
        user.fcmToken ? nlohmann::ordered_json(*user.fcmToken) : nlohmann::ordered_json(nullptr);
    json["password"] = nullptr;
    json["created_at"] = user.createdAt;
    json["updated_at"] = user.updatedAt;
    return json;
}

} // namespace users
