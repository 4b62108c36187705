/*
 * Drives the screen of one forum post: it holds the post and its comments, works out what the
 * viewer may do, and runs deleting, blocking and reporting as detached coroutines. These jobs pass
 * through begin() and end(), so only one runs at a time and the screen can show that it is busy.
 * Each puts up a progress dialog while it waits on a provider, and a QPointer tells it afterwards
 * whether the screen's state still exists. Comments reach the form and the delete job through the
 * current comment of CommentProvider.
 */
#include "screens/forum/article_detail_state.h"

#include "helpers/utils_helper.h"
#include "main/detached_task.h"
#include "main/platform_services.h"
#include "platform/wake_lock.h"
#include "providers/forum_provider.h"
#include "providers/user_provider.h"
#include "routes/navigator.h"
#include "screens/global_components/snack_bar.h"

#include <QPointer>
#include <chrono>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

namespace {

void keepAwake(bool on) {
    // Where the platform offers no wake lock, the call does nothing.
    if (auto* wakeLock = PlatformServices::get<platform::WakeLock>())
        wakeLock->setEnabled(on);
}

} // namespace

ArticleDetailState::ArticleDetailState(QObject* parent) : QObject(parent) {
    keepAwake(true);
    // The root holders are reached only when the app exists; otherwise the state works without
    // live updates.
    if (MyApp::exists()) {
        connect(rootHolder<UserProvider>(), &UserProvider::changed, this,
                &ArticleDetailState::changed);
        // The rows are rebuilt from the provider's list whenever it signals a change, so this
        // screen follows it without a fetch of its own.
        connect(rootHolder<CommentProvider>(), &CommentProvider::changed, this, [this] {
            m_comments.show(m_article, rootHolder<CommentProvider>()->comments(),
                            currentForumViewer());
        });
    }
}

ArticleDetailState::~ArticleDetailState() {
    keepAwake(false);
}

void ArticleDetailState::setArticle(const Article& article) {
    // Setting an equal post again does nothing, so it does not reload the comments either.
    if (article == m_article)
        return;
    m_article = article;
    emit changed();
    loadComments();
}

QString ArticleDetailState::meta() const {
    return m_article.authorName() + QStringLiteral(" | ") +
           UtilsHelper::timeAgo(m_article.createdAt());
}

QString ArticleDetailState::blockQuestion() const {
    return QStringLiteral("Are you sure you want to block all contents from %1?")
        .arg(m_article.authorName());
}

ForumRules::PostActions ArticleDetailState::actions() const {
    return ForumRules::postActions(currentForumViewer(), m_article);
}

Navigator* ArticleDetailState::navigator() const {
    return rootHolder<Navigator>();
}

void ArticleDetailState::loadComments() {
    if (m_article.id() != 0 && MyApp::exists())
        startDetached(loadCommentsTask(), QStringLiteral("ArticleDetailState - loadComments"));
}

QCoro::Task<> ArticleDetailState::loadCommentsTask() {
    QPointer<ArticleDetailState> self(this);
    const QList<Comment> comments =
        co_await rootHolder<CommentProvider>()->getByArticleIdTask(m_article.id());
    // The viewer is read after the wait, so the rows fit whoever is signed in when the answer
    // comes.
    if (self)
        m_comments.show(m_article, comments, currentForumViewer());
}

void ArticleDetailState::edit() {
    rootHolder<ArticleProvider>()->setCurrent(m_article);
    navigator()->push(QStringLiteral("/article-form"), QVariant::fromValue(m_article));
}

void ArticleDetailState::addComment() {
    if (!signedIn()) {
        navigator()->push(QStringLiteral("/entry"));
        return;
    }
    Comment fresh;
    fresh.setArticleId(m_article.id());
    // The new comment goes out twice, as the provider's current comment and as the route's
    // argument, so the post's id has to be set before both.
    rootHolder<CommentProvider>()->setCurrent(fresh);
    navigator()->push(QStringLiteral("/comment-form"), QVariant::fromValue(fresh));
}

void ArticleDetailState::editComment(int row) {
    Comment comment = m_comments.commentAt(row);
    // An id of 0 is taken to mean that this row has no stored comment to edit.
    if (comment.id() == 0)
        return;
    comment.setArticleId(m_article.id());
    rootHolder<CommentProvider>()->setCurrent(comment);
    navigator()->push(QStringLiteral("/comment-form"), QVariant::fromValue(comment));
}

void ArticleDetailState::pickComment(int row) {
    // Has to run before deleteComment(), which takes no row and deletes the comment the provider
    // holds.
    rootHolder<CommentProvider>()->setCurrent(m_comments.commentAt(row));
}

bool ArticleDetailState::begin() {
    // A caller that gets false must leave without calling end(), or it would clear the flag of the
    // job that is still running.
    if (m_working)
        return false;
    m_working = true;
    emit workingChanged();
    return true;
}

void ArticleDetailState::end() {
    m_working = false;
    emit workingChanged();
}

void ArticleDetailState::deletePost() {
    startDetached(deletePostTask(), QStringLiteral("ArticleDetailState - deletePost"));
}

QCoro::Task<> ArticleDetailState::deletePostTask() {
    if (!begin())
        co_return;
    QPointer<ArticleDetailState> self(this);
    co_await QCoro::sleepFor(200ms);
    Navigator* router = navigator();
    router->showLoading(QStringLiteral("Deleting Article..."));
    ArticleProvider* articles = rootHolder<ArticleProvider>();
    co_await articles->deleteTask(m_article);
    // The list is fetched again while the dialog is still up, so the user does not return to it
    // before the refresh has ended.
    co_await articles->getAllTask();
    router->pop(); // the progress dialog
    // The dialog is taken down in either case, but the second pop is meant for this screen: once
    // the screen is gone, that pop would remove another one.
    if (!self)
        co_return;
    end();
    emit finished();
    router->pop(); // the post screen, back to the list
}

void ArticleDetailState::deleteComment() {
    startDetached(deleteCommentTask(), QStringLiteral("ArticleDetailState - deleteComment"));
}

QCoro::Task<> ArticleDetailState::deleteCommentTask() {
    if (!begin())
        co_return;
    QPointer<ArticleDetailState> self(this);
    co_await QCoro::sleepFor(200ms);
    Navigator* router = navigator();
    router->showLoading(QStringLiteral("Deleting Comment..."));
    CommentProvider* comments = rootHolder<CommentProvider>();
    co_await comments->deleteTask(comments->comment());
    // The comments are fetched again before the dialog closes, so the old rows are not open to
    // presses meanwhile. This wait can outlast the screen too, which is why the pointer is checked
    // a second time below.
    if (self)
        co_await loadCommentsTask();
    router->pop();
    if (!self)
        co_return;
    end();
    emit finished();
}

void ArticleDetailState::block() {
    startDetached(blockTask(), QStringLiteral("ArticleDetailState - block"));
}

QCoro::Task<> ArticleDetailState::blockTask() {
    if (!begin())
        co_return;
    QPointer<ArticleDetailState> self(this);
    co_await QCoro::sleepFor(200ms);
    Navigator* router = navigator();
    router->showLoading(QStringLiteral("Blocking User..."));
    co_await rootHolder<UserProvider>()->blockTask(m_article.authorId());
    // The service's filtered list replaces the one that still holds the author's posts.
    co_await rootHolder<ArticleProvider>()->getAllTask();
    // Only the members need this check. The return to "/" happens even when the screen is gone,
    // and as it replaces the stack, the post screen needs no pop of its own.
    if (self) {
        end();
        emit finished();
    }
    router->go(QStringLiteral("/"));
}

void ArticleDetailState::submitReport(const QString& reason, int commentRow) {
    startDetached(submitReportTask(reason, commentRow),
                  QStringLiteral("ArticleDetailState - submitReport"));
}

void ArticleDetailState::clearReportError() {
    // Without an error there is nothing to announce, so this can be called at every edit without a
    // needless signal.
    if (m_reportError.isEmpty())
        return;
    m_reportError.clear();
    emit workingChanged();
}

QCoro::Task<> ArticleDetailState::submitReportTask(QString reason, int commentRow) {
    // Set at every attempt, so a valid reason also clears the old error. A refused reason returns
    // before begin() and leaves the busy flag alone.
    m_reportError = ForumRules::reportError(reason);
    emit workingChanged();
    if (!m_reportError.isEmpty() || !begin())
        co_return;
    // Built before the first wait, while the post and its comments are sure to be there. A
    // negative row, such as -1, reports the post itself; row 0 reports the first comment.
    const QString prefix =
        commentRow < 0 ? ForumRules::reportPrefix(m_article)
                       : ForumRules::reportPrefix(m_article, m_comments.commentAt(commentRow));
    QPointer<ArticleDetailState> self(this);
    co_await QCoro::sleepFor(200ms);
    Navigator* router = navigator();
    router->showLoading(QStringLiteral("Submitting report..."));
    const bool sent = co_await rootHolder<ArticleProvider>()->sendReportTask(prefix + reason);
    if (sent)
        rootHolder<SnackBar>()->show(QStringLiteral("Report sent successfully"), true);
    router->pop();
    if (!self)
        co_return;
    end();
    emit finished();
}
