/*
 * Connects the forum's articles and comments to the service and keeps the lists that QML shows.
 * Each request reads the token, calls the API and turns an exception into a log entry and an empty
 * or false result. Inserting and updating leave the held lists alone: the caller puts the returned
 * record in through setters such as setArticle, setComment or replaceComment. Tasks can outlive
 * their provider, so members are used after a suspension only behind a QPointer check.
 */
#include "providers/forum_provider.h"

#include "helpers/logging.h"
#include "main/detached_task.h"
#include "providers/qml_results.h"
#include "providers/signed_in.h"
#include "services/api/forum_api.h"

#include <QPointer>
#include <algorithm>

namespace {

// Logs the failure and returns its text as a QString of its own, which stays valid after the
// exception is gone.
QString failureOf(const std::exception& error, const char* name) {
    const QString text = QString::fromUtf8(error.what());
    Log::debug(text, QString::fromLatin1(name));
    return text;
}

} // namespace

ArticleProvider::ArticleProvider(QObject* parent) : QObject(parent) {}

QVariantList ArticleProvider::qmlArticles() const {
    return toQml(m_articles).toList();
}

QCoro::Task<> ArticleProvider::getAllTask() {
    QPointer<ArticleProvider> self(this);
    // Set before the first suspension, so a loadOnce call made while this load is waiting does not
    // start a second one.
    m_loading = true;
    try {
        const QString token = co_await User::getAuthToken();
        // The token is passed on even when empty, whereas the writing requests put it through
        // requireToken first.
        QList<Article> articles = co_await ArticleApi::getAll(token);
        if (!self)
            co_return;
        m_articles = std::move(articles);
        // Marks success even for an empty list, so loadOnce does not keep asking a forum that has
        // no articles.
        m_loaded = true;
        m_loading = false;
        emit changed();
    } catch (const std::exception& error) {
        failureOf(error, "ArticleProvider - getAll");
        // m_loaded is left as it was, so after a failed first load the next loadOnce tries again.
        if (self)
            m_loading = false;
    }
}

QCoro::QmlTask ArticleProvider::getAll() {
    return getAllTask();
}

// Starts a load only if none has succeeded or is running. getAll has no such test and fetches on
// every call.
void ArticleProvider::loadOnce() {
    if (!m_loaded && !m_loading)
        startDetached(getAllTask(), QStringLiteral("ArticleProvider - getAll"));
}

QCoro::Task<std::optional<Article>> ArticleProvider::insertTask(Article article) {
    QPointer<ArticleProvider> self(this);
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        // The co_await is needed inside the try: it brings a failure of the request to the catch
        // block below.
        co_return co_await ArticleApi::insert(token, article);
    } catch (const std::exception& error) {
        const QString text = failureOf(error, "ArticleProvider - insert");
        // The text is kept in m_lastFailure because the nullopt returned to the caller carries no
        // reason.
        if (self)
            m_lastFailure = text;
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Article>> ArticleProvider::updateTask(Article article) {
    QPointer<ArticleProvider> self(this);
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        co_return co_await ArticleApi::update(token, article);
    } catch (const std::exception& error) {
        const QString text = failureOf(error, "ArticleProvider - update");
        if (self)
            m_lastFailure = text;
        co_return std::nullopt;
    }
}

// The article leaves the held list only after the service call has returned, so a failed deletion
// keeps it on display.
QCoro::Task<> ArticleProvider::deleteTask(Article article) {
    QPointer<ArticleProvider> self(this);
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        co_await ArticleApi::remove(token, article);
        if (!self)
            co_return;
        // remove_if moves the kept articles forward and erase cuts off the rest: deleting id 2
        // from 1, 2, 3 leaves 1, 3. An id that is not in the list changes nothing.
        const auto gone = std::remove_if(m_articles.begin(), m_articles.end(),
                                         [&](const Article& a) { return a.id() == article.id(); });
        m_articles.erase(gone, m_articles.end());
        emit changed();
    } catch (const std::exception& error) {
        failureOf(error, "ArticleProvider - delete");
    }
}

// No member is used after a suspension, so this task needs no QPointer.
QCoro::Task<bool> ArticleProvider::sendReportTask(QString text) {
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        co_return co_await ArticleApi::sendReport(token, text);
    } catch (const std::exception& error) {
        failureOf(error, "ArticleProvider - sendReport");
        co_return false;
    }
}

void ArticleProvider::setArticle(const Article& article) {
    // New articles go to the front of the list, while setComment appends new comments at the end.
    m_articles.prepend(article);
    emit changed();
}

void ArticleProvider::setArticles(const QList<Article>& articles) {
    m_articles = articles;
    emit changed();
}

void ArticleProvider::setCurrent(const Article& article) {
    m_article = article;
    emit changed();
}

CommentProvider::CommentProvider(QObject* parent) : QObject(parent) {}

QVariantList CommentProvider::qmlComments() const {
    return toQml(m_comments).toList();
}

QCoro::Task<QList<Comment>> CommentProvider::getByArticleIdTask(qint64 articleId) {
    QPointer<CommentProvider> self(this);
    try {
        const QString token = co_await User::getAuthToken();
        QList<Comment> comments = co_await CommentApi::getByArticleId(token, articleId);
        // The list is replaced only on success; after a failure the comments held before remain.
        if (self) {
            m_comments = comments;
            emit changed();
        }
        co_return comments;
    } catch (const std::exception& error) {
        failureOf(error, "CommentProvider - getByArticleId");
        // The caller gets an empty list here too, so it cannot tell a failure from an article
        // without comments.
        co_return {};
    }
}

QCoro::Task<std::optional<Comment>> CommentProvider::insertTask(Comment comment) {
    QPointer<CommentProvider> self(this);
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        co_return co_await CommentApi::insert(token, comment);
    } catch (const std::exception& error) {
        const QString text = failureOf(error, "CommentProvider - insert");
        if (self)
            m_lastFailure = text;
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Comment>> CommentProvider::updateTask(Comment comment) {
    QPointer<CommentProvider> self(this);
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        co_return co_await CommentApi::update(token, comment);
    } catch (const std::exception& error) {
        const QString text = failureOf(error, "CommentProvider - update");
        if (self)
            m_lastFailure = text;
        co_return std::nullopt;
    }
}

// Only the service is asked; m_comments is not changed and no signal is sent.
QCoro::Task<> CommentProvider::deleteTask(Comment comment) {
    try {
        const QString token = requireToken(co_await User::getAuthToken());
        co_await CommentApi::remove(token, comment);
    } catch (const std::exception& error) {
        failureOf(error, "CommentProvider - delete");
    }
}

void CommentProvider::setComment(const Comment& comment) {
    m_comments.append(comment);
    emit changed();
}

void CommentProvider::setCurrent(const Comment& comment) {
    m_comment = comment;
    emit changed();
}

void CommentProvider::replaceComment(const Comment& comment) {
    // Replaces in place, so the order is kept. A comment whose id is not held is not added, though
    // the signal is still sent.
    for (Comment& kept : m_comments) {
        if (kept.id() == comment.id())
            kept = comment;
    }
    emit changed();
}
