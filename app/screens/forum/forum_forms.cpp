/*
 * Runs the post and comment forms from typing to storing. Setters write each edit into the form's
 * own entry and copy that entry to its provider as the current one. submit() starts a coroutine
 * that fills the error map from check() and goes on to send() only when the map is empty. Each
 * form's send() shows the loading state, updates or inserts through its provider, then navigates
 * on success or shows the reason on failure. A form can be destroyed while a coroutine waits, so
 * code after a co_await tests a QPointer before it touches members.
 */
#include "screens/forum/forum_forms.h"

#include "main/detached_task.h"
#include "main/my_app.h"
#include "main/platform_services.h"
#include "platform/file_selector.h"
#include "providers/forum_provider.h"
#include "render/question_image_cache.h"
#include "routes/navigator.h"
#include "screens/forum/forum_rules.h"
#include "screens/global_components/snack_bar.h"
#include "services/api/forum_api.h"

#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

namespace {

constexpr int kPictureQuality = 80;

// check() returns an entry for each field, with an empty text for an accepted one. Dropping those
// lets isEmpty() mean "all accepted": {title: "Title is too short", content: ""} keeps only title.
QVariantMap withoutEmpty(QVariantMap errors) {
    // No increment in the loop head: erase() already returns the following entry, and a second
    // step would skip one.
    for (auto it = errors.begin(); it != errors.end();)
        it = it.value().toString().isEmpty() ? errors.erase(it) : std::next(it);
    return errors;
}

} // namespace

QUrl ForumForm::preview() const {
    const QString file = pickedFile();
    return file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
}

QString ForumForm::pictureProblem(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("The picture cannot be read");
    // A file of exactly kMaxPictureBytes passes. The size is tested before the reader opens the
    // file.
    if (info.size() > kMaxPictureBytes)
        return QStringLiteral("The picture is too large (at most 5 MB)");
    QImageReader reader(path);
    // The bytes decide, not the file name: a PNG named .jpg is accepted, a text file named .png is
    // refused.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return QStringLiteral("The file is not a picture");
    return {};
}

QString ForumForm::failureText(const QString& failure) {
    // "Failed to add article - {"message": …}": the service's reason is what helps.
    const qsizetype brace = failure.indexOf(QLatin1Char('{'));
    // In "Failed to add article - {"message":"Too short"}" the brace is at 24, so the parser gets
    // the rest from there and the result is "Too short". Text that does not parse gives an empty
    // object, hence an empty message, and falls through to the general wording.
    if (brace >= 0) {
        const QJsonObject answer = QJsonDocument::fromJson(failure.mid(brace).toUtf8()).object();
        const QString message = answer.value(QStringLiteral("message")).toString();
        if (!message.isEmpty())
            return message;
    }
    return SnackBar::userText(failure);
}

// Emits only when an error was really removed, so typing in a field without one does not
// re-evaluate the bindings on changed.
void ForumForm::clearError(const QString& field) {
    if (m_errors.remove(field) > 0)
        emit changed();
}

void ForumForm::pickPicture() {
    startDetached(pickPictureTask(), QStringLiteral("ForumForm - pickPicture"));
}

QCoro::Task<> ForumForm::pickPictureTask() {
    auto* selector = PlatformServices::get<platform::FileSelector>();
    if (!selector)
        co_return;
    // Taken before the wait, because the form may be closed while the selector is open; testing
    // `this` afterwards would prove nothing.
    QPointer<ForumForm> self(this);
    const QString path = co_await selector->pickImage(kPictureQuality, pictureMaxHeight());
    // Cancelling keeps the picture chosen before.
    if (!self || path.isEmpty())
        co_return;
    // A refused file only sets the image error; the picture picked earlier stays in place.
    const QString problem = pictureProblem(path);
    if (!problem.isEmpty()) {
        m_errors.insert(QStringLiteral("image"), problem);
        emit changed();
        co_return;
    }
    // No emit is needed here: setPickedFile() emits changed in both forms, which also publishes
    // the removed error.
    m_errors.remove(QStringLiteral("image"));
    setPickedFile(path);
}

// The texts are taken by value because the coroutine outlives the call; references to the callers'
// temporary literals would dangle after the first wait.
QCoro::Task<> ForumForm::takeOverPicture(QString track, QString image) {
    QPointer<ForumForm> self(this);
    const QString file = co_await QuestionImageCache::shared().localFile(track, image);
    // pickedFile() is tested again after the wait, so a picture the user chose meanwhile is not
    // replaced by the stored one. An empty result changes nothing.
    if (self && !file.isEmpty() && pickedFile().isEmpty())
        setPickedFile(file);
}

void ForumForm::submit() {
    startDetached(submitTask(), QStringLiteral("ForumForm - submit"));
}

QCoro::Task<> ForumForm::submitTask() {
    // The flag is set before the first wait, so a second press during the pause or the sending
    // ends here and cannot send twice.
    if (m_submitting)
        co_return;
    // Replaces the whole map, image error included, so a refused pick does not block sending.
    m_errors = withoutEmpty(check());
    emit changed();
    if (!m_errors.isEmpty())
        co_return;
    m_submitting = true;
    emit changed();
    QPointer<ForumForm> self(this);
    // Returns to the event loop, which gives the button's new label a chance to be drawn before
    // send() starts.
    co_await QCoro::sleepFor(200ms);
    if (!self)
        co_return;
    // The result is not needed: success and failure both release the button below, provided the
    // form still exists after the navigation.
    co_await send(self);
    if (!self)
        co_return;
    m_submitting = false;
    emit changed();
}

// The post form ------------------------------------------------------------------------------

void PostForm::setArticle(const Article& article) {
    // Assigning an equal post again must not emit or start another picture fetch.
    if (article == m_article)
        return;
    m_article = article;
    // Id 0 marks a post that is not stored yet; this flag later chooses between update and insert.
    m_editing = article.id() != 0;
    emit changed();
    // The providers are reached through the running app; without one the form still holds values
    // and checks them.
    if (!MyApp::exists())
        return;
    rootHolder<ArticleProvider>()->setCurrent(m_article);
    // A post that arrives with a picked file keeps it, and only a stored picture without a local
    // copy is fetched.
    if (m_editing && !m_article.image().isEmpty() && m_article.pickedFile().isEmpty())
        startDetached(takeOverPicture(QStringLiteral("article"), m_article.image()),
                      QStringLiteral("PostForm - takeOverPicture"));
}

QString PostForm::heading() const {
    return m_editing ? QStringLiteral("Edit Post") : QStringLiteral("New Post");
}

QString PostForm::buttonText() const {
    if (m_submitting)
        return m_editing ? QStringLiteral("Updating Post...") : QStringLiteral("Creating Post...");
    return m_editing ? QStringLiteral("Update Post") : QStringLiteral("Create Post");
}

// An unknown field name returns before the provider is touched. The names must match the keys of
// check(), or clearError() would not find the field's error.
void PostForm::setValue(const QString& field, const QString& text) {
    if (field == QLatin1String("title"))
        m_article.setTitle(text);
    else if (field == QLatin1String("content"))
        m_article.setContent(text);
    else
        return;
    if (MyApp::exists())
        rootHolder<ArticleProvider>()->setCurrent(m_article);
    clearError(field);
}

QString PostForm::value(const QString& field) const {
    if (field == QLatin1String("title"))
        return m_article.title();
    if (field == QLatin1String("content"))
        return m_article.content();
    return {};
}

void PostForm::setPickedFile(const QString& path) {
    m_article.setPickedFile(path);
    if (MyApp::exists())
        rootHolder<ArticleProvider>()->setCurrent(m_article);
    emit changed();
}

QVariantMap PostForm::check() const {
    return {{QStringLiteral("title"), ForumRules::titleError(m_article.title())},
            {QStringLiteral("content"), ForumRules::articleError(m_article.content())}};
}

QCoro::Task<bool> PostForm::send(QPointer<ForumForm> self) {
    Navigator* router = rootHolder<Navigator>();
    ArticleProvider* articles = rootHolder<ArticleProvider>();
    router->showLoading(QStringLiteral("Submitting Article..."));
    // Post and flag are copied before the wait. Afterwards the code uses locals, the root holders
    // and the static failureText(), so it can finish even if the form is gone.
    const Article sent = m_article;
    const bool editing = m_editing;
    std::optional<Article> stored;
    if (editing)
        stored = co_await articles->updateTask(sent);
    else
        stored = co_await articles->insertTask(sent);
    // Closes the loading state before the outcome is examined, so failure uncovers the form with
    // its text and success navigates from there.
    router->pop();
    if (!stored) {
        if (self)
            rootHolder<SnackBar>()->show(failureText(articles->lastFailure()), false);
        co_return false;
    }
    if (editing) {
        // Works on a copy of the list, swaps in the stored version where the id matches, and hands
        // the list back whole. The order stays the same, and an id not in the list changes
        // nothing.
        QList<Article> list = articles->articles();
        for (Article& kept : list)
            if (kept.id() == stored->id())
                kept = *stored;
        articles->setArticles(list);
    } else {
        articles->setArticle(*stored);
    }
    // Reached only after success, so a failed sending keeps the current post in the provider.
    articles->resetCurrent();
    router->go(QStringLiteral("/"));
    co_return true;
}

// The comment form ---------------------------------------------------------------------------

void CommentForm::setComment(const Comment& comment) {
    // Same guard and order as PostForm::setArticle(): the provider gets the comment first, then
    // the picture is fetched if needed.
    if (comment == m_comment)
        return;
    m_comment = comment;
    m_editing = comment.id() != 0;
    emit changed();
    if (!MyApp::exists())
        return;
    rootHolder<CommentProvider>()->setCurrent(m_comment);
    if (m_editing && !m_comment.image().isEmpty() && m_comment.pickedFile().isEmpty())
        startDetached(takeOverPicture(QStringLiteral("comment"), m_comment.image()),
                      QStringLiteral("CommentForm - takeOverPicture"));
}

QString CommentForm::heading() const {
    return m_editing ? QStringLiteral("Edit Comment") : QStringLiteral("New Comment");
}

QString CommentForm::buttonText() const {
    if (m_submitting)
        return m_editing ? QStringLiteral("Updating Comment...")
                         : QStringLiteral("Creating Comment...");
    return m_editing ? QStringLiteral("Update Comment") : QStringLiteral("Create Comment");
}

void CommentForm::setValue(const QString& field, const QString& text) {
    if (field != QLatin1String("content"))
        return;
    m_comment.setContent(text);
    if (MyApp::exists())
        rootHolder<CommentProvider>()->setCurrent(m_comment);
    clearError(field);
}

QString CommentForm::value(const QString& field) const {
    return field == QLatin1String("content") ? m_comment.content() : QString();
}

void CommentForm::setPickedFile(const QString& path) {
    m_comment.setPickedFile(path);
    if (MyApp::exists())
        rootHolder<CommentProvider>()->setCurrent(m_comment);
    // With a picture the text may stay empty.
    m_errors.remove(QStringLiteral("content"));
    emit changed();
}

// The picture flag follows the picked file, not image(), so a stored picture counts once
// takeOverPicture() has set it. With a file an empty text passes; without one it gives "Comment
// content is required".
QVariantMap CommentForm::check() const {
    return {{QStringLiteral("content"),
             ForumRules::commentError(m_comment.content(), !m_comment.pickedFile().isEmpty())}};
}

QCoro::Task<bool> CommentForm::send(QPointer<ForumForm> self) {
    Navigator* router = rootHolder<Navigator>();
    CommentProvider* comments = rootHolder<CommentProvider>();
    router->showLoading(QStringLiteral("Submitting Comment..."));
    const Comment sent = m_comment;
    const bool editing = m_editing;
    std::optional<Comment> stored;
    if (editing)
        stored = co_await comments->updateTask(sent);
    else
        stored = co_await comments->insertTask(sent);
    // The first of two pops: this one removes the loading state, the later one the form.
    router->pop();
    if (!stored) {
        if (self)
            rootHolder<SnackBar>()->show(failureText(comments->lastFailure()), false);
        co_return false;
    }
    if (editing)
        comments->replaceComment(*stored);
    else
        comments->setComment(*stored);
    // The post's comments are requested again before the form closes, so the wait happens while
    // the form is still up.
    co_await comments->getByArticleIdTask(sent.articleId());
    // If the form is already gone, a pop would close whatever screen took its place.
    if (self)
        router->pop(); // the form, back to the post
    co_return true;
}
