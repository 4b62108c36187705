/*
 * Turns posts and comments into rows for the views. The tile model pulls its posts from
 * ArticleProvider whenever that reports a change, while the comment model holds what show() was
 * last given. Both hand new rows to replaceRows() and answer data() from their stored copy.
 */
#include "screens/forum/forum_models.h"

#include "helpers/utils_helper.h"
#include "main/my_app.h"
#include "providers/forum_provider.h"
#include "providers/user_provider.h"
#include "services/network/service_settings.h"

// The user id stays unset without a running app or a signed-in user, and the rules then grant no
// action.
ForumRules::Viewer currentForumViewer() {
    ForumRules::Viewer viewer;
    viewer.moderatorId = ServiceSettings::moderatorId();
    if (MyApp::exists()) {
        const std::optional<User>& user = rootHolder<UserProvider>()->user();
        if (user)
            viewer.userId = user->id();
    }
    return viewer;
}

ArticleTileModel::ArticleTileModel(QObject* parent) : ListModel(parent) {
    if (!MyApp::exists())
        return;
    // The signal tells only of later changes, so the posts already held need the refresh() below.
    // Passing `this` as context ends the connection with the model.
    connect(rootHolder<ArticleProvider>(), &ArticleProvider::changed, this,
            &ArticleTileModel::refresh);
    refresh();
}

void ArticleTileModel::setLimit(int limit) {
    if (limit == m_limit)
        return;
    m_limit = limit;
    emit limitChanged();
    refresh();
}

void ArticleTileModel::refresh() {
    QList<Article> rows = rootHolder<ArticleProvider>()->articles();
    // With limit 3 and five posts the first three remain. The size test matters because resize()
    // would pad a shorter list with empty posts.
    if (m_limit > 0 && rows.size() > m_limit)
        rows.resize(m_limit);
    replaceRows(m_rows, std::move(rows));
}

QVariant ArticleTileModel::data(const QModelIndex& index, int role) const {
    const Article* article = rowAt(m_rows, index);
    if (!article)
        return {};
    switch (role) {
    case TitleRole:
        return article->title();
    case ContentRole:
        return article->content();
    case TimeAgoRole:
        // Worked out at each read, so the text shows the age at that moment, not at the last
        // refresh.
        return UtilsHelper::timeAgo(article->createdAt());
    case ArticleRole:
        return QVariant::fromValue(*article);
    default:
        return {};
    }
}

QVariant CommentListModel::data(const QModelIndex& index, int role) const {
    const Row* row = rowAt(m_rows, index);
    if (!row)
        return {};
    switch (role) {
    case AuthorNameRole:
        return row->comment.authorName();
    case TimeAgoRole:
        return UtilsHelper::timeAgo(row->comment.createdAt());
    case ContentRole:
        return row->comment.content();
    case ImageRole:
        return row->comment.image();
    case CanReportRole:
        return row->actions.report;
    case CanBlockRole:
        return row->actions.block;
    case CanEditRole:
        return row->actions.edit;
    case CanDeleteRole:
        return row->actions.remove;
    // The number commentAt() expects, so a delegate can name its comment.
    case RowRole:
        return index.row();
    default:
        return {};
    }
}

// Permissions are computed here and stored with the row. After a sign-in or sign-out the old flags
// stay until show() is called again.
void CommentListModel::show(const Article& article, const QList<Comment>& comments,
                            const ForumRules::Viewer& viewer) {
    QList<Row> rows;
    for (const Comment& comment : comments)
        rows << Row{comment, ForumRules::commentActions(viewer, article, comment)};
    replaceRows(m_rows, std::move(rows));
}
