/*
 * Stores posts and comments through SQL and turns rows into their JSON answers. The read queries
 * share two column lists, and the row functions read those columns by position, so a list and its
 * row function must change together. The plain find functions give the stored fields, while the
 * JSON functions join in the author and rewrite the times. Inserts and updates take their times
 * from utcTimestamp, in the stored form that timeStamp later converts.
 */
#include "forum.h"

#include "clock.h"
#include "store.h"

namespace forum {
namespace {
using nlohmann::ordered_json;

// Includes the FROM clause, so callers append only WHERE or ORDER BY. Columns 0 to 5 are the post
// and 6 to 8 its author. The inner join leaves out a post whose user row does not exist.
constexpr const char* kPostColumns =
    "a.id, a.title, a.content, a.image, a.created_at, a.updated_at, u.id, u.username, u.name "
    "FROM articles a JOIN users u ON u.id = a.user_id";
// Same layout as for posts, with the author again at 6 to 8. The LEFT JOIN keeps comments without
// a user row; their author columns are then null.
constexpr const char* kReplyColumns =
    "c.id, c.article_id, c.content, c.image, c.created_at, c.updated_at, u.id, u.username, "
    "u.name FROM comments c LEFT JOIN users u ON u.id = c.user_id";

// Reads three neighbouring columns starting at `first`. A null id there means the join found no
// user, and the author becomes JSON null.
ordered_json author(const Statement& row, int first) {
    if (row.isNull(first))
        return nullptr;
    return ordered_json{{"id", row.integer(first)},
                        {"username", row.text(first + 1)},
                        {"name", row.text(first + 2)}};
}

ordered_json postFromRow(const Statement& row) {
    ordered_json post;
    post["id"] = row.integer(0);
    // Despite its key, this holds the author object, not a number.
    post["user_id"] = author(row, 6);
    post["title"] = row.text(1);
    post["content"] = row.text(2);
    post["image"] = row.text(3);
    post["created_at"] = timeStamp(row.text(4));
    post["updated_at"] = timeStamp(row.text(5));
    return post;
}

ordered_json replyFromRow(const Statement& row) {
    ordered_json reply;
    reply["id"] = row.integer(0);
    reply["articleId"] = row.integer(1);
    reply["user_id"] = author(row, 6);
    reply["content"] = row.text(2);
    reply["image"] = row.text(3);
    reply["created_at"] = timeStamp(row.text(4));
    reply["updated_at"] = timeStamp(row.text(5));
    return reply;
}

// Hidden from a viewer: what the accounts they blocked wrote.
constexpr const char* kNotBlocked =
    " NOT EXISTS (SELECT 1 FROM blocks b WHERE b.user_id = ? AND b.blocked_user_id = u.id)";
} // namespace

ordered_json timeStamp(const std::string& stored) {
    // "2024-05-01 09:30:00" becomes "2024-05-01T09:30:00Z". Text without a space at index 10 only
    // gains the Z, so the stored time must already be UTC.
    std::string iso = stored;
    if (iso.size() > 10 && iso[10] == ' ')
        iso[10] = 'T';
    return ordered_json{{"Time", iso + "Z"}, {"Valid", true}};
}

std::optional<Post> findPost(Connection& db, std::int64_t id) {
    auto row = db.prepare("SELECT id, user_id, title, content, image FROM articles WHERE id = ?");
    row.bind(1, id);
    if (!row.step())
        return std::nullopt;
    return Post{row.integer(0), row.integer(1), row.text(2), row.text(3), row.text(4)};
}

std::optional<Reply> findReply(Connection& db, std::int64_t id) {
    auto row =
        db.prepare("SELECT id, article_id, user_id, content, image FROM comments WHERE id = ?");
    row.bind(1, id);
    if (!row.step())
        return std::nullopt;
    return Reply{row.integer(0), row.integer(1), row.optionalInteger(2), row.text(3), row.text(4)};
}

ordered_json postsFor(Connection& db, std::optional<std::int64_t> viewer) {
    // The viewer's placeholder exists only when the block condition is added, so it is bound under
    // the same test. The order follows the id, not created_at, so an edit or an equal second does
    // not move a post.
    auto row = db.prepare(std::string("SELECT ") + kPostColumns +
                          (viewer ? std::string(" WHERE") + kNotBlocked : std::string()) +
                          " ORDER BY a.id DESC");
    if (viewer)
        row.bind(1, *viewer);
    ordered_json list = ordered_json::array();
    while (row.step())
        list.push_back(postFromRow(row));
    return list;
}

ordered_json repliesFor(Connection& db, std::int64_t articleId,
                        std::optional<std::int64_t> viewer) {
    // A comment of a deleted account has no author and is never hidden.
    auto row = db.prepare(
        std::string("SELECT ") + kReplyColumns + " WHERE c.article_id = ?" +
        (viewer ? std::string(" AND (u.id IS NULL OR") + kNotBlocked + ")" : std::string()) +
        " ORDER BY c.id");
    // Placeholders are numbered in text order: the article comes first, then the viewer inside the
    // block condition.
    row.bind(1, articleId);
    if (viewer)
        row.bind(2, *viewer);
    ordered_json list = ordered_json::array();
    while (row.step())
        list.push_back(replyFromRow(row));
    return list;
}

// Answers JSON null when the id matches no row. Blocks are not applied here, unlike in postsFor.
ordered_json postJson(Connection& db, std::int64_t id) {
    auto row = db.prepare(std::string("SELECT ") + kPostColumns + " WHERE a.id = ?");
    row.bind(1, id);
    return row.step() ? postFromRow(row) : ordered_json(nullptr);
}

ordered_json replyJson(Connection& db, std::int64_t id) {
    auto row = db.prepare(std::string("SELECT ") + kReplyColumns + " WHERE c.id = ?");
    row.bind(1, id);
    return row.step() ? replyFromRow(row) : ordered_json(nullptr);
}

std::int64_t insertPost(Connection& db, const Post& post) {
    // One reading of the clock serves both columns, so a new post has equal creation and update
    // times.
    const std::string now = utcTimestamp();
    db.prepare("INSERT INTO articles (user_id, title, content, image, created_at, updated_at) "
               "VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, post.userId)
        .bind(2, std::string_view(post.title))
        .bind(3, std::string_view(post.content))
        .bind(4, std::string_view(post.image))
        .bind(5, std::string_view(now))
        .bind(6, std::string_view(now))
        .run();
    // Must be read on the same connection and before another insert, or it would name a different
    // row. The id inside `post` is ignored.
    return db.lastInsertId();
}

void updatePost(Connection& db, const Post& post) {
    // The author and creation time stay as they were. The temporary from utcTimestamp lives until
    // the end of this whole statement, so its view is still valid when run() executes; splitting
    // the chain would leave it dangling.
    db.prepare("UPDATE articles SET title = ?, content = ?, image = ?, updated_at = ? WHERE id = ?")
        .bind(1, std::string_view(post.title))
        .bind(2, std::string_view(post.content))
        .bind(3, std::string_view(post.image))
        .bind(4, std::string_view(utcTimestamp()))
        .bind(5, post.id)
        .run();
}

std::int64_t insertReply(Connection& db, const Reply& reply) {
    const std::string now = utcTimestamp();
    db.prepare("INSERT INTO comments (article_id, user_id, content, image, created_at, "
               "updated_at) VALUES (?, ?, ?, ?, ?, ?)")
        .bind(1, reply.articleId)
        .bind(2, reply.userId)
        .bind(3, std::string_view(reply.content))
        .bind(4, std::string_view(reply.image))
        .bind(5, std::string_view(now))
        .bind(6, std::string_view(now))
        .run();
    return db.lastInsertId();
}

// Only the text, picture and update time change; the article and author in `reply` are not
// written.
void updateReply(Connection& db, const Reply& reply) {
    db.prepare("UPDATE comments SET content = ?, image = ?, updated_at = ? WHERE id = ?")
        .bind(1, std::string_view(reply.content))
        .bind(2, std::string_view(reply.image))
        .bind(3, std::string_view(utcTimestamp()))
        .bind(4, reply.id)
        .run();
}

} // namespace forum
