#pragma once

#include "models/article.h"
#include "models/comment.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

// The forum's posts, comments and reports. Without a token the lists are asked for signed out
// (an empty Authorization); every other call needs one. Failures throw ServiceError with the
// call's fixed text. A list keeps its good records and leaves out (and logs) one that does not
// decode, such as a post without its author or time stamps.
class ArticleApi {
public:
    static QCoro::Task<QList<Article>> getAll(QString token);
    // Multipart: `content`, `title` and the picked file as `image`.
    static QCoro::Task<Article> insert(QString token, Article article);
    static QCoro::Task<Article> update(QString token, Article article);
    static QCoro::Task<Article> remove(QString token, Article article);
    // True on 200; any other answer is logged and gives false (never throws for an answer).
    static QCoro::Task<bool> sendReport(QString token, QString report);
};

class CommentApi {
public:
    static QCoro::Task<QList<Comment>> getByArticleId(QString token, qint64 articleId);
    // Multipart: `content`, `article_id` (decimal) and the picked file as `image`.
    static QCoro::Task<Comment> insert(QString token, Comment comment);
    static QCoro::Task<Comment> update(QString token, Comment comment);
    static QCoro::Task<Comment> remove(QString token, Comment comment);
};

// The largest picture the service takes.
inline constexpr qint64 kMaxPictureBytes = 5 * 1024 * 1024;
