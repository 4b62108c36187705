/*
 * Turns the service's JSON for posts and comments into records and back. Both readers share one
 * helper for the author and differ in what they accept: a post without an author is refused, a
 * comment without one is kept. The written forms carry no author, so writing a record and reading
 * it again does not restore it.
 */
#include "helpers/json/service_json.h"
#include "models/article.h"
#include "models/comment.h"

namespace {

// The author's account in its service form; nothing for null, DecodeError for another value.
std::optional<User> author(const QJsonObject& json, const char* record) {
    // Despite its name, the key holds the whole account object and not a number, so a bare id such
    // as 7 is refused below.
    const QJsonValue value = json.value(QStringLiteral("user_id"));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw DecodeError(std::string(record) + ": user_id is not an account");
    // An account that User refuses with invalid_argument is thrown again as DecodeError, with the
    // record's name in front, so the caller sees which kind of record held it.
    try {
        return User::fromJson(value.toObject());
    } catch (const std::invalid_argument& error) {
        throw DecodeError(std::string(record) + ": " + error.what());
    }
}

} // namespace

Article Article::fromJson(const QJsonObject& json) {
    constexpr const char* kRecord = "Article";
    Article article;
    article.m_id = ServiceJson::requiredInteger(json, QStringLiteral("id"), kRecord);
    article.m_user = author(json, kRecord);
    // The helper answers nothing for a missing or null account, which is fine for a comment, so
    // the stricter rule for posts has to be checked here.
    if (!article.m_user)
        throw DecodeError("Article: the author is missing");
    article.m_content = ServiceJson::textOrEmpty(json, QStringLiteral("content"), kRecord);
    article.m_title = ServiceJson::textOrEmpty(json, QStringLiteral("title"), kRecord);
    article.m_image = ServiceJson::textOrEmpty(json, QStringLiteral("image"), kRecord);
    article.m_createdAt =
        ServiceJson::requiredTimeStamp(json, QStringLiteral("created_at"), kRecord);
    article.m_updatedAt =
        ServiceJson::requiredTimeStamp(json, QStringLiteral("updated_at"), kRecord);
    return article;
}

QJsonObject Article::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("content"), m_content},
            {QStringLiteral("title"), m_title},
            {QStringLiteral("image"), m_image},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}

Comment Comment::fromJson(const QJsonObject& json) {
    constexpr const char* kRecord = "Comment";
    Comment comment;
    comment.m_id = ServiceJson::requiredInteger(json, QStringLiteral("id"), kRecord);
    // A comment may come without its article's id; it then reads as 0, and setArticleId can supply
    // the id later.
    comment.m_articleId =
        ServiceJson::optionalInteger(json, QStringLiteral("articleId"), kRecord).value_or(0);
    comment.m_user = author(json, kRecord);
    comment.m_content = ServiceJson::textOrEmpty(json, QStringLiteral("content"), kRecord);
    comment.m_image = ServiceJson::textOrEmpty(json, QStringLiteral("image"), kRecord);
    comment.m_createdAt =
        ServiceJson::requiredTimeStamp(json, QStringLiteral("created_at"), kRecord);
    comment.m_updatedAt =
        ServiceJson::requiredTimeStamp(json, QStringLiteral("updated_at"), kRecord);
    return comment;
}

// The picked file is left out as well as the author: fromJson does not read it either, so it lives
// only in the object in memory.
QJsonObject Comment::toJson() const {
    return {{QStringLiteral("id"), m_id},
            {QStringLiteral("article_id"), m_articleId},
            {QStringLiteral("content"), m_content},
            {QStringLiteral("image"), m_image},
            {QStringLiteral("created_at"), m_createdAt},
            {QStringLiteral("updated_at"), m_updatedAt}};
}
