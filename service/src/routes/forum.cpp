// The forum: posts and comments (forms with an optional picture), reports and blocks. Only the
// author or the moderator changes or deletes an entry; a reader never sees what the accounts
// they blocked wrote.
#include "forum.h"

#include "forum_rules.h"
#include "http_error.h"
#include "json_io.h"
#include "pictures.h"
#include "routes.h"
#include "server.h"
#include "store.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {
using json_io::Answer;

// A view over one request's multipart parts. It keeps a reference and no copy of the request, so
// it must not outlive the handler call that made it.
struct Form {
    // A missing part reads as an empty string, so callers cannot tell it from a part sent empty.
    // The field checks therefore see both in the same way.
    std::string text(const char* key) const {
        return request.has_file(key) ? request.get_file_value(key).content : std::string();
    }
    // The picture part, when one with content came.
    std::optional<std::string> picture() const {
        if (!request.has_file("image"))
            return std::nullopt;
        // A part with no bytes counts as no picture. Browsers send such a part when a file field
        // is left unfilled, and treating it as a picture would store an empty file.
        std::string bytes = request.get_file_value("image").content;
        return bytes.empty() ? std::nullopt : std::optional<std::string>(std::move(bytes));
    }
    const httplib::Request& request;
};

// Refuses other content types before a field is read. Otherwise each field would come back as an
// empty string and the sender would get a misleading complaint about its content.
Form readForm(const httplib::Request& request) {
    if (!request.is_multipart_form_data())
        throw HttpError(415, "Send the form as multipart/form-data");
    return Form{request};
}

// The forum_rules checks return the problem as text, with an empty string for none. That text
// becomes the message of the 422 answer.
void refuseUnless(const std::string& problem) {
    if (!problem.empty())
        throw HttpError(422, problem);
}

// Holds what the forum handlers share: the server, the moderator's id and the two picture folders.
// The handlers capture this object together with a shared pointer to it, so it must be created
// through a shared_ptr before registerAll runs; shared_from_this throws otherwise.
class ForumRoutes : public std::enable_shared_from_this<ForumRoutes> {
public:
    ForumRoutes(Server& server, std::int64_t moderatorId)
        : m_server(server), m_moderatorId(moderatorId),
          m_postPictures(server.dataDir() / "forum" / "article"),
          m_replyPictures(server.dataDir() / "forum" / "comment") {}

    void registerAll();

private:
    // An entry without an author id can be changed by the moderator alone, because the empty
    // optional fails the second test.
    bool mayChange(const Caller& caller, std::optional<std::int64_t> authorId) const {
        return caller.user.id == m_moderatorId || (authorId && *authorId == caller.user.id);
    }

    // Writes the picture first and forgets it again when the database refuses the change.
    template <class Work>
    Answer withPicture(const std::filesystem::path& folder, const std::optional<std::string>& bytes,
                       Work&& work) {
        // The name is an empty string when no picture came, and `work` gets it either way. Callers
        // test for that empty name to tell whether there is a new picture.
        const std::string stored = bytes ? pictures::store(folder, *bytes) : std::string();
        try {
            return work(stored);
        } catch (...) {
            // Reached when `work` throws for whatever reason, including a 403, 404 or 422 raised
            // inside the transaction. Rethrowing with a bare throw keeps the original exception,
            // so the client still gets its status and message.
            pictures::remove(folder, stored);
            throw;
        }
    }

    void requireMayChange(const Caller& caller, std::optional<std::int64_t> authorId,
                          const char* refusal) const {
        if (!mayChange(caller, authorId))
            throw HttpError(403, refusal);
    }

    // Applies an edit in one transaction, with the new picture (if one came) stored first; the
    // picture it replaced goes only once the edit is committed.
    template <class Edit>
    void sendEdited(httplib::Response& response, const std::filesystem::path& folder,
                    const std::optional<std::string>& picture, Edit&& edit) {
        // Declared outside the transaction so that the old name survives it. For example, with
        // "a.png" stored and "b.png" sent, the edit puts "a.png" here. After the commit "a.png" is
        // removed; if the edit fails, withPicture removes "b.png" and "a.png" stays in use.
        std::string replaced;
        const Answer answer = withPicture(folder, picture, [&](const std::string& name) {
            return m_server.store().transaction(
                [&](Connection& db) { return edit(db, name, replaced); });
        });
        // Placed after withPicture has returned, so an error while removing the old file cannot
        // lead to the removal of the new one, which the row already names.
        pictures::remove(folder, replaced);
        json_io::send(response, 200, answer);
    }

    void posts();
    void replies();
    void reportsAndBlocks();
    void pictureFiles();

    Server& m_server;
    std::int64_t m_moderatorId;
    std::filesystem::path m_postPictures;
    std::filesystem::path m_replyPictures;
};

// Must be called on an object already owned by a shared_ptr, since three of the four groups below
// take shared_from_this.
void ForumRoutes::registerAll() {
    posts();
    replies();
    reportsAndBlocks();
    pictureFiles();
}

void ForumRoutes::posts() {
    // `keep` is not used in the body. It ties the lifetime of the object behind `this` to the
    // handler, which is stored in the server and called much later.
    m_server.get("/api/articles", [this, keep = shared_from_this()](const httplib::Request& request,
                                                                    httplib::Response& response) {
        const std::int64_t viewer = m_server.requireUser(request).user.id;
        json_io::send(response, 200, m_server.store().access([&](Connection& db) {
            return forum::postsFor(db, viewer);
        }));
    });
    // Open to callers without a token. Passing nullopt in place of a viewer means there is no
    // account whose blocks could be applied to the list.
    m_server.get("/api/articles/unauth", [this, keep = shared_from_this()](
                                             const httplib::Request&, httplib::Response& response) {
        json_io::send(response, 200, m_server.store().access([](Connection& db) {
            return forum::postsFor(db, std::nullopt);
        }));
    });
    m_server.post(
        "/api/articles", [this, keep = shared_from_this()](const httplib::Request& request,
                                                           httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const Form form = readForm(request);
            const auto picture = form.picture();
            forum::Post post{0, caller.user.id, form.text("title"), form.text("content"), {}};
            // Both checks run before withPicture, so a refused form does not write a picture to
            // disk.
            refuseUnless(forum_rules::checkTitle(post.title));
            refuseUnless(forum_rules::checkContent(post.content, false, "Article"));
            json_io::send(response, 201,
                          withPicture(m_postPictures, picture, [&](const std::string& name) {
                              post.image = name;
                              // The insert and the reading of the answer share one transaction, so
                              // the JSON shows the row as just stored. An exception from either
                              // one also removes the picture written before it.
                              return m_server.store().transaction([&](Connection& db) {
                                  return forum::postJson(db, forum::insertPost(db, post));
                              });
                          }));
        });
    m_server.patch(
        R"(/api/articles/(\d+))", [this, keep = shared_from_this()](const httplib::Request& request,
                                                                    httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const std::int64_t id = json_io::pathId(request);
            const Form form = readForm(request);
            const auto picture = form.picture();
            // An edit replaces title and content together. A part left out arrives as an empty
            // string and goes through the same checks as on creation; the stored value is not kept
            // in its place.
            const std::string title = form.text("title");
            const std::string content = form.text("content");
            refuseUnless(forum_rules::checkTitle(title));
            refuseUnless(forum_rules::checkContent(content, false, "Article"));
            sendEdited(response, m_postPictures, picture,
                       [&](Connection& db, const std::string& name, std::string& replaced) {
                           // The post is loaded inside the transaction, so the author check and
                           // the update work on the same state of the row. Existence is tested
                           // first: a missing post gives 404 to everyone, and 403 is only for
                           // entries that exist.
                           auto post = forum::findPost(db, id);
                           if (!post)
                               throw HttpError(404, "No such article");
                           requireMayChange(caller, post->userId,
                                            "Only the author may change this article");
                           post->title = title;
                           post->content = content;
                           // Without a new picture the one it has stays.
                           if (!name.empty())
                               replaced = std::exchange(post->image, name);
                           forum::updatePost(db, *post);
                           // Reads the post back after the update, so the answer holds the stored
                           // values and not the form's.
                           return forum::postJson(db, id);
                       });
        });
    m_server.del(
        R"(/api/articles/(\d+))", [this, keep = shared_from_this()](const httplib::Request& request,
                                                                    httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const std::int64_t id = json_io::pathId(request);
            // Both are filled inside the transaction and used after it, because the file names can
            // be read only while the rows exist and the files may go only once the delete has
            // succeeded.
            std::vector<std::string> replyPictures;
            std::string postPicture;
            const Answer answer = m_server.store().transaction([&](Connection& db) {
                const auto post = forum::findPost(db, id);
                if (!post)
                    throw HttpError(404, "No such article");
                requireMayChange(caller, post->userId, "Only the author may delete this article");
                // The answer describes the deleted post, so it has to be built before the DELETE
                // runs.
                Answer removed = forum::postJson(db, id);
                // The comments' pictures lie in another folder and are known only by the names in
                // these rows. Collecting them after the delete would be too late if the rows were
                // gone, and their files would stay behind.
                auto images = db.prepare("SELECT image FROM comments WHERE article_id = ?");
                images.bind(1, id);
                while (images.step())
                    replyPictures.push_back(images.text(0));
                postPicture = post->image;
                db.prepare("DELETE FROM articles WHERE id = ?").bind(1, id).run();
                return removed;
            });
            // Runs only when the transaction returned normally. A refused or failed delete leaves
            // by exception before this line, and the files of the surviving post stay in place.
            pictures::remove(m_postPictures, postPicture);
            for (const std::string& name : replyPictures)
                pictures::remove(m_replyPictures, name);
            json_io::send(response, 200, answer);
        });
}

void ForumRoutes::replies() {
    m_server.get(R"(/api/comments/article/(\d+))",
                 [this, keep = shared_from_this()](const httplib::Request& request,
                                                   httplib::Response& response) {
                     const std::int64_t viewer = m_server.requireUser(request).user.id;
                     const std::int64_t id = json_io::pathId(request);
                     json_io::send(response, 200, m_server.store().access([&](Connection& db) {
                         return forum::repliesFor(db, id, viewer);
                     }));
                 });
    // Does not collide with the signed-in route above, since that one takes only digits after
    // "article/" and so cannot match "unauth".
    m_server.get(R"(/api/comments/article/unauth/(\d+))",
                 [this, keep = shared_from_this()](const httplib::Request& request,
                                                   httplib::Response& response) {
                     const std::int64_t id = json_io::pathId(request);
                     json_io::send(response, 200, m_server.store().access([&](Connection& db) {
                         return forum::repliesFor(db, id, std::nullopt);
                     }));
                 });
    m_server.post(
        "/api/comments", [this, keep = shared_from_this()](const httplib::Request& request,
                                                           httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const Form form = readForm(request);
            const auto picture = form.picture();
            const std::string articleText = form.text("article_id");
            forum::Reply reply{0, 0, caller.user.id, form.text("content"), {}};
            try {
                std::size_t end = 0;
                // stoll stops at the first character that is not part of the number, so "12abc"
                // gives 12 with end at 2 while the text has 5 characters, and is refused. Empty
                // text and numbers out of range make stoll throw, and the catch turns all of these
                // into the same 422.
                reply.articleId = std::stoll(articleText, &end);
                if (end != articleText.size())
                    throw std::invalid_argument(articleText);
            } catch (const std::exception&) {
                throw HttpError(422, "Field 'article_id' must be an article identifier");
            }
            // The flag tells the check whether a picture comes with the comment. Articles pass
            // false here even when they have one.
            refuseUnless(forum_rules::checkContent(reply.content, picture.has_value(), "Comment"));
            json_io::send(response, 201,
                          withPicture(m_replyPictures, picture, [&](const std::string& name) {
                              reply.image = name;
                              return m_server.store().transaction([&](Connection& db) {
                                  // Checked in the same transaction as the insert, so the article
                                  // cannot be found and then vanish before the comment is stored.
                                  // The 404 passes through withPicture, which takes back the
                                  // picture just written.
                                  if (!forum::findPost(db, reply.articleId))
                                      throw HttpError(404, "No such article");
                                  return forum::replyJson(db, forum::insertReply(db, reply));
                              });
                          }));
        });
    m_server.patch(
        R"(/api/comments/(\d+))", [this, keep = shared_from_this()](const httplib::Request& request,
                                                                    httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const std::int64_t id = json_io::pathId(request);
            const Form form = readForm(request);
            const auto picture = form.picture();
            const std::string content = form.text("content");
            sendEdited(response, m_replyPictures, picture,
                       [&](Connection& db, const std::string& name, std::string& replaced) {
                           auto reply = forum::findReply(db, id);
                           if (!reply)
                               throw HttpError(404, "No such comment");
                           requireMayChange(caller, reply->userId,
                                            "Only the author may change this comment");
                           // Unlike in the other forms, this check waits until the comment is
                           // loaded, because a picture it already has counts too. With no new file
                           // and "a.png" stored, the name is empty but reply->image is not, so the
                           // flag is true.
                           refuseUnless(forum_rules::checkContent(
                               content, !name.empty() || !reply->image.empty(), "Comment"));
                           // Set only after the permission and content checks have passed. The
                           // text is always replaced, while the picture changes only when a new
                           // one came.
                           reply->content = content;
                           if (!name.empty())
                               replaced = std::exchange(reply->image, name);
                           forum::updateReply(db, *reply);
                           return forum::replyJson(db, id);
                       });
        });
    m_server.del(
        R"(/api/comments/(\d+))", [this, keep = shared_from_this()](const httplib::Request& request,
                                                                    httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const std::int64_t id = json_io::pathId(request);
            std::string picture;
            const Answer answer = m_server.store().transaction([&](Connection& db) {
                const auto reply = forum::findReply(db, id);
                if (!reply)
                    throw HttpError(404, "No such comment");
                requireMayChange(caller, reply->userId, "Only the author may delete this comment");
                // As with articles, the answer and the picture's name are taken while the row
                // still exists. The file itself is removed after the transaction has returned.
                Answer removed = forum::replyJson(db, id);
                picture = reply->image;
                db.prepare("DELETE FROM comments WHERE id = ?").bind(1, id).run();
                return removed;
            });
            pictures::remove(m_replyPictures, picture);
            json_io::send(response, 200, answer);
        });
}

void ForumRoutes::reportsAndBlocks() {
    m_server.post("/api/reports", [this, keep = shared_from_this()](const httplib::Request& request,
                                                                    httplib::Response& response) {
        const Caller caller = m_server.requireUser(request);
        const std::string report = json_io::requireString(json_io::readObject(request), "report");
        refuseUnless(forum_rules::checkReport(report));
        // A single INSERT is atomic by itself in SQLite, so plain access is enough and no
        // transaction is opened.
        m_server.store().access([&](Connection& db) {
            db.prepare("INSERT INTO reports (user_id, report, created_at) VALUES (?, ?, "
                       "datetime('now'))")
                .bind(1, caller.user.id)
                .bind(2, std::string_view(report))
                .run();
        });
        json_io::sendMessage(response, 200, "Report received");
    });
    m_server.post(
        "/api/users/block", [this, keep = shared_from_this()](const httplib::Request& request,
                                                              httplib::Response& response) {
            const Caller caller = m_server.requireUser(request);
            const std::int64_t blocked =
                json_io::requireInteger(json_io::readObject(request), "blocked_user_id");
            if (blocked == caller.user.id)
                throw HttpError(422, "You cannot block yourself");
            m_server.store().access([&](Connection& db) {
                // Looked up first so that an unknown id gets a clear 404 and no row is written for
                // it.
                auto exists = db.prepare("SELECT 1 FROM users WHERE id = ?");
                exists.bind(1, blocked);
                if (!exists.step())
                    throw HttpError(404, "No such user");
                // With OR IGNORE, a row that would break a uniqueness rule of the table is skipped
                // without an error, and the caller gets the same 200 as for a first block.
                db.prepare("INSERT OR IGNORE INTO blocks (user_id, blocked_user_id, created_at) "
                           "VALUES (?, ?, datetime('now'))")
                    .bind(1, caller.user.id)
                    .bind(2, blocked)
                    .run();
            });
            json_io::sendMessage(response, 200, "User blocked");
        });
}

void ForumRoutes::pictureFiles() {
    // Builds one handler per folder. The folder is moved into the handler, which uses nothing of
    // ForumRoutes and so needs no `keep` as the others do.
    const auto serve = [](std::filesystem::path folder) {
        return [folder = std::move(folder)](const httplib::Request& request,
                                            httplib::Response& response) {
            const std::string name = request.matches[1].str();
            // Only names the service made are looked up, so a request never leaves the folder.
            if (!pictures::isStoredName(name))
                throw HttpError(404, "No such image");
            // Binary mode keeps the bytes as they are; text mode would alter line endings on
            // Windows and damage the picture.
            std::ifstream in(folder / name, std::ios::binary);
            if (!in)
                throw HttpError(404, "No such image");
            // The extra parentheses around the first iterator are needed: without them the line
            // would declare a function and not read the file.
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            response.status = 200;
            // No token is asked for, and shared caches may keep the answer for 86400 seconds,
            // which is one day. A picture removed with its post can therefore still appear from a
            // cache until that time is up.
            response.set_header("Cache-Control", "public, max-age=86400");
            response.set_content(std::move(bytes), pictures::contentType(name));
        };
    };
    m_server.get(R"(/api/static/images/article/([^/]+))", serve(m_postPictures));
    m_server.get(R"(/api/static/images/comment/([^/]+))", serve(m_replyPictures));
}
} // namespace

void registerForumRoutes(Server& server, std::int64_t moderatorId) {
    // Each handler holds the routes' state alive.
    std::make_shared<ForumRoutes>(server, moderatorId)->registerAll();
}
