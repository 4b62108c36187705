#pragma once

#include "main/my_app.h"
#include "models/article.h"
#include "models/comment.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcoroqmltask.h>
#include <qcoro/qcorotask.h>

// The forum's posts: the list (loaded once per run unless a block or a deletion asks again) and
// the post being written. Failures are logged under "ArticleProvider - <operation>"; the text of
// the last failed insert or update stays in `lastFailure` for the form that sent it.
class ArticleProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(ArticleProvider)
    Q_PROPERTY(QVariantList articles READ qmlArticles NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(Article article READ article NOTIFY changed)

public:
    explicit ArticleProvider(QObject* parent);

    const QList<Article>& articles() const { return m_articles; }
    QVariantList qmlArticles() const;
    bool loaded() const { return m_loaded; }
    Article article() const { return m_article; }
    QString lastFailure() const { return m_lastFailure; }

    QCoro::Task<> getAllTask();
    Q_INVOKABLE QCoro::QmlTask getAll();
    // The dashboards' preload: starts getAll without waiting when the list was never loaded.
    Q_INVOKABLE void loadOnce();
    QCoro::Task<std::optional<Article>> insertTask(Article article);
    QCoro::Task<std::optional<Article>> updateTask(Article article);
    // Removes the post from the list once the service deleted it; failures are swallowed.
    QCoro::Task<> deleteTask(Article article);
    QCoro::Task<bool> sendReportTask(QString text);

    Q_INVOKABLE void setArticle(const Article& article);
    void setArticles(const QList<Article>& articles);
    // The post being written or edited.
    Q_INVOKABLE void setCurrent(const Article& article);
    void resetCurrent() { setCurrent(Article()); }

signals:
    void changed();

private:
    Article m_article;
    QList<Article> m_articles;
    bool m_loaded = false;
    bool m_loading = false;
    QString m_lastFailure;
};

// The comments of the post last opened, and the comment being written.
class CommentProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    STUDYQUILL_ROOT_HOLDER(CommentProvider)
    Q_PROPERTY(QVariantList comments READ qmlComments NOTIFY changed)
    Q_PROPERTY(Comment comment READ comment NOTIFY changed)

public:
    explicit CommentProvider(QObject* parent);

    const QList<Comment>& comments() const { return m_comments; }
    QVariantList qmlComments() const;
    Comment comment() const { return m_comment; }
    QString lastFailure() const { return m_lastFailure; }

    // The post's comments, kept as the current list; empty on failure.
    QCoro::Task<QList<Comment>> getByArticleIdTask(qint64 articleId);
    QCoro::Task<std::optional<Comment>> insertTask(Comment comment);
    QCoro::Task<std::optional<Comment>> updateTask(Comment comment);
    QCoro::Task<> deleteTask(Comment comment);

    Q_INVOKABLE void setComment(const Comment& comment);
    Q_INVOKABLE void setCurrent(const Comment& comment);
    // A comment that replaces the one with its id in the current list.
    void replaceComment(const Comment& comment);

signals:
    void changed();

private:
    Comment m_comment;
    QList<Comment> m_comments;
    QString m_lastFailure;
};
