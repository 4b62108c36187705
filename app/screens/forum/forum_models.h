#pragma once

#include "models/article.h"
#include "models/comment.h"
#include "screens/forum/forum_rules.h"
#include "screens/list_model.h"

#include <QtQml/qqmlregistration.h>

// The reader now: the signed-in account (if any) and the moderator setting.
ForumRules::Viewer currentForumViewer();

// Post tiles: the forum's posts in list order, at most `limit` of them (0: all), following the
// holder. Titles and bodies are user text, shown as plain text.
class ArticleTileModel : public ListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ContentRole,
        TimeAgoRole,
        ArticleRole,
    };
    Q_ENUM(Role)

    explicit ArticleTileModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    int limit() const { return m_limit; }
    void setLimit(int limit);

signals:
    void limitChanged();

private:
    void refresh();

    int m_limit = 0;
    QList<Article> m_rows;
};

// The comments of the post on screen, each with the actions its reader may take.
class CommentListModel : public ListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        AuthorNameRole = Qt::UserRole + 1,
        TimeAgoRole,
        ContentRole,
        ImageRole,
        CanReportRole,
        CanBlockRole,
        CanEditRole,
        CanDeleteRole,
        RowRole,
    };
    Q_ENUM(Role)

    using ListModel::ListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override;

    void show(const Article& article, const QList<Comment>& comments,
              const ForumRules::Viewer& viewer);
    // The comment of a row; an empty comment for a row that is not there.
    Comment commentAt(int row) const {
        return row >= 0 && row < m_rows.size() ? m_rows[row].comment : Comment();
    }

private:
    struct Row {
        Comment comment;
        ForumRules::CommentActions actions;
        bool operator==(const Row&) const = default;
    };
    QList<Row> m_rows;
};
