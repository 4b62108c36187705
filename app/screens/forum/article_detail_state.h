#pragma once

#include "models/article.h"
#include "screens/forum/forum_models.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class Navigator;

// The post screen's logic: the post handed over by the route, the actions its reader may take,
// its comments (asked for again at every rebuild), and the confirmations' work (delete, block,
// report) with the working flag that disables their buttons. Keeps the display awake while it
// lives.
class ArticleDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Article article READ article WRITE setArticle NOTIFY changed)
    Q_PROPERTY(QString meta READ meta NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
    Q_PROPERTY(bool canReport READ canReport NOTIFY changed)
    Q_PROPERTY(bool canBlock READ canBlock NOTIFY changed)
    Q_PROPERTY(QString blockQuestion READ blockQuestion NOTIFY changed)
    Q_PROPERTY(ListModel* comments READ comments CONSTANT)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    Q_PROPERTY(QString reportError READ reportError NOTIFY workingChanged)

public:
    explicit ArticleDetailState(QObject* parent = nullptr);
    ~ArticleDetailState() override;

    Article article() const { return m_article; }
    void setArticle(const Article& article);
    // The author's name, "|" and how long ago the post was written.
    QString meta() const;
    bool signedIn() const { return currentForumViewer().signedIn(); }
    bool canEdit() const { return actions().edit; }
    bool canDelete() const { return actions().remove; }
    bool canReport() const { return actions().report; }
    bool canBlock() const { return actions().block; }
    QString blockQuestion() const;
    ListModel* comments() { return &m_comments; }
    bool working() const { return m_working; }
    QString reportError() const { return m_reportError; }

    Q_INVOKABLE void loadComments();
    QCoro::Task<> loadCommentsTask();
    // Makes the post the one being edited and opens its form.
    Q_INVOKABLE void edit();
    // "+": the sign-in entry when signed out, else a new comment on this post.
    Q_INVOKABLE void addComment();
    Q_INVOKABLE void editComment(int row);
    // The comment of `row` becomes the current one, for the delete question.
    Q_INVOKABLE void pickComment(int row);

    // The confirmations' "Yes" (and "Submit Report"). Each ends with `finished`, which closes
    // the question; a report that is too short ends with its error instead.
    Q_INVOKABLE void deletePost();
    Q_INVOKABLE void deleteComment();
    Q_INVOKABLE void block();
    // `commentRow` -1 reports the post.
    Q_INVOKABLE void submitReport(const QString& reason, int commentRow);
    Q_INVOKABLE void clearReportError();

    QCoro::Task<> deletePostTask();
    QCoro::Task<> deleteCommentTask();
    QCoro::Task<> blockTask();
    QCoro::Task<> submitReportTask(QString reason, int commentRow);

signals:
    void changed();
    void workingChanged();
    void finished();

private:
    ForumRules::PostActions actions() const;
    bool begin(); // false while another confirmation works
    void end();
    Navigator* navigator() const;

    Article m_article;
    CommentListModel m_comments;
    bool m_working = false;
    QString m_reportError;
};
