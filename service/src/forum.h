#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class Connection;

// Posts and comments as stored, and their answer forms. Authors travel in their public form
// only (id, user name, name): e-mail addresses and the rest of an account stay private.
namespace forum {

struct Post {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string title;
    std::string content;
    std::string image;
};

struct Reply {
    std::int64_t id = 0;
    std::int64_t articleId = 0;
    std::optional<std::int64_t> userId; // none once the author's account is gone
    std::string content;
    std::string image;
};

// A stored time ("yyyy-MM-dd HH:mm:ss") in the answer form {"Time": ISO text, "Valid": true}.
nlohmann::ordered_json timeStamp(const std::string& stored);

std::optional<Post> findPost(Connection& db, std::int64_t id);
std::optional<Reply> findReply(Connection& db, std::int64_t id);

// Newest first; `viewer` hides the posts of the accounts the viewer blocked.
nlohmann::ordered_json postsFor(Connection& db, std::optional<std::int64_t> viewer);
// Oldest first, for one post; blocked authors hidden as above.
nlohmann::ordered_json repliesFor(Connection& db, std::int64_t articleId,
                                  std::optional<std::int64_t> viewer);

nlohmann::ordered_json postJson(Connection& db, std::int64_t id);
nlohmann::ordered_json replyJson(Connection& db, std::int64_t id);

std::int64_t insertPost(Connection& db, const Post& post);
void updatePost(Connection& db, const Post& post);
std::int64_t insertReply(Connection& db, const Reply& reply);
void updateReply(Connection& db, const Reply& reply);

} // namespace forum
