#pragma once

#include "models/article.h"
#include "models/comment.h"

#include <QString>
#include <optional>

// Who sees which forum action, what the forms accept, and the text a report begins with. Plain
// functions of their inputs, so the screens and the tests share one rule.
namespace ForumRules {

// The reader: nobody signed in, or the signed-in account, and the moderator's id.
struct Viewer {
    std::optional<qint64> userId;
    qint64 moderatorId = -1;

    bool signedIn() const { return userId.has_value(); }
    bool isModerator() const { return userId && *userId == moderatorId; }
};

struct PostActions {
    bool edit = false;
    bool remove = false;
    bool report = false;
    bool block = false;
    bool operator==(const PostActions&) const = default;
};

struct CommentActions {
    bool report = false;
    bool block = false; // blocks the post's author, as the post's own "Block" does
    bool edit = false;
    bool remove = false;
    bool operator==(const CommentActions&) const = default;
};

PostActions postActions(const Viewer& viewer, const Article& article);
CommentActions commentActions(const Viewer& viewer, const Article& article, const Comment& comment);

// Field rules: the message to show, or an empty text when the value is accepted. Lengths count
// characters (a letter outside the basic plane is one), not UTF-16 units.
inline constexpr int kMinTitle = 12;
inline constexpr int kMaxTitle = 200;
inline constexpr int kMinText = 20;
inline constexpr int kMaxText = 20000;
inline constexpr int kMinReport = 20;

int characters(const QString& text);
QString titleError(const QString& title);
QString articleError(const QString& content);
// A comment with a picture needs no text.
QString commentError(const QString& content, bool hasPicture);
QString reportError(const QString& reason);

// The text a report of a post, or of a comment under it, starts with; the reason follows it.
QString reportPrefix(const Article& article);
QString reportPrefix(const Article& article, const Comment& comment);

} // namespace ForumRules
