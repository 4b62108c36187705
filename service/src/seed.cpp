/*
 * Fills a database with sample accounts, versions, configuration, notices and forum posts taken
 * from JSON files in one folder. The files are read and checked for their outer shape before the
 * first insert, then written kind by kind. Accounts go first because forum posts and comments name
 * their authors by user name and are resolved against the stored users. Field errors show up
 * later, while an entry is being inserted, and leave as exceptions; no transaction is opened here,
 * so undoing earlier inserts is up to the caller.
 */
#include "seed.h"

#include "clock.h"
#include "crypto.h"
#include "store.h"
#include "users.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace {
using nlohmann::json;

// A missing file counts as an empty array or object, so the caller's loops simply find nothing to
// insert.
json readArrayOrObject(const std::filesystem::path& file, bool wantArray) {
    if (!std::filesystem::exists(file))
        return wantArray ? json::array() : json::object();
    std::ifstream in(file);
    // With exceptions turned off, a syntax error gives a discarded value, which lets the check
    // below report it together with the file's name.
    json content = json::parse(in, nullptr, false);
    if (content.is_discarded() || (wantArray ? !content.is_array() : !content.is_object()))
        throw std::runtime_error("seed file " + file.string() + " is not a JSON " +
                                 (wantArray ? "array" : "object"));
    return content;
}

// An absent key and an explicit null both give nullopt. A value that is not a number makes get
// throw, so a mistyped field is not mistaken for a missing one.
std::optional<std::int64_t> optionalNumber(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null())
        return std::nullopt;
    return found->get<std::int64_t>();
}

// Follows the same rule as optionalNumber. An empty text counts as present and comes back as an
// empty text, not as nullopt.
std::optional<std::string> optionalText(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null())
        return std::nullopt;
    return found->get<std::string>();
}

// Query parameters may be written in the seed as an object for readability; the service
// hands them out as JSON object text.
std::string queryText(const json& entry, const char* fallback) {
    const auto found = entry.find("query");
    if (found == entry.end() || found->is_null())
        return fallback;
    // A text is handed on unchanged, without a check that it holds JSON; any other value is
    // serialised.
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// The four fields read with at() are required, and a missing one throws. Status and review right
// fall back to 0.
UserRecord seedUser(const json& entry, PasswordHasher& hasher) {
    UserRecord user;
    user.username = entry.at("username").get<std::string>();
    user.name = entry.at("name").get<std::string>();
    user.email = entry.at("email").get<std::string>();
    // The seed file holds the password as plain text; the record gets its hash alone.
    user.passwordHash = hasher.hash(entry.at("password").get<std::string>());
    user.status = optionalNumber(entry, "status").value_or(0);
    user.canReview = optionalNumber(entry, "can_review").value_or(0);
    // Slot and key share an index, so the order of the key list decides where a subject lands. A
    // subject missing from the entry leaves its slot empty.
    for (std::size_t slot = 0; slot < kUtmeSubjectKeys.size(); ++slot)
        user.utmeSubjects[slot] = optionalNumber(entry, kUtmeSubjectKeys[slot]);
    for (std::size_t slot = 0; slot < kWaecSubjectKeys.size(); ++slot)
        user.waecSubjects[slot] = optionalNumber(entry, kWaecSubjectKeys[slot]);
    return user;
}

// Fields missing from the entry are bound as nullopt, except the query, which becomes "{}". The
// string_views point into temporaries that live until the end of the full statement, so run() has
// to stay in the same chain as the binds.
void insertVersion(Connection& db, const json& entry, const std::string& now) {
    db.prepare("INSERT INTO versions (platform, version, url, path, query, count, created_at, "
               "updated_at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, optionalText(entry, "platform"))
        .bind(2, optionalText(entry, "version"))
        .bind(3, optionalText(entry, "url"))
        .bind(4, optionalText(entry, "path"))
        .bind(5, std::string_view(queryText(entry, "{}")))
        .bind(6, optionalNumber(entry, "count"))
        .bind(7, std::string_view(now))
        .bind(8, std::string_view(now))
        .run();
}

void insertConfig(Connection& db, const json& map, const std::string& now) {
    // The check covers the whole map before the insert, so one value that is not a text, such as a
    // bare number, keeps the row from being written.
    for (const auto& [key, value] : map.items())
        if (!value.is_string())
            throw std::runtime_error("seed configs.json: value of '" + key + "' is not a text");
    // The map is stored as one JSON text in a single row, not as a row per key.
    db.prepare("INSERT INTO configs (config, created_at, updated_at) VALUES (?, ?, ?)")
        .bind(1, std::string_view(map.dump()))
        .bind(2, std::string_view(now))
        .bind(3, std::string_view(now))
        .run();
}

// Title and content are required. Route, host, query and user_ids fall back to an empty text,
// whereas a missing path stays nullopt. An entry without display is shown, and one without type
// gets 1.
void insertInfo(Connection& db, const json& entry, const std::string& now) {
    db.prepare(
          "INSERT INTO infos (title, content, route, host, path, query, user_ids, display, type, "
          "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, std::string_view(entry.at("title").get<std::string>()))
        .bind(2, std::string_view(entry.at("content").get<std::string>()))
        .bind(3, std::string_view(optionalText(entry, "route").value_or("")))
        .bind(4, std::string_view(optionalText(entry, "host").value_or("")))
        .bind(5, optionalText(entry, "path"))
        .bind(6, std::string_view(queryText(entry, "")))
        .bind(7, std::string_view(optionalText(entry, "user_ids").value_or("")))
        .bind(8, std::int64_t{entry.value("display", true) ? 1 : 0})
        .bind(9, optionalNumber(entry, "type").value_or(1))
        .bind(10, std::string_view(now))
        .bind(11, std::string_view(now))
        .run();
}
// Turns a misspelt author into an error that names the user, instead of a post without a valid
// owner.
std::int64_t userIdOf(Connection& db, const std::string& username) {
    const auto user = users::findByUsername(db, username);
    if (!user)
        throw std::runtime_error("seed forum.json: no user '" + username + "'");
    return user->id;
}

// Posts and their comments, each written by a seed account named by its user name.
void insertForum(Connection& db, const json& posts, const std::string& now) {
    for (const auto& post : posts) {
        db.prepare("INSERT INTO articles (user_id, title, content, image, created_at, updated_at) "
                   "VALUES (?, ?, ?, '', ?, ?)")
            .bind(1, userIdOf(db, post.at("author").get<std::string>()))
            .bind(2, std::string_view(post.at("title").get<std::string>()))
            .bind(3, std::string_view(post.at("content").get<std::string>()))
            .bind(4, std::string_view(now))
            .bind(5, std::string_view(now))
            .run();
        // Must be read before the first comment is inserted, because that insert changes the last
        // id.
        const std::int64_t articleId = db.lastInsertId();
        // A post without comments gives an empty array and adds nothing further.
        for (const auto& comment : post.value("comments", json::array()))
            db.prepare("INSERT INTO comments (article_id, user_id, content, image, created_at, "
                       "updated_at) VALUES (?, ?, ?, '', ?, ?)")
                .bind(1, articleId)
                .bind(2, userIdOf(db, comment.at("author").get<std::string>()))
                .bind(3, std::string_view(comment.at("content").get<std::string>()))
                .bind(4, std::string_view(now))
                .bind(5, std::string_view(now))
                .run();
    }
}
} // namespace

void loadSeed(const std::filesystem::path& seedDir, Connection& db, PasswordHasher& hasher) {
    if (!std::filesystem::is_directory(seedDir))
        throw std::runtime_error("seed folder " + seedDir.string() + " does not exist");
    // Reading the five files up front means a malformed one throws before any row is written.
    const json userEntries = readArrayOrObject(seedDir / "users.json", true);
    const json versions = readArrayOrObject(seedDir / "versions.json", true);
    const json config = readArrayOrObject(seedDir / "configs.json", false);
    const json infos = readArrayOrObject(seedDir / "infos.json", true);
    const json forumPosts = readArrayOrObject(seedDir / "forum.json", true);

    // One timestamp serves the version, config, info and forum rows, so they share the same
    // creation and update time.
    const std::string now = utcTimestamp();
    for (const auto& entry : userEntries)
        users::create(db, seedUser(entry, hasher));
    for (const auto& entry : versions)
        insertVersion(db, entry, now);
    // An empty or missing configs.json adds no row at all, rather than a row holding an empty
    // object.
    if (!config.empty())
        insertConfig(db, config, now);
    for (const auto& entry : infos)
        insertInfo(db, entry, now);
    // Has to come after the users loop, since userIdOf looks the authors up in the database.
    insertForum(db, forumPosts, now);
}
