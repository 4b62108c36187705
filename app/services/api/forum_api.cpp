/*
 * Turns forum actions into requests and their replies into records. Posts and comments are written
 * as multipart forms built by formOf, deletions and reports go out as JSON, and lists are plain
 * GETs. Replies then take one of two paths: goodRecords tolerates a bad element of a list, while
 * oneRecord fails the whole call. sendReport uses neither and reduces its reply to a bool.
 */
#include "services/api/forum_api.h"

#include "helpers/json/service_json.h"
#include "helpers/logging.h"
#include "services/api/record_list.h"
#include "services/network/service_client.h"
#include "services/network/service_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>

namespace {

// Decodes element by element, so one unreadable record costs only itself: of three elements where
// the second is a number, the first and third are returned in their order. `logName` tells the log
// which call skipped something.
template <class Record>
QList<Record> goodRecords(const QJsonValue& answer, const QString& logName) {
    if (!answer.isArray())
        throw ServiceError(QStringLiteral("Malformed answer from the service: not a list"));
    QList<Record> records;
    for (const QJsonValue& element : answer.toArray()) {
        try {
            // Thrown to the catch just below, so a non-object is logged and skipped like a record
            // that fails to decode. Exceptions of other types still leave the function.
            if (!element.isObject())
                throw DecodeError("not a record");
            records << Record::fromJson(element.toObject());
        } catch (const DecodeError& error) {
            Log::debug(QStringLiteral("skipped: ") + QString::fromUtf8(error.what()), logName);
        }
    }
    return records;
}

// 200 or 201 (as the call allows) decoded as one record; ServiceError with `failure` otherwise.
template <class Record>
Record oneRecord(const ServiceReply& reply, bool createdToo, const QString& failure) {
    // 201 is expected only when it arrived and the call allows it; otherwise 200 is. A 201 with
    // `createdToo` false is thus checked against 200 and fails, and so is a 404, whatever the
    // flag.
    const int success = reply.status == 201 && createdToo ? 201 : 200;
    const QJsonValue answer = ServiceClient::expect(reply, success, failure);
    if (!answer.isObject())
        throw ServiceError(QStringLiteral("Malformed answer from the service: not a record"));
    // A decoding failure is rethrown as ServiceError, so callers of the single-record calls meet
    // the same type as for a refused request.
    try {
        return Record::fromJson(answer.toObject());
    } catch (const DecodeError& error) {
        throw ServiceError(QStringLiteral("Malformed answer from the service: ") +
                           QString::fromUtf8(error.what()));
    }
}

// `name` goes between the quotes as it stands, so it must hold no quote or line break; the callers
// here pass fixed literals. `value` is body text and needs no escaping.
QHttpPart textPart(const QString& name, const QString& value) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

// The form of a post or comment. A picked file that is gone or too large fails here, before
// anything is sent.
std::unique_ptr<QHttpMultiPart> formOf(const QList<QPair<QString, QString>>& fields,
                                       const QString& pickedFile) {
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields)
        form->append(textPart(name, value));
    if (!pickedFile.isEmpty()) {
        // The form is the file's parent, so the file lives as long as the form that reads from it,
        // and both are freed if a check below throws.
        auto* file = new QFile(pickedFile, form.get());
        if (!file->open(QIODevice::ReadOnly))
            throw ServiceError(QStringLiteral("The picture cannot be read: ") +
                               file->errorString());
        // The limit itself is allowed: 5242880 bytes pass, 5242881 are refused.
        if (file->size() > kMaxPictureBytes)
            throw ServiceError(QStringLiteral("The picture is too large (at most 5 MB)"));
        // The name travels without quotes or line breaks of its own.
        QString fileName = QFileInfo(pickedFile).fileName();
        // A quote would end the filename parameter early and a line break would end the header;
        // my"cat.png is sent as mycat.png.
        fileName.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       QStringLiteral("application/octet-stream"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"image\"; filename=\"%1\"").arg(fileName));
        // The part neither copies the content nor owns the device: the file is read while the form
        // is being sent, so it has to stay open until then.
        part.setBodyDevice(file);
        form->append(part);
    }
    return form;
}

// The article's id is not part of the form; an update puts it in the path. Without a picked file
// no image part is added at all.
std::unique_ptr<QHttpMultiPart> articleForm(const Article& article) {
    return formOf({{QStringLiteral("content"), article.content()},
                   {QStringLiteral("title"), article.title()}},
                  article.pickedFile());
}

// The article id travels as text because form fields are strings.
std::unique_ptr<QHttpMultiPart> commentForm(const Comment& comment) {
    return formOf({{QStringLiteral("content"), comment.content()},
                   {QStringLiteral("article_id"), QString::number(comment.articleId())}},
                  comment.pickedFile());
}

// Built before the co_await: GCC 12 miscompiles an initializer list inside one.
QJsonDocument reportBody(const QString& report) {
    return QJsonDocument(QJsonObject{{QStringLiteral("report"), report}});
}

QByteArray jsonBody(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

// An empty token selects the signed-out path; the header set is the same in both cases.
QCoro::Task<QList<Article>> ArticleApi::getAll(QString token) {
    const QString path =
        token.isEmpty() ? QStringLiteral("/api/articles/unauth") : QStringLiteral("/api/articles");
    const ServiceReply reply =
        co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    co_return goodRecords<Article>(
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to load articles")),
        QStringLiteral("ArticleApi - getAll"));
}

// The form is built before the request starts, so a picture problem ends the call with nothing
// sent. Parameters are taken by value because the coroutine keeps its own copies across the wait.
QCoro::Task<Article> ArticleApi::insert(QString token, Article article) {
    const ServiceReply reply = co_await ServiceClient::sendForm(
        "POST", QStringLiteral("/api/articles"), token, articleForm(article));
    // Unlike the other writes here, the failure text includes the reply's body.
    co_return oneRecord<Article>(reply, true,
                                 QStringLiteral("Failed to add article - ") + reply.bodyText());
}

// Both 200 and 201 are accepted here, unlike in CommentApi::update.
QCoro::Task<Article> ArticleApi::update(QString token, Article article) {
    const ServiceReply reply = co_await ServiceClient::sendForm(
        "PATCH", QStringLiteral("/api/articles/%1").arg(article.id()), token, articleForm(article));
    co_return oneRecord<Article>(reply, true, QStringLiteral("Failed to add article"));
}

// The whole article is sent as the body, and the reply must hold a record as well: a 200 with some
// other JSON value throws.
QCoro::Task<Article> ArticleApi::remove(QString token, Article article) {
    const ServiceReply reply = co_await ServiceClient::send(
        "DELETE", QStringLiteral("/api/articles/%1").arg(article.id()),
        HeaderSet::AuthenticatedJson, token, jsonBody(article.toJson()));
    co_return oneRecord<Article>(reply, false, QStringLiteral("Failed to delete article"));
}

// The status is compared directly instead of through expect(), which would throw on a refusal. A
// 201 counts as failure here too.
QCoro::Task<bool> ArticleApi::sendReport(QString token, QString report) {
    const QJsonDocument body = reportBody(report);
    const ServiceReply reply = co_await ServiceClient::post(
        QStringLiteral("/api/reports"), HeaderSet::AuthenticatedJson, token, body);
    if (reply.status == 200)
        co_return true;
    // With status 0 the error text is logged in place of the body.
    Log::debug(reply.status == 0 ? reply.errorText : reply.bodyText(),
               QStringLiteral("ArticleApi - sendReport"));
    co_return false;
}

// Chooses the path by token as ArticleApi::getAll does; comments that do not decode are left out
// of the result.
QCoro::Task<QList<Comment>> CommentApi::getByArticleId(QString token, qint64 articleId) {
    const QString path = token.isEmpty()
                             ? QStringLiteral("/api/comments/article/unauth/%1").arg(articleId)
                             : QStringLiteral("/api/comments/article/%1").arg(articleId);
    const ServiceReply reply =
        co_await ServiceClient::get(path, HeaderSet::AuthenticatedJson, token);
    co_return goodRecords<Comment>(
        ServiceClient::expect(reply, 200, QStringLiteral("Failed to load comment comments")),
        QStringLiteral("CommentApi - getByArticleId"));
}

// A 201 is accepted as well as a 200, and the returned comment is decoded from the reply, not
// copied from the argument.
QCoro::Task<Comment> CommentApi::insert(QString token, Comment comment) {
    const ServiceReply reply = co_await ServiceClient::sendForm(
        "POST", QStringLiteral("/api/comments"), token, commentForm(comment));
    co_return oneRecord<Comment>(reply, true, QStringLiteral("Failed to add comment"));
}

// Only 200 succeeds. The form still carries article_id, while the comment's own id is in the path.
QCoro::Task<Comment> CommentApi::update(QString token, Comment comment) {
    const ServiceReply reply = co_await ServiceClient::sendForm(
        "PATCH", QStringLiteral("/api/comments/%1").arg(comment.id()), token, commentForm(comment));
    co_return oneRecord<Comment>(reply, false, QStringLiteral("Failed to add comment"));
}

// Follows ArticleApi::remove: the comment goes along as JSON and the reply is decoded as a
// comment.
QCoro::Task<Comment> CommentApi::remove(QString token, Comment comment) {
    const ServiceReply reply = co_await ServiceClient::send(
        "DELETE", QStringLiteral("/api/comments/%1").arg(comment.id()),
        HeaderSet::AuthenticatedJson, token, jsonBody(comment.toJson()));
    co_return oneRecord<Comment>(reply, false, QStringLiteral("Failed to delete comment"));
}
